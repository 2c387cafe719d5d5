// The structure-version check of the main database at start-up.
#include <optional>

#include "platform/PlainMessage.h"
#include "shared/db/DBF.h"
#include "shared/db/DatabaseErrors.h"
#include "shared/db/Statement.h"
#include "shared/db/VersionSql.h"

using namespace db::sql;

// Returns 1 when there is no application code to check, 0 when the check passes and -1 after a
// reported failure. The callback gets -1 when the version query fails, -2 when this program
// version has no row, and 0 when only the structure number differs.
int32_t CDBF::CheckDatabaseVersion(TUpgradeCallback upgrade, void* userData) {
  if (applicationCode.empty()) return 1;
  if (!IsConnected()) throw EConnectionNotOpen();

  const db::Rows versions = db::Rows::Query(kSelectVersions, {db::Binding::Text(L"app", applicationCode)});
  std::unique_ptr<TADODataSet> rows;
  std::optional<int32_t> upgradeResult;
  int32_t checkError = 0;
  try {
    rows = versions.Open(*database);
  } catch (const Exception&) {
    upgradeResult = upgrade(userData, -1, 0);
    if (*upgradeResult == 0) {
      try {
        // The first attempt left no rows, so the query runs again and its result goes through the
        // same checks as an ordinary start.
        rows = versions.Open(*database);
      } catch (const Exception&) {
        checkError = -3;
      }
    }
  }

  if (rows && (!upgradeResult || *upgradeResult == 0)) {
    if (rows->Eof()) {
      rows.reset();
      try {
        std::unique_ptr<TADODataSet> all = db::Rows::Query(kSelectAllVersions).Open(*database);
        if (!all->Eof()) {
          int32_t first = all->FieldByName(L"dbVer").AsInteger();
          // The set is released before the callback, since UpgradeDatabase closes an open
          // connection.
          all.reset();
          upgradeResult = upgrade(userData, -2, first);
        }
      } catch (const Exception&) {
        upgradeResult = -5;
      }
    } else {
      bool matched = false, newer = false;
      int32_t structure = 0;
      // The first row with an equal or higher version decides. With program version 5, rows 3 and
      // 4 leave both flags false and pass on the structure number of row 4.
      for (; !rows->Eof(); rows->Next()) {
        int32_t ver = rows->FieldByName(L"ver").AsInteger();
        structure = rows->FieldByName(L"dbVer").AsInteger();
        if (ver == programVersion) {
          matched = true;
          break;
        }
        if (ver > programVersion) {
          newer = true;
          break;
        }
      }
      rows.reset();
      if (newer) {
        checkError = -5;
      } else if (!matched) {
        upgradeResult = upgrade(userData, -2, structure);
      } else if (structure != kRequiredStructureVersion) {
        upgradeResult = upgrade(userData, 0, structure);
      }
    }
  }
  rows.reset();

  int32_t result = 0;
  // The prefix tells the sources apart, as -5 can come from the upgrade or from a newer registered
  // version.
  if (upgradeResult && *upgradeResult >= -5 && *upgradeResult <= -1) {
    platform::ShowPlainMessage(L"Rivo", L"UD: " + std::to_wstring(*upgradeResult));
    result = -1;
  }
  if (checkError == -3 || checkError == -5) {
    platform::ShowPlainMessage(L"Rivo", L"CK: " + std::to_wstring(checkError));
    result = -1;
  }
  return result;
}
