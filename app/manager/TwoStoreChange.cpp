// Committing one change in the main database and the template mirror.
#include "app/manager/TwoStoreChange.h"

#include "platform/Exception.h"
#include "shared/db/DBF.h"
#include "shared/db/DBFSQLite.h"

namespace manager {

TwoStoreChange::TwoStoreChange(CDBF& dbf) : dbf_(dbf), mirror_(db::OpenTemplateMirror()) {
  mirrorTransaction_.emplace(*mirror_);
  dbf_.BeginTransaction();
  mainOpen_ = true;
}

TwoStoreChange::~TwoStoreChange() {
  if (mainOpen_) {
    try {
      dbf_.RollbackTransaction();
    } catch (const Exception&) {
      // The error that brought us here is the one the caller sees.
    }
  }
  mirrorTransaction_.reset();
}

TwoStoreChange::Outcome TwoStoreChange::Commit() {
  dbf_.CommitTransaction();
  mainOpen_ = false;
  try {
    mirrorTransaction_->Commit();
  } catch (const Exception&) {
    return Outcome::kMirrorFailed;
  }
  return Outcome::kCommitted;
}

}  // namespace manager
