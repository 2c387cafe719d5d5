// File, disk and stream helpers.
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "shared/db/SystemUtilities.h"


// Helpers over POSIX calls and a byte stream. Wide path names pass through
// platform::ResolveFileName before they reach the system. The file and disk helpers report failure
// by their return value, while the stream pair throws. FreeSpace rests on GetDiskSpace and turns
// its failure into an empty optional, so a full disk (0) stays distinct from an unreadable one.
UnicodeString IncludeTrailingBackslash(const UnicodeString& path) {
  if (!path.empty() && path.back() == L'\\') return path;
  return path + L"\\";
}

bool AnsiFileExists(const UnicodeString& fileName) {
  // The name passes through the ANSI code page, as the system's call did: a
  // name with characters the code page lacks is not found.
  UnicodeString viaAnsi = platform::AnsiToWide(platform::WideToAnsi(fileName));
  // With an error code the check returns false on failure instead of throwing; a folder of that
  // name gives false too.
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::ResolveFileName(viaAnsi), ec);
}

bool CreateEmptyFile(const UnicodeString& fileName) {
  // O_TRUNC empties a file that already exists, so its old content is lost.
  int fd = ::open(platform::ResolveFileName(fileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

bool RemoveFile(const UnicodeString& fileName) { return ::unlink(platform::ResolveFileName(fileName).c_str()) == 0; }

bool GetDiskSpace(const UnicodeString& path, uint64_t* totalBytes, uint64_t* freeBytes) {
  struct statvfs s {};
  UnicodeString viaAnsi = platform::AnsiToWide(platform::WideToAnsi(path));
  if (::statvfs(platform::ResolveFileName(viaAnsi).c_str(), &s) != 0) {
    // Both results are zeroed on failure, and either pointer may be null.
    if (totalBytes) *totalBytes = 0;
    if (freeBytes) *freeBytes = 0;
    return false;
  }
  if (totalBytes) *totalBytes = static_cast<uint64_t>(s.f_blocks) * s.f_frsize;
  // f_bavail leaves out the blocks reserved for the superuser. The cast comes first so that the
  // product is formed in 64 bits.
  if (freeBytes) *freeBytes = static_cast<uint64_t>(s.f_bavail) * s.f_frsize;
  return true;
}

std::optional<uint64_t> FreeSpace(const std::filesystem::path& folder) {
  uint64_t total = 0;
  uint64_t available = 0;
  if (!GetDiskSpace(platform::PathToWide(folder), &total, &available)) return std::nullopt;
  return available;
}

UnicodeString NotEnoughSpaceText(const UnicodeString& drive, uint64_t available, uint64_t needed) {
  constexpr uint64_t kMB = 1024 * 1024;
  // What is available rounds down and what is needed rounds up: 1.5 MB of each shows as 1 and 2.
  return L"Za mało miejsca na dysku \"" + drive + L"\".\nDostępne miejsce wynosi " + std::to_wstring(available / kMB) +
         L" MB.\nWymagane jest " + std::to_wstring(needed / kMB + (needed % kMB != 0 ? 1 : 0)) + L" MB.";
}

void StreamWriteInt32(TStream& stream, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  // Lowest byte first, whatever the machine's order: 0x01020304 is stored as 04 03 02 01.
  uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 24)};
  if (stream.Write(b, 4) < 4) throw EWriteError(L"Błąd zapisu do strumienia!");
}

int32_t StreamReadInt32(TStream& stream) {
  uint8_t b[4];
  if (stream.Read(b, 4) < 4) throw EReadError(L"Błąd odczytu ze strumienia!");
  // The top byte is widened to unsigned before its shift, since shifting it as an int could reach
  // the sign bit.
  return static_cast<int32_t>(static_cast<uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<uint32_t>(b[3]) << 24);
}
