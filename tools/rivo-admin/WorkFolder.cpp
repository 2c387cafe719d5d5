/*
 * Creates a uniquely named directory and deletes it with the object.
 */
#include "tools/rivo-admin/WorkFolder.h"

#include <stdlib.h>

#include "platform/Exception.h"

namespace fs = std::filesystem;

namespace admin {

WorkFolder::WorkFolder() {
  std::string pattern = (fs::temp_directory_path() / "rivo-work-XXXXXX").string();
  // mkdtemp replaces the X's in pattern itself.
  if (!::mkdtemp(pattern.data())) throw EFOpenError(L"Nie można utworzyć folderu roboczego.");
  path_ = pattern;
}

WorkFolder::~WorkFolder() {
  // Removal errors land in ec unread, since a destructor must not throw.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace admin
