// Runs the external media tools (espeak-ng, sox, ffmpeg) of the generators,
// several at once. A command is a program and its arguments, started
// without a shell, so no text of a word is ever read as shell syntax.
#pragma once

#include <string>
#include <vector>

namespace admin {

struct ExternalCommand {
  std::vector<std::string> argv;  // argv[0] is looked up on PATH
  std::string what;               // for the failure message
};

// Starts the commands with at most `parallel` running at a time and waits
// for all of them. Their output is discarded. Returns the `what` of each
// command that could not be started or did not end with status 0.
std::vector<std::string> RunAll(const std::vector<ExternalCommand>& commands, int parallel);

// Whether a program of that name can be started from PATH.
bool IsOnPath(const std::string& program);

}  // namespace admin
