// The program's help page, "Help\help.html", which every installation gets:
// the project's own Polish page, built into the tool from Help/help.html.
#pragma once

#include <filesystem>
#include <string_view>

namespace admin {

// The page's bytes (UTF-8).
std::string_view HelpPageText();
// Writes the page into the installation's "Help" folder, which must exist;
// returns the file written. Raises EFOpenError / EWriteError.
std::filesystem::path WriteHelpPage(const std::filesystem::path& installation);

}  // namespace admin
