// Runs a shell command line from a test and hands back its exit status and
// everything it wrote to standard output and standard error.
#pragma once

#include <filesystem>
#include <string>

namespace rivo::test {

struct CommandOutcome {
  int status = -1;  // -1 when the command did not exit normally
  std::string output;
};

CommandOutcome RunCommand(const std::string& commandLine);

// The path as one word of a shell command line, in single quotes.
std::string ShellQuote(const std::filesystem::path& path);

#ifdef RIVO_ADMIN_PROGRAM
// rivo-admin, as the target that tests it names it, with the arguments;
// `environment` ("NAME=value …") goes before the program.
inline CommandOutcome RunAdmin(const std::string& arguments, const std::string& environment = "") {
  return RunCommand(environment + " " + ShellQuote(RIVO_ADMIN_PROGRAM) + " " + arguments);
}
#endif

}  // namespace rivo::test
