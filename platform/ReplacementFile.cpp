/*
 * Writes a file through a temporary neighbour and sweeps up neighbours left by dead writers. Data
 * goes from the constructor's new file through Write into Commit, which syncs, closes and renames
 * or links it. The members fd_ and temporary_ record what still has to be cleaned up: Failed and
 * Commit reset them, and the destructor releases whatever remains. The sweep relies on the name
 * pattern that the constructor produces, which WriterOf parses.
 */
#include "platform/ReplacementFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "platform/ErrorTexts.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace platform {
namespace {


// Shared by the constructor and WriterOf, so leftovers under an earlier stem go unrecognised once
// this changes.
constexpr char kDefaultStem[] = ".rivo-";
constexpr size_t kRandomLength = 6;  // mkostemp's XXXXXX

// The writer of a default-stem temporary name: its pid, 0 for the older
// form without one, -1 for a name of no such file.
long WriterOf(const std::string& name) {
  const size_t stem = sizeof kDefaultStem - 1;
  if (name.compare(0, stem, kDefaultStem) != 0) return -1;
  // mkostemp draws letters and digits only.
  if (name.size() == stem + kRandomLength)
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })
               ? 0
               : -1;
  // ".rivo-4711-aB3dE9" gives pid 4711 with `at` on the second dash at 10, and 10 + 1 + 6 matches
  // its length of 17. The bound stops the number at nine digits, so it cannot overflow.
  size_t at = stem;
  long pid = 0;
  while (at < name.size() && name[at] >= '0' && name[at] <= '9' && pid < 100000000) pid = pid * 10 + (name[at++] - '0');
  if (at == stem || pid <= 0 || at >= name.size() || name[at] != '-' || name.size() != at + 1 + kRandomLength) return -1;
  return pid;
}

}  // namespace

TReplacementFile::TReplacementFile(fs::path target, mode_t mode, const std::string& stem)
    : target_(std::move(target)) {
  // A bare file name has no parent path. The temporary must share the target's folder because
  // rename does not cross file systems.
  const fs::path folder = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
  const std::string own = stem.empty() ? kDefaultStem + std::to_string(::getpid()) + "-" : stem;
  std::string name = (folder / (own + "XXXXXX")).string();
  // mkostemp creates the file new with O_EXCL, mode 0600.
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    throw EFOpenError(L"Nie można utworzyć pliku \"" + PathToWide(target_) + L"\": " + SystemErrorText(error));
  }
  temporary_ = name;
  // Undoes mkostemp's 0600, and fchmod ignores the umask. The destructor does not run for a
  // constructor that throws, so Failed has to clean up itself.
  if (::fchmod(fd_, mode) != 0) Failed(errno);
}

TReplacementFile::~TReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

// Takes the error by value, so close and unlink cannot overwrite the reason. Resetting both
// members keeps the destructor from releasing them twice.
void TReplacementFile::Failed(int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
  throw EWriteError(L"Nie można zapisać pliku \"" + PathToWide(target_) + L"\": " + SystemErrorText(error));
}

void TReplacementFile::Write(const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 makes no progress, so it is reported as a full disk instead of
    // looping forever.
    if (n <= 0) Failed(n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
}

void TReplacementFile::Commit(bool replace) {
  if (::fsync(fd_) != 0) Failed(errno);
  const int closed = ::close(fd_);
  // Reset before the result is checked, or Failed would close the same number again.
  fd_ = -1;
  if (closed != 0) Failed(errno);
  if (replace) {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Failed(errno);
  } else {
    // A second name for the file fails when the target exists; then the
    // temporary one goes.
    if (::link(temporary_.c_str(), target_.c_str()) != 0) Failed(errno);
    ::unlink(temporary_.c_str());
  }
  temporary_.clear();
  SyncFolder(target_.parent_path());
}

void ReplaceFileContent(const fs::path& target, const void* data, size_t size, mode_t mode) {
  TReplacementFile file(target, mode);
  file.Write(data, size);
  file.Commit();
}

bool CreateFolder(const fs::path& folder, mode_t mode) {
  if (::mkdir(folder.c_str(), mode) != 0) return false;
  ::chmod(folder.c_str(), mode);
  return true;
}

// Signal 0 delivers nothing and only checks the process. EPERM still means that it exists, so
// ESRCH alone counts as gone. An id of 0 is never running, which lets the sweep take the older
// names.
bool ProcessRunning(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

int RemoveStaleTemporaries(const fs::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long writer = WriterOf(it->path().filename().string());
    if (writer < 0 || ProcessRunning(writer)) continue;
    // A folder of that name is nobody's temporary; unlink takes no folder.
    if (::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace platform
