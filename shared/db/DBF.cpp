// The table layer object: construction, the connection test and the shared
// transaction.
#include "shared/db/DBF.h"

CDBF::CDBF(const UnicodeString& userName, const UnicodeString& password, bool shareDeny,
           const UnicodeString& applicationCode_, int32_t programVersion_)
    : database(std::make_unique<CDatabase>(nullptr, shareDeny, userName, password)),
      applicationCode(applicationCode_),
      programVersion(programVersion_) {
  database->Open();
}

CDBF::~CDBF() {
  // The connection closes before the shared command goes; an open shared
  // transaction is rolled back by the close.
  if (database) database->Close();
  sharedCommand.reset();
}

bool CDBF::IsConnected() const {
  return database && database->Connection() && database->Connection()->Connected();
}

int CDBF::BeginTransaction() {
  if (sharedCommand) RollbackTransaction();
  sharedCommand = database->NewCommand();
  return sharedCommand->Connection()->BeginTrans();
}

bool CDBF::InTransaction() const {
  return sharedCommand && sharedCommand->Connection() && sharedCommand->Connection()->InTransaction();
}

void CDBF::CommitTransaction() {
  if (!sharedCommand) return;
  sharedCommand->Connection()->CommitTrans();
  sharedCommand.reset();
}

void CDBF::RollbackTransaction() {
  if (!sharedCommand) return;
  // The command goes whatever the rollback says, so no stale shared
  // transaction outlives it.
  std::unique_ptr<TADOCommand> command = std::move(sharedCommand);
  command->Connection()->RollbackTrans();
}
