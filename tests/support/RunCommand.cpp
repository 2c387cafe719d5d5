// Running a command line for a test (RunCommand.h).
#include "tests/support/RunCommand.h"

#include <sys/wait.h>

#include <cstdio>

namespace rivo::test {

CommandOutcome RunCommand(const std::string& commandLine) {
  const std::string command = commandLine + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  CommandOutcome outcome;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) outcome.output.append(buf, n);
  const int status = ::pclose(pipe);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

// Built up in place: GCC 12 warns falsely (-Wrestrict) on "'" + string.
std::string ShellQuote(const std::filesystem::path& path) {
  std::string quoted(1, '\'');
  for (const char c : path.string()) {
    if (c == '\'')
      quoted += "'\\''";  // closes the quotes, an escaped quote, opens them again
    else
      quoted += c;
  }
  quoted += '\'';
  return quoted;
}

}  // namespace rivo::test
