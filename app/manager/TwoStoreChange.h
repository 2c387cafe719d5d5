// One change of the resource manager in both of its stores: the main
// database (its shared transaction) and the template mirror (a transaction
// of its own). The main database is committed first: when it refuses, both
// are rolled back, so the mirror never forgets a template's use that patient
// tasks still rely on. A mirror that fails after that keeps the committed
// change; it may then over-report a template's use, which the next change
// asks about and detaches again. Availability changes use it, and the word
// editor's save and delete.
#pragma once

#include <memory>
#include <optional>

#include "shared/db/SharedTransaction.h"
#include "shared/db/TemplateStore.h"

class CDBF;
class CDBFSQLite;

namespace manager {

// The notice of a mirror that failed after the main commit.
inline constexpr wchar_t kMirrorFailedText[] = L"Zmiany zapisano, ale nie udało się uaktualnić danych szablonów.";

class TwoStoreChange {
 public:
  enum class Outcome { kCommitted, kMirrorFailed };

  // Opens the mirror and begins its transaction, then the shared one; an
  // error passes on with nothing begun.
  explicit TwoStoreChange(CDBF& dbf);
  // Rolls back whatever was not committed.
  ~TwoStoreChange();
  TwoStoreChange(const TwoStoreChange&) = delete;
  TwoStoreChange& operator=(const TwoStoreChange&) = delete;

  CDBFSQLite& Mirror() const { return *mirror_; }
  // The main database, then the mirror. A main failure rolls both back and
  // passes on.
  Outcome Commit();

 private:
  CDBF& dbf_;
  std::unique_ptr<CDBFSQLite> mirror_;
  std::optional<db::TMirrorTransaction> mirrorTransaction_;
  std::optional<db::TSharedTransaction> mainTransaction_;
};

}  // namespace manager
