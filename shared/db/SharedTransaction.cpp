// The guard of the shared transaction.
#include "shared/db/SharedTransaction.h"

#include "shared/db/DBF.h"

namespace db {

TSharedTransaction::TSharedTransaction(CDBF& dbf) : dbf_(dbf) {
  try {
    dbf_.BeginTransaction();
  } catch (...) {
    try {
      dbf_.RollbackTransaction();
    } catch (...) {
      // The begin's error is the one to see.
    }
    throw;
  }
}

TSharedTransaction::~TSharedTransaction() {
  if (ended_) return;
  try {
    dbf_.RollbackTransaction();
  } catch (...) {
    // See the header: the command is gone, the connection's close rolls
    // back whatever the engine kept.
  }
}

void TSharedTransaction::Commit() {
  dbf_.CommitTransaction();
  ended_ = true;
}

void TSharedTransaction::Rollback() {
  ended_ = true;
  dbf_.RollbackTransaction();
}

}  // namespace db
