// Committing one change in the main database and the template mirror.
#include "app/manager/TwoStoreChange.h"

#include "platform/Exception.h"
#include "shared/db/DBF.h"
#include "shared/db/DBFSQLite.h"

namespace manager {

TwoStoreChange::TwoStoreChange(CDBF& dbf) : dbf_(dbf), mirror_(db::OpenTemplateMirror()) {
  mirrorTransaction_.emplace(*mirror_);
  mainTransaction_.emplace(dbf_);
}

TwoStoreChange::~TwoStoreChange() {
  // The main database first, then the mirror.
  mainTransaction_.reset();
  mirrorTransaction_.reset();
}

TwoStoreChange::Outcome TwoStoreChange::Commit() {
  mainTransaction_->Commit();
  try {
    mirrorTransaction_->Commit();
  } catch (const Exception&) {
    return Outcome::kMirrorFailed;
  }
  return Outcome::kCommitted;
}

}  // namespace manager
