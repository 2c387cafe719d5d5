// Where the plug-in modules are: the one rule that tells a module file in a
// folder, shared by the host that loads them and the tool that puts the
// built ones into an installation, and the folder of the running program.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/Api.h"

namespace platform {

// The ordinary files of the folder named "*.so" (any case, as the pattern
// matched on Windows; a link counts by what it points to), hidden ones left
// out, in name order. None when the folder cannot be read.
RIVO_API std::vector<std::filesystem::path> PluginModuleFiles(const std::filesystem::path& folder);

// The folder of the running executable, whatever RIVO_HOME says; empty when
// the system does not tell it.
RIVO_API std::filesystem::path ExecutableFolder();

}  // namespace platform
