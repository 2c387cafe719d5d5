// The command-line switch of the resource manager.
#include "app/shell/CommandLine.h"

namespace shell {

bool HasManageSwitch(std::span<const char* const> arguments) {
  bool manage = false;
  for (const char* argument : arguments) {
    if (argument != nullptr && std::string_view(argument) == "manage") manage = true;
  }
  return manage;
}

}  // namespace shell
