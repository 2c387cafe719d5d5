#include "shared/db/ScopedPageCache.h"

#include "platform/ado/ADOConnection.h"
#include "shared/db/DBF.h"
#include "shared/db/Database.h"

namespace db {

ScopedPageCache::ScopedPageCache(CDBF& database, int kib) {
  if (!database.IsConnected() || !database.Database()) return;
  TADOConnection* connection = database.Database()->Connection();
  if (!connection || !connection->Connected()) return;
  try {
    const int previous = connection->CacheSize();
    // Without the old setting it could not be put back.
    if (previous == 0) return;
    // The engine reads a negative setting as KiB.
    connection->SetCacheSize(-kib);
    connection_ = connection;
    previous_ = previous;
  } catch (...) {
  }
}

ScopedPageCache::~ScopedPageCache() {
  if (!connection_ || !connection_->Connected()) return;
  try {
    connection_->SetCacheSize(previous_);
  } catch (...) {
  }
}

}  // namespace db
