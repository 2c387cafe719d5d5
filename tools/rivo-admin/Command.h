// The commands of rivo-admin. Each command lives in its own file and
// registers itself with a static AdminCommand, so adding one touches no
// other file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Text.h"

namespace admin {

using Arguments = std::vector<std::string>;
// Returns the process's exit status.
using Handler = int (*)(const Arguments& arguments);

struct AdminCommand {
  AdminCommand(const char* name, const char* usage, Handler handler);
};

// The program version the installations are made for: major << 16 | minor.
int32_t ProgramVersion();

// An argument that asks for an option ("-x", "--x"): a folder is never
// taken from it, so a mistyped option cannot become an installation.
inline bool IsOption(const std::string& argument) { return !argument.empty() && argument[0] == '-'; }

// Prints one line to standard error and returns the failure status.
int Fail(const UnicodeString& line);

// Reads the arguments of "rivo-admin COMMAND [FLAG] FOLDER": `given` tells
// whether FLAG was among them. Returns 0, or for any other option, no folder
// or more than one, prints the usage as an error and returns Fail's status.
int FlagAndFolder(const Arguments& arguments, const char* command, const char* flag, bool& given,
                  std::string& folder);

}  // namespace admin
