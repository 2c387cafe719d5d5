#include "platform/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Exception.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

UnicodeString ErrorText(int error) { return Utf8ToWide(std::strerror(error)); }

}  // namespace

TReplacementFile::TReplacementFile(fs::path target, mode_t mode, const std::string& stem)
    : target_(std::move(target)) {
  const fs::path folder = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
  std::string name = (folder / (stem + "XXXXXX")).string();
  // mkostemp creates the file new with O_EXCL, mode 0600.
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    throw EFOpenError(L"Nie można utworzyć pliku \"" + PathToWide(target_) + L"\": " + ErrorText(error));
  }
  temporary_ = name;
  if (::fchmod(fd_, mode) != 0) Failed(errno);
}

TReplacementFile::~TReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void TReplacementFile::Failed(int error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
  throw EWriteError(L"Nie można zapisać pliku \"" + PathToWide(target_) + L"\": " + ErrorText(error));
}

void TReplacementFile::Write(const void* data, size_t size) {
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Failed(n < 0 ? errno : ENOSPC);
    done += static_cast<size_t>(n);
  }
}

void TReplacementFile::Commit(bool replace) {
  if (::fsync(fd_) != 0) Failed(errno);
  const int closed = ::close(fd_);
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

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace platform
