// Writing the help page into an installation.
#include "tools/rivo-admin/HelpPage.h"

#include <vector>

#include "platform/Paths.h"
#include "platform/Stream.h"

namespace admin {

std::filesystem::path WriteHelpPage(const std::filesystem::path& installation) {
  const std::filesystem::path file = platform::ResolvePath(installation, L"Help\\help.html");
  const std::string_view text = HelpPageText();
  TMemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  stream.SaveToFile(file);
  return file;
}

}  // namespace admin
