// Stands in for the Windows file system's path rules: case-insensitive names
// and "\" separators, as the system writes its paths ("data\obr\", "Data\sh\").
// Supports: the program folder, one resolver for the system's relative paths,
// and a guard for names that come from outside (database rows, packages,
// typed names) so they cannot leave the folder they belong to.
// Leaves out: drive letters (a drive is the mount point of its file
// system), UNC paths, short names.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/Api.h"
#include "platform/Exception.h"

namespace platform {

// A path from outside that would leave its folder.
class RIVO_API EPathOutside : public Exception {
 public:
  using Exception::Exception;
  UnicodeString ClassName() const override;
};

// The program folder: $RIVO_HOME when set, else the folder of the executable.
RIVO_API std::filesystem::path ProgramFolder();

// Resolves a system path written Windows-style ("Data\sh\szablony.de", "\rivo.od")
// below `base`: "\" and "/" separate, empty components are skipped, and each
// component is matched case-insensitively against what exists. Components that
// do not exist keep the system's spelling. When `createFolders` is set, the
// missing folders above the last component are created.
RIVO_API std::filesystem::path ResolvePath(const std::filesystem::path& base, std::wstring_view winPath,
                                           bool createFolders = false);
// The same below the program folder.
RIVO_API std::filesystem::path ResolveProgramPath(std::wstring_view winPath, bool createFolders = false);

// A file name as the system passes it to the file functions: one that starts
// with "/" or "\" is resolved from the root, any other below the current
// folder, with the same case-insensitive matching.
RIVO_API std::filesystem::path ResolveFileName(std::wstring_view name);

// A system path as a message shows it: the file it names here, resolved as
// ResolveFileName resolves it, so with "/" alone between its folders
// ("data\obr\kot.+jpg" in the program folder /srv/rivo shows as
// /srv/rivo/data/obr/kot.+jpg). Only what is shown; stored paths keep
// their form.
RIVO_API std::wstring ShownPath(std::wstring_view systemPath);

// Resolves a name from outside below `folder` and refuses (EPathOutside) one
// that would leave it: an absolute path, a ".." component, or a link that
// points out of the folder.
RIVO_API std::filesystem::path ResolveInside(const std::filesystem::path& folder, std::wstring_view name,
                                             bool createFolders = false);

// True for a plain file name: not empty, no "\" or "/", not "." or "..",
// and no drive form. Names of media files from the database or a package
// must be plain.
RIVO_API bool IsPlainFileName(std::wstring_view name);

// The drive a path lies on, as a message names it: the folder the file
// system that holds the path is mounted on ("/" or "/home"); the path itself
// made absolute when it cannot be examined.
RIVO_API std::filesystem::path DriveOf(const std::filesystem::path& path);

RIVO_API std::wstring PathToWide(const std::filesystem::path& p);
RIVO_API std::filesystem::path WideToPath(std::wstring_view w);

}  // namespace platform
