// The start's removal of what killed runs left behind.
#include "app/shell/InterruptedWrites.h"

#include <filesystem>

#include "app/manager/MediaJournal.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "shared/db/TemplateStore.h"

namespace shell {

int RemoveInterruptedWrites(CDBF& database) noexcept {
  int removed = 0;
  try {
    const std::filesystem::path home = std::filesystem::current_path();
    // A backup is a copy of the whole database: hundreds of megabytes each.
    removed += platform::RemoveStaleTemporaries(platform::ResolvePath(home, L"Data\\backupDb"));
    removed += manager::MediaJournal::RemoveInterrupted(database, home);
    removed += db::RemoveUnlistedTemplateFiles(database);
  } catch (...) {
    // A database or folder that cannot answer keeps the files until it can.
  }
  return removed;
}

}  // namespace shell
