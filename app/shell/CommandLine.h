// The program's command line: the one switch it knows.
#pragma once

#include <span>
#include <string_view>

namespace shell {

// True when any argument (the program's name excluded) is exactly "manage":
// the resource manager starts instead of the main window. The comparison is
// case-sensitive and takes no leading slash or dash.
bool HasManageSwitch(std::span<const char* const> arguments);

}  // namespace shell
