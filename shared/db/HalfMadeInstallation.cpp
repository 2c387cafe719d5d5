// Telling a half-made installation by its marker, and the text about it.
#include "shared/db/HalfMadeInstallation.h"

#include "platform/Paths.h"

namespace db {

// Recognises an unfinished installation by the mere presence of the marker file, whose content is
// not read, and composes the Polish message that names the folder and the commands to finish it.
bool IsHalfMadeInstallation(const std::filesystem::path& folder) {
  std::error_code ec;
  // symlink_status does not follow links, so even a dangling link counts as the marker. A failed
  // lookup gives false instead of throwing.
  return std::filesystem::exists(std::filesystem::symlink_status(platform::ResolvePath(folder, kHalfMadeMarker), ec));
}

UnicodeString HalfMadeInstallationText(const std::filesystem::path& folder) {
  const UnicodeString shown = platform::PathToWide(folder);
  return L"W folderze \"" + shown +
         L"\" jest niedokończona instalacja: jej tworzenie zostało przerwane. Aby ją dokończyć, uruchom ponownie "
         L"\"rivo-admin init " + shown + L"\" (albo \"rivo-admin demo " + shown +
         L"\" dla instalacji z przykładowymi zasobami); instalacja zostanie utworzona od nowa w tym samym folderze.";
}

}  // namespace db
