// Stands in for the named mutex and the window lookup of a second copy.
// Checklist: CreateMutex/OpenMutex → flock'ed lock file; FindWindow +
// SetForegroundWindow of another process → request over a same-user Unix
// socket, answered by the holder's message loop. Supports exact titles tried
// in the caller's order. Leaves out: everything else a mutex does.
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/ErrorTexts.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace platform {

namespace {

constexpr unsigned kServeIntervalMs = 50;
constexpr int kRequestReadMs = 500;
constexpr size_t kMaxRequestBytes = 4096;

const char* RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime != nullptr && *runtime == '/' ? runtime : nullptr;
}

// Without a runtime folder the lock lies in a folder of the user's own
// below the temporary folder, made 0700 and checked to be the user's: in the
// shared folder itself any user could plant the lock file first and keep
// the program from starting.
std::filesystem::path LockFolder() {
  if (const char* runtime = RuntimeFolder()) return runtime;
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path folder =
      std::filesystem::path(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") / ("rivo-" + std::to_string(geteuid()));
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw Exception(L"Nie można utworzyć folderu blokady " + PathToWide(folder) + L": " + SystemErrorText(errno));
  }
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
    throw Exception(L"Folder blokady " + PathToWide(folder) +
                    L" nie należy do bieżącego użytkownika; usuń go lub ustaw XDG_RUNTIME_DIR.");
  }
  if ((st.st_mode & 0077) != 0 && chmod(folder.c_str(), 0700) != 0) {
    throw Exception(L"Nie można zabezpieczyć folderu blokady " + PathToWide(folder) + L": " +
                    SystemErrorText(errno));
  }
  return folder;
}

bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

bool PeerIsThisUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == geteuid();
}

// Reads until the terminator (or the limit, or the time is up).
bool ReadUntil(int fd, std::string& into, std::string_view terminator, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char buffer[512];
  while (into.size() < kMaxRequestBytes) {
    if (into.size() >= terminator.size() && into.ends_with(terminator)) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
  }
  return false;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The window to bring up for a request that named `window`: while a modal
// window of this process holds input (the patient dialog, a box) that one,
// which lies above its host already; raising the host, locked behind it and
// often of the same title, would cover the one window that takes input.
Window& TakingInput(Window& window) {
  Window* modal = Window::Find(InputHolder());
  return modal && modal->Visible() ? *modal : window;
}

bool BringFirstToFront(const std::string& request) {
  size_t start = 0;
  while (start < request.size()) {
    size_t end = request.find('\n', start);
    if (end == std::string::npos || end == start) break;
    UnicodeString title = Utf8ToWide(request.substr(start, end - start));
    for (Window* window : Window::All()) {
      // A hidden window (a message box not shown now) is not the one to raise.
      if (window->Title() == title && window->Visible()) {
        TakingInput(*window).Activate();
        return true;
      }
    }
    start = end + 1;
  }
  return false;
}

}  // namespace

std::filesystem::path InstanceLockPath(const UnicodeString& name) { return LockFolder() / (WideToUtf8(name) + ".lock"); }
std::filesystem::path InstanceSocketPath(const UnicodeString& name) { return LockFolder() / (WideToUtf8(name) + ".sock"); }

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const UnicodeString& name) {
  auto lockPath = InstanceLockPath(name);
  int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd < 0) {
    throw Exception(L"Nie można utworzyć blokady " + PathToWide(lockPath) + L": " + SystemErrorText(errno));
  }
  if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    close(lockFd);
    if (error == EWOULDBLOCK) return nullptr;
    throw Exception(L"Nie można założyć blokady " + PathToWide(lockPath) + L": " + SystemErrorText(error));
  }
  // The holder of the lock owns the socket name: a file left by a copy that
  // died is stale and goes.
  auto socketPath = InstanceSocketPath(name);
  unlink(socketPath.c_str());
  int listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_un address;
  mode_t oldMask = umask(0077);
  bool listening = listenFd >= 0 && FillAddress(socketPath, address) &&
                   bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                   listen(listenFd, 8) == 0;
  umask(oldMask);
  if (!listening && listenFd >= 0) {
    close(listenFd);
    listenFd = -1;
  }
  // Without the socket the lock still keeps later copies out; they then
  // show their message instead of raising this copy's window.
  return std::unique_ptr<InstanceLock>(new InstanceLock(lockFd, listenFd, socketPath));
}

InstanceLock::InstanceLock(int lockFd, int listenFd, std::filesystem::path socketPath)
    : lockFd_(lockFd), listenFd_(listenFd), socketPath_(std::move(socketPath)) {
  if (listenFd_ >= 0) timer_ = SetSystemTimer(kServeIntervalMs, [this](uintptr_t) { ServeRequests(); });
}

InstanceLock::~InstanceLock() {
  if (timer_ != 0) KillSystemTimer(timer_);
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(socketPath_.c_str());
  }
  close(lockFd_);
}

void InstanceLock::ServeRequests() {
  if (listenFd_ < 0) return;
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;  // nothing waits (EAGAIN) or the socket failed
    }
    if (PeerIsThisUser(fd)) {
      std::string request;
      if (ReadUntil(fd, request, "\n\n", kRequestReadMs)) {
        WriteAll(fd, BringFirstToFront(request) ? "1\n" : "0\n");
      }
    }
    close(fd);
  }
}

bool AskRunningCopyToShow(const UnicodeString& name, const std::vector<UnicodeString>& titles, int timeoutMs) {
  sockaddr_un address;
  if (!FillAddress(InstanceSocketPath(name), address)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool shown = false;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && PeerIsThisUser(fd)) {
    std::string request;
    for (const auto& title : titles) {
      std::string line = WideToUtf8(title);
      if (line.empty() || line.find('\n') != std::string::npos) continue;
      request += line + "\n";
    }
    request += "\n";
    std::string reply;
    shown = WriteAll(fd, request) && ReadUntil(fd, reply, "\n", timeoutMs) && reply == "1\n";
  }
  close(fd);
  return shown;
}

}  // namespace platform
