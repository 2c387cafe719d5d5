// The program's version record and its reader.
#include "app/shell/VersionInfo.h"

#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "app/shell/ProgramVersion.h"
#include "platform/Paths.h"
#include "platform/PlainMessage.h"

namespace {

// What Windows reports for a program without a version block.
constexpr unsigned kNoVersionBlockError = 1813;
// The longest value the string queries hand out, the terminator counted.
constexpr size_t kStringLengthCap = 255;

const TVersionRecord kProgramRecord = [] {
  TVersionRecord r;
  r.major = RIVO_VERSION_MAJOR;
  r.minor = RIVO_VERSION_MINOR;
  r.release = RIVO_VERSION_RELEASE;
  r.build = RIVO_VERSION_BUILD;
#ifndef NDEBUG
  // Bit 0 marks a debug build, so GetModuleAttribute(0) gives 1 there and 0 in a release build.
  r.fileFlags = 0x1;
#endif
  r.language = 1045;  // Polish
  r.codePage = 1250;
  // The order is fixed by GetVersionString, whose index is the place here plus one. The null
  // entries make indexes 5, 6 and 10 return empty text.
  r.strings = {L"Vantrel", L"Rivo", RIVO_VERSION_TEXT, L"Rivo", nullptr,
               nullptr,    L"Rivo", L"Rivo",          RIVO_VERSION_TEXT, nullptr};
  return r;
}();

UnicodeString LanguageName(uint16_t language) {
  // The low ten bits of a Windows language id are the primary language: 1045 is 0x415, which
  // leaves 0x15, Polish, whatever the sublanguage bits say.
  if ((language & 0x3FF) == 0x15) return L"Polski";
  return {};
}

UnicodeString RunningProgramPath() {
  std::error_code error;
  // On Linux this link leads to the running executable. The error_code form does not throw on a
  // failed read, which yields an empty name.
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? UnicodeString() : platform::PathToWide(path);
}

}  // namespace

const TVersionRecord& ProgramVersionRecord() { return kProgramRecord; }

TVersionInfo::TVersionInfo(TObject* owner) : TVersionInfo(owner, &kProgramRecord) {}

TVersionInfo::TVersionInfo(TObject* /*owner*/, const TVersionRecord* record)
    : fileName_(RunningProgramPath()) {
  // Only the file name is set at this point; the other members keep their empty defaults, which
  // the getters rely on.
  if (record == nullptr) {
    platform::ShowPlainMessage(L"Rivo", L"GetFileVersionInfoSize error #:" + std::to_wstring(kNoVersionBlockError));
    return;
  }
  hasRecord_ = true;
  record_ = *record;
  // Eight digits and the terminator. Each 16-bit value fills four digits at most: 1045 and 1250
  // give "041504E2".
  wchar_t hex[9];
  std::swprintf(hex, 9, L"%04X%04X", unsigned{record_.language}, unsigned{record_.codePage});
  langIdStr_ = hex;
  langName_ = LanguageName(record_.language);
}

UnicodeString TVersionInfo::GetVersionString(int index) const {
  // Needs no check for a record, since the name stays empty without one.
  if (index == 0) return langName_;
  if (!hasRecord_ || index < 1 || index > 10) return {};
  const wchar_t* value = record_.strings[static_cast<size_t>(index - 1)];
  if (value == nullptr) return {};
  size_t length = std::wcslen(value) + 1;  // as Windows counts it, with the terminator
  if (length <= 1) return {};
  // The cap counts the terminator, so a value of 300 characters has length 301, is cut to 255 and
  // returns 254 characters.
  if (length > kStringLengthCap) length = kStringLengthCap;
  return UnicodeString(value, length - 1);
}

uint32_t TVersionInfo::GetVersionNumber(int index) const {
  if (!hasRecord_) return 0;
  switch (index) {
    case 0: return record_.major;
    case 1: return record_.minor;
    case 2: return record_.release;
    case 3: return record_.build;
    // Widened before the shift, so that a large major number cannot overflow a signed int. Version
    // 2.5 gives 0x00020005, or 131077.
    case 4: return (uint32_t{record_.major} << 16) | record_.minor;
    default: return 0;
  }
}

int TVersionInfo::GetModuleAttribute(int index) const {
  // The range check also keeps the shift below from getting a negative or too large count.
  if (!hasRecord_ || index < 0 || index > 5) return 0;
  return static_cast<int>((record_.fileFlags >> index) & 1u);
}
