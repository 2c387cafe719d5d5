// A new installation in a folder: what `init` makes, shared with the
// commands that make an installation with more in it (`demo`).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/Text.h"

namespace admin {

// Called with the new installation's folder and its database password after
// the database, the folders and the skin are made and before the settings
// are written. An exception from it undoes the whole installation.
using InstallationContents = std::function<void(const std::filesystem::path& folder, const UnicodeString& password)>;

// Makes the installation in the folder named by the argument: refuses (and
// changes nothing) when the folder already holds one or the settings name
// another; on any failure removes what it made. Returns the exit status.
int CreateInstallation(const std::string& folderArgument, bool skin, const InstallationContents& contents);

// Links every module built beside this tool into the existing plug-in folder
// of an installation (a link there already is made again, a module file
// stays); created hears each link made. Raises EFOpenError when a link
// cannot be made.
void LinkPluginModules(const std::filesystem::path& plugins,
                       const std::function<void(const std::filesystem::path& link)>& created);

}  // namespace admin
