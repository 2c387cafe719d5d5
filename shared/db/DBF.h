// The table layer over the main database (CDBF): every statement the system
// runs against the main database goes through one of its operations. This
// header holds the object itself, the connection test, the shared
// transaction and the structure-version check; the statements of the
// system's tables are declared with their record families.
//
// Member order is shared by every deliverable: the plug-ins run their own
// build of this class on the main program's object.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Text.h"
#include "shared/db/Database.h"

// The upgrade callback of the version check: (user data, code, structure
// version) to an upgrade result.
using TUpgradeCallback = int32_t (*)(void* userData, int32_t code, int32_t structureVersion);

class CDBF {
 public:
  // The structure version this program requires.
  static constexpr int32_t kRequiredStructureVersion = 10;

  // Opens the connection at once; its error passes to the caller.
  CDBF(const UnicodeString& userName, const UnicodeString& password, bool shareDeny,
       const UnicodeString& applicationCode, int32_t programVersion);
  ~CDBF();
  CDBF(const CDBF&) = delete;
  CDBF& operator=(const CDBF&) = delete;

  bool IsConnected() const;

  // The shared transaction. BeginTransaction rolls back one that is still
  // open and returns the connection's nesting level; Commit and Rollback do
  // nothing when none is open.
  int BeginTransaction();
  bool InTransaction() const;
  void CommitTransaction();
  void RollbackTransaction();

  // 1 for an empty application code, 0 accepted, -1 refused; raises
  // EConnectionNotOpen when not connected.
  int32_t CheckDatabaseVersion(TUpgradeCallback upgrade, void* userData);

  CDatabase* Database() const { return database.get(); }
  TADOCommand* SharedCommand() const { return sharedCommand.get(); }
  const UnicodeString& ApplicationCode() const { return applicationCode; }
  int32_t ProgramVersion() const { return programVersion; }

 private:
  std::unique_ptr<CDatabase> database;
  std::unique_ptr<TADOCommand> sharedCommand;
  UnicodeString applicationCode;
  int32_t programVersion = 0;
};

// The version upgrade that the start-up passes to CheckDatabaseVersion, with
// the database object (CDBF*) as its user data. Results: 0 done, -1 backup
// folder, -2 backup copy, -3 creating DatabaseInfo, -4 registering the
// program version, -5 a conversion failed or is refused.
int32_t UpgradeDatabase(void* database, int32_t code, int32_t structureVersion);
