// Runs a shell command line from a test and hands back its exit status and
// everything it wrote to standard output and standard error.
#pragma once

#include <string>

namespace rivo::test {

struct CommandOutcome {
  int status = -1;  // -1 when the command did not exit normally
  std::string output;
};

CommandOutcome RunCommand(const std::string& commandLine);

}  // namespace rivo::test
