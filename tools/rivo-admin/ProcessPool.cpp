// The pool of external tool processes.
#include "tools/rivo-admin/ProcessPool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string_view>

// Runs a batch of external programs as child processes and collects the labels of those that
// failed. RunAll starts children through Start until the limit is reached, then waits for one to
// end before filling its place. IsOnPath is a separate lookup that starts nothing.
extern char** environ;

namespace admin {
namespace {

// The child's pid, or -1 when it could not be started.
pid_t Start(const ExternalCommand& command) {
  std::vector<char*> argv;
  // posix_spawnp wants non-const pointers but does not write to the strings, which stay owned by
  // the command.
  for (const std::string& a : command.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // Returns an error number instead of setting errno.
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

}  // namespace

std::vector<std::string> RunAll(const std::vector<ExternalCommand>& commands, int parallel) {
  if (parallel < 1) parallel = 1;
  std::vector<std::string> failed;
  std::map<pid_t, const ExternalCommand*> running;
  size_t next = 0;
  while (next < commands.size() || !running.empty()) {
    while (next < commands.size() && static_cast<int>(running.size()) < parallel) {
      const ExternalCommand& command = commands[next++];
      const pid_t pid = command.argv.empty() ? -1 : Start(command);
      if (pid < 0)
        failed.push_back(command.what);
      else
        running[pid] = &command;
    }
    // Reached only when the last commands all failed to start: there is no child to wait for, and
    // the outer condition ends the loop.
    if (running.empty()) continue;
    int status = 0;
    // rivo-admin starts no other child while the pool runs.
    pid_t done = -1;
    for (;;) {
      done = ::waitpid(-1, &status, 0);
      // A signal may interrupt the wait, which is then repeated.
      if (done >= 0 || errno != EINTR) break;
    }
    if (done < 0) {
      for (const auto& [pid, command] : running) failed.push_back(command->what);
      break;
    }
    auto it = running.find(done);
    if (it == running.end()) continue;
    // A child killed by a signal has no exit status and counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failed.push_back(it->second->what);
    running.erase(it);
  }
  return failed;
}

bool IsOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string_view folders = path ? path : "";
  size_t begin = 0;
  // The bound is inclusive so that a trailing empty entry is tried: in "/bin:" the second round
  // begins at 5, the length.
  while (begin <= folders.size()) {
    size_t end = folders.find(':', begin);
    if (end == std::string_view::npos) end = folders.size();
    // An empty entry means the current folder.
    std::string candidate(end > begin ? folders.substr(begin, end - begin) : std::string_view("."));
    candidate.append(1, '/').append(program);
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    begin = end + 1;
  }
  return false;
}

}  // namespace admin
