// The registry functions over the platform's settings store. Texts arrive in
// the ANSI code page and are kept as UTF-8 in the store.
#include "shared/db/SystemUtilities.h"

namespace {

// Key paths, value names and texts all pass through here on their way to the store, so a name
// written by one function is found by the others.
std::string U8(const AnsiString& a) { return platform::AnsiToUtf8(a); }

}  // namespace

// The existence check runs only after a successful create; both must hold for true.
bool RegistryCreateKey(HKEY root, const AnsiString& keyPath) {
  return platform::RegCreateKey(root, U8(keyPath)) && platform::RegKeyExists(root, U8(keyPath));
}

bool RegistryWriteString(HKEY root, const AnsiString& keyPath, const AnsiString& name, const AnsiString& text) {
  return platform::RegSetString(root, U8(keyPath), U8(name), U8(text));
}

// The text is emptied before the lookup, so a false return leaves "" instead of the caller's old
// text. A value that is not kRegSz also gives false.
bool RegistryReadString(HKEY root, const AnsiString& keyPath, const AnsiString& name, AnsiString& text, bool) {
  text.clear();
  auto v = platform::RegQuery(root, U8(keyPath), U8(name));
  if (!v || v->type != platform::kRegSz) return false;
  text = platform::Utf8ToAnsi(v->text);
  return true;
}

// All 32 bits are kept, not just 0 or 1: -1 is stored as 0xFFFFFFFF, and RegistryReadValue casts
// it back to -1.
bool RegistryWriteBool(HKEY root, const AnsiString& keyPath, const AnsiString& name, int32_t value) {
  return platform::RegSetDword(root, U8(keyPath), U8(name), static_cast<uint32_t>(value));
}

bool RegistryReadValue(HKEY root, const AnsiString& keyPath, const AnsiString& name, int32_t& value, bool) {
  value = 0;
  auto v = platform::RegQuery(root, U8(keyPath), U8(name));
  if (!v || v->type != platform::kRegDword) return false;
  value = static_cast<int32_t>(v->number);
  return true;
}

// Accepts a value of whatever type; type may be null and is left untouched when the value is not
// found.
bool RegistryValueExists(HKEY root, const AnsiString& keyPath, const AnsiString& name, uint32_t* type) {
  auto v = platform::RegQuery(root, U8(keyPath), U8(name));
  if (!v) return false;
  if (type) *type = v->type;
  return true;
}
