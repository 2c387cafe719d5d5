// The engine's page cache of the main connection raised for one long read and
// set back after it (db::ScopedPageCache). The start-up load reads the media
// table twice (the choice of the words' first items, then the chosen items'
// records) between its other tables; with the engine's small default cache the
// second read would find none of the first one's pages and ask the file for
// each again. The engine takes the memory only as pages are read, and gives
// back what is over the old setting when it is restored.
#pragma once

class CDBF;
class TADOConnection;

namespace db {

class ScopedPageCache {
 public:
  // Nothing changes when the database is not connected, or when the
  // engine refuses: the load is as correct with the default cache.
  ScopedPageCache(CDBF& database, int kib);
  ~ScopedPageCache();
  ScopedPageCache(const ScopedPageCache&) = delete;
  ScopedPageCache& operator=(const ScopedPageCache&) = delete;

 private:
  TADOConnection* connection_ = nullptr;
  int previous_ = 0;
};

}  // namespace db
