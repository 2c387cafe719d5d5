// Writing the help page into an installation.
#include "tools/rivo-admin/HelpPage.h"

#include "platform/Paths.h"
#include "platform/ReplacementFile.h"

namespace admin {

std::filesystem::path WriteHelpPage(const std::filesystem::path& installation) {
  const std::filesystem::path file = platform::ResolvePath(installation, L"Help\\help.html");
  const std::string_view text = HelpPageText();
  // Its mode is its own, whatever the umask of the one who installs.
  platform::ReplaceFileContent(file, text.data(), text.size(), 0644);
  return file;
}

}  // namespace admin
