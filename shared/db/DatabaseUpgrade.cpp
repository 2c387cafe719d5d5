// The upgrade of an older main database at start-up: a backup copy of the
// data file, the program version registered in DatabaseInfo, and the
// conversion steps from the recorded structure version, all in one shared
// transaction that every refusal and failure undoes.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/db/DatabaseUpgrade.h"

#include "platform/DateTime.h"
#include "platform/Paths.h"
#include "platform/ReplacementFile.h"
#include "platform/PlainMessage.h"
#include "shared/db/DBF.h"
#include "shared/db/Schema.h"
#include "shared/db/SharedTransaction.h"
#include "shared/db/Statement.h"
#include "shared/db/SystemUtilities.h"
#include "shared/db/VersionSql.h"

namespace fs = std::filesystem;

namespace {

using namespace db::sql;

const std::vector<UnicodeString> kStep1 = {
    L"UPDATE DatabaseInfo SET dbVer = 2",
    L"ALTER TABLE SF_Testy ADD trybTestu INTEGER",
    L"UPDATE SF_Testy SET trybTestu = 0",
    L"ALTER TABLE SF_WynikiTestow ADD trybTestu INTEGER",
    L"UPDATE SF_WynikiTestow SET trybTestu = 0",
    L"ALTER TABLE SF_Pary ADD probna YESNO",
    L"UPDATE SF_Pary SET probna = -1 WHERE idPary = 27",
};
const std::vector<UnicodeString> kStep2 = {
    L"ALTER TABLE Slowa       ADD dostepny INTEGER",
    L"ALTER TABLE Multimedia  ADD dostepny INTEGER",
    L"ALTER TABLE Grupy  ADD dostepny INTEGER",
    L"UPDATE Slowa set dostepny = 1",
    L"UPDATE Multimedia set dostepny = 1",
    L"UPDATE Grupy set dostepny = 1",
    L"UPDATE DatabaseInfo SET dbVer = 3",
};
const std::vector<UnicodeString> kStep4 = {
    L"update TypyMultimediow set dostepny = 0 where idTypu = 12;",
    L"UPDATE DatabaseInfo SET dbVer = 5",
};
// Step 5: the table with its foreign key in one statement, since SQLite
// cannot add a constraint to an existing table.
std::vector<UnicodeString> Step5() {
  return {db::CreateExtraTaskResourcesStatement(), L"UPDATE DatabaseInfo SET dbVer = 6"};
}

UnicodeString Refusal(int32_t from) {
  std::wstring have = std::to_wstring(from), want = std::to_wstring(from + 1);
  return L"Posiadasz wersję bazy " + have + L", wymagana jest wersja " + want +
         L".\r\nBrak możliwości automatycznej konwersji do wersji " + want + L".";
}

void ShowError(const UnicodeString& text) { platform::ShowPlainMessage(L"Rivo", text, platform::kMbOk | platform::kMbIconError); }

// Date and time of the backup name: where the formats put their separators
// the name has "_" in the date and "-" in the time.
UnicodeString BackupStamp() {
  platform::DateTimeParts p = platform::DecodeDateTime(platform::Now());
  wchar_t buf[48];
  std::swprintf(buf, 48, L"%04d_%02d_%02d.%02d-%02d-%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
  return buf;
}

// A byte copy that never replaces an existing file. It is written under a
// temporary name and synced before it takes its own, so a copy that a kill
// or a full disk cut short never looks complete.
bool CopyExclusive(const fs::path& from, const fs::path& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  bool ok = true;
  try {
    platform::TReplacementFile copy(to, 0600);
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(in, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      copy.Write(buf, static_cast<size_t>(n));
    }
    if (ok) copy.Commit(false);
  } catch (const Exception&) {
    ok = false;
  }
  ::close(in);
  return ok;
}

db::TFreeSpaceQuery& BackupFreeSpace() {
  static db::TFreeSpaceQuery query;
  return query;
}

// Whether the folder has room for a copy of the file; when it has not, the
// user is told where and how much is missing. A room that cannot be read
// lets the copy try.
bool RoomForBackup(const fs::path& folder, const fs::path& data) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(data, ec);
  const db::TFreeSpaceQuery& query = BackupFreeSpace();
  const std::optional<uint64_t> free = query ? query(folder) : FreeSpace(folder);
  if (ec || !free || *free >= size) return true;
  ShowError(L"Nie można zrobić kopii zapasowej bazy danych przed uaktualnieniem jej struktury.\n" +
            NotEnoughSpaceText(platform::PathToWide(platform::DriveOf(folder)), *free, size));
  return false;
}

void RunGroup(CDatabase& database, const std::vector<UnicodeString>& statements) {
  std::unique_ptr<TADOCommand> command = database.NewCommand();
  for (const UnicodeString& sql : statements) {
    command->SetCommandText(sql);
    command->Prepared = true;
    command->Execute();
  }
}

int32_t Upgrade(CDBF& dbf, int32_t code, int32_t version) {
  CDatabase& database = *dbf.Database();

  std::error_code ec;
  fs::path folder = platform::ResolvePath(fs::current_path(), L"Data\\backupDb");
  if (!fs::is_directory(folder, ec)) {
    // The copies hold the whole database: a folder of the user's own.
    if (!fs::is_directory(folder.parent_path(), ec)) platform::CreateFolder(folder.parent_path());
    platform::CreateFolder(folder, 0700);
    if (!fs::is_directory(folder, ec)) return -1;
  }
  UnicodeString dataName = database.FileName();
  if (!dataName.empty() && dataName[0] == L'\\') dataName.erase(0, 1);
  fs::path backup = platform::ResolveFileName(database.StartFolder() + L"\\Data\\backupDb\\" + dataName + L"." + BackupStamp());
  // The partial copy of a try that was killed would take the room this one
  // needs, at every start, on a nearly full disk.
  platform::RemoveStaleTemporaries(folder);
  const fs::path data = platform::ResolveFileName(database.StartFolder() + database.FileName());
  if (!RoomForBackup(folder, data) || !CopyExclusive(data, backup)) return -2;

  if (!dbf.IsConnected()) database.Open();
  // Each refusal rolls back before it is shown, so no box stands over an
  // open transaction.
  db::TSharedTransaction transaction(dbf);

  switch (code) {
    case -1:
      try {
        RunGroup(database, {kCreateDatabaseInfo});
      } catch (const Exception& e) {
        transaction.Rollback();
        ShowError(e.Message());
        return -3;
      }
      [[fallthrough]];
    case -2:
      try {
        int32_t first = 1;
        std::unique_ptr<TADODataSet> rows = db::Rows::Query(kFirstStructureVersion).Open(database);
        if (!rows->Eof()) first = rows->FieldByName(L"dbVer").AsInteger();
        rows.reset();
        UnicodeString app;
        for (wchar_t c : dbf.ApplicationCode()) app += c == L'\'' ? UnicodeString(L"''") : UnicodeString(1, c);
        RunGroup(database, {L"insert into DatabaseInfo (app,ver,dbVer) values('" + app + L"'," +
                            std::to_wstring(dbf.ProgramVersion()) + L"," + std::to_wstring(first) + L")"});
      } catch (const Exception& e) {
        transaction.Rollback();
        ShowError(e.Message());
        return -4;
      }
      if (version == 0) version = 1;
      break;
    case 0:
      break;
    default:
      transaction.Commit();
      return 0;
  }

  try {
    for (bool more = true; more;) {
      switch (version) {
        case 1: RunGroup(database, kStep1); version = 2; break;
        case 2: RunGroup(database, kStep2); version = 3; break;
        case 4: RunGroup(database, kStep4); version = 5; break;
        case 5: RunGroup(database, Step5()); version = 6; break;
        case 3:
        case 6:
        case 7:
        case 8:
        case 9:
          transaction.Rollback();
          ShowError(Refusal(version));
          return -5;
        default: more = false; break;  // 0, 10 and above: nothing to convert
      }
    }
  } catch (const Exception& e) {
    transaction.Rollback();
    ShowError(e.Message());
    return -5;
  }
  transaction.Commit();
  return 0;
}

void RestoreConnection(CDBF& dbf, bool wasOpen) {
  if (wasOpen && !dbf.IsConnected()) dbf.Database()->Open();
  if (!wasOpen && dbf.IsConnected()) dbf.Database()->Close();
}

}  // namespace

void db::SetBackupFreeSpaceQuery(TFreeSpaceQuery query) { BackupFreeSpace() = std::move(query); }

int32_t UpgradeDatabase(void* database, int32_t code, int32_t structureVersion) {
  CDBF& dbf = *static_cast<CDBF*>(database);
  bool wasOpen = dbf.IsConnected();
  if (wasOpen) dbf.Database()->Close();
  int32_t result;
  try {
    result = Upgrade(dbf, code, structureVersion);
  } catch (...) {
    try {
      RestoreConnection(dbf, wasOpen);
    } catch (...) {
      // The first error is the one to report.
    }
    throw;
  }
  RestoreConnection(dbf, wasOpen);
  return result;
}
