// Stands in for the named kernel mutex that lets one copy of the program run
// (CreateMutex/OpenMutex) and for finding and raising the running copy's
// window from a second copy (FindWindow/SetForegroundWindow).
// Supports: a lock file named after the mutex, held with flock for the life
// of the holder, in $XDG_RUNTIME_DIR (else in the user's own folder
// $TMPDIR/rivo-<uid> or /tmp/rivo-<uid>, made 0700 and refused when it is
// not the user's, so no user can block another); the holder listens on a Unix
// socket beside it, served from the message loop, that answers only
// processes of the same user (SO_PEERCRED on both sides); a later copy asks
// it to bring its first window with one of the given titles to the front.
// Leaves out: mutex ownership and waiting, security attributes, sessions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Api.h"
#include "platform/Text.h"

namespace platform {

class RIVO_API InstanceLock {
 public:
  // Takes the lock called name and starts answering later copies. Null when
  // another process holds it. A lock that cannot be made at all (no
  // writable folder) raises Exception.
  static std::unique_ptr<InstanceLock> TryAcquire(const UnicodeString& name);

  virtual ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Answers the requests that wait now; a timer of the message loop calls it
  // as well. Each request names titles in order: the first shown one of this
  // process's windows with one of them, tried title by title, is raised.
  void ServeRequests();

 private:
  InstanceLock(int lockFd, int listenFd, std::filesystem::path socketPath);
  int lockFd_;
  int listenFd_;
  std::filesystem::path socketPath_;
  uintptr_t timer_ = 0;
};

// Asks the process that holds the lock called name to bring its window with
// one of titles (tried in order) to the front. True when it did; false when
// no copy answers within timeoutMs, none of its windows has such a title, or
// the answering process is not this user's.
RIVO_API bool AskRunningCopyToShow(const UnicodeString& name, const std::vector<UnicodeString>& titles,
                                   int timeoutMs);

// Where the lock file and the socket of name live.
RIVO_API std::filesystem::path InstanceLockPath(const UnicodeString& name);
RIVO_API std::filesystem::path InstanceSocketPath(const UnicodeString& name);

}  // namespace platform
