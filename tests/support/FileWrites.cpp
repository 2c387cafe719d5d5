// Watches a file's folder with inotify for the renames onto the file's name
// and the closes after a write of it.
#include "tests/support/FileWrites.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace rivo::test {

FileWrites::FileWrites(const std::filesystem::path& file) : file_(file) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0 || ::inotify_add_watch(fd_, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
    throw std::runtime_error("inotify: " + std::string(std::strerror(errno)));
}

FileWrites::~FileWrites() {
  if (fd_ >= 0) ::close(fd_);
}

int FileWrites::Count() {
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->len > 0 && file_.filename() == event->name) ++count_;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  return count_;
}

}  // namespace rivo::test
