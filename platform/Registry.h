// Stands in for the Windows registry (RegCreateKeyEx, RegOpenKeyEx,
// RegSetValueEx, RegQueryValueEx) with a hierarchical key/value store kept in
// one text file.
// Supports: keys created with their parents, REG_SZ and REG_DWORD values kept
// apart by type, case-insensitive key and value names, atomic writes (a
// temporary file of a unique name, fsync, rename) with mode 0600, the
// temporary files of killed writers removed at the next start, writers of
// all processes serialised by a lock file, and a store that cannot be read
// refused for writing (never taken for an empty one), changes written
// together by a batch. Leaves out: security
// descriptors, other value types, the 32/64-bit views (one store serves both),
// notifications, deleting keys.
//
// The file is $RIVO_REGISTRY when set, else $XDG_CONFIG_HOME/rivo/registry.ini
// (~/.config/rivo/registry.ini). Its format, written and read here only:
//   ; comment
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Vantrel\Rivo.Zenara]
//   "AppPath"="/opt/rivo"           a REG_SZ value; \\ \" \n \r escaped
//   "sm"=dword:00000001             a REG_DWORD value, 8 hex digits
// Texts in the file are UTF-8. Another process's changes are seen on the next
// call (the file is re-read when it changed).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Api.h"

using HKEY = std::uintptr_t;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

namespace platform {

enum RegType : uint32_t { kRegNone = 0, kRegSz = 1, kRegDword = 4 };

struct RegValue {
  RegType type = kRegNone;
  std::string text;  // UTF-8, for kRegSz
  uint32_t number = 0;  // for kRegDword
};

// Key paths are relative to the root, "\"-separated, UTF-8.
RIVO_API bool RegCreateKey(HKEY root, std::string_view key);
RIVO_API bool RegKeyExists(HKEY root, std::string_view key);
// False when the key does not exist or the file cannot be written.
RIVO_API bool RegSetString(HKEY root, std::string_view key, std::string_view name, std::string_view value);
RIVO_API bool RegSetDword(HKEY root, std::string_view key, std::string_view name, uint32_t value);
// Nothing when the key or the value is missing.
RIVO_API std::optional<RegValue> RegQuery(HKEY root, std::string_view key, std::string_view name);

RIVO_API std::filesystem::path RegistryFile();

// False when the store is there but cannot be read: it is then never written.
RIVO_API bool RegStoreReadable();

// Writers of the store, in this process and in others, one at a time: each
// value written holds it, and a caller that reads, decides and writes holds
// it around the whole (the file "<store>.lock"). Nests in one thread.
class RIVO_API RegistryLock {
 public:
  RegistryLock();
  ~RegistryLock();
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;
};

// The values and keys set while one is open are written together when the
// outermost closes: one write of the file for a whole save of the settings,
// and a kill before it leaves the previous file whole. Holds the lock.
// Inside it a set reports true once the value is in memory; a write that
// then fails drops what was pending (the file is read again).
class RIVO_API RegistryBatch {
 public:
  RegistryBatch();
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;

 private:
  RegistryLock lock_;
};

}  // namespace platform
