// The plug-in module files of a folder and the executable's own folder.
#include "platform/PluginModules.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/Paths.h"
#include "platform/Text.h"

namespace platform {

std::vector<std::filesystem::path> PluginModuleFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return files;
  for (const auto& entry : it) {
    // With an error code, an entry whose type cannot be read is skipped instead of throwing and
    // ending the scan.
    std::error_code typeError;
    if (!entry.is_regular_file(typeError)) continue;
    std::wstring name = PathToWide(entry.path().filename());
    // The length test guards the substr below: for a two-letter name, size() - 3 would wrap round
    // and substr would throw.
    if (name.empty() || name[0] == L'.' || name.size() < 3) continue;
    if (!EqualsNoCase(std::wstring_view(name).substr(name.size() - 3), L".so")) continue;
    files.push_back(entry.path());
  }
  // Directory iteration has no set order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace platform
