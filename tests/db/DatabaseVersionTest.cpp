// The database version check at start-up for every state of DatabaseInfo, and
// the upgrade's backup when its name is taken or its folder cannot be made.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/DateTime.h"
#include "shared/db/DatabaseUpgrade.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"

namespace fs = std::filesystem;

namespace {

using rivo::test::DatabaseFixture;
using Table = std::vector<std::vector<std::string>>;

// Runs CheckDatabaseVersion with UpgradeDatabase on real database files and checks what is left
// behind: the result, the messages shown, the DatabaseInfo rows, the schema and the backup. The
// main test walks a table of starting states, and the later ones block the backup through a taken
// name, a lack of room or a folder that cannot be made. The three version texts are derived from
// the fixture's program version, so the cases follow it when it changes. The message recorder is
// set up before the check runs, because the messages are part of the outcome.
const std::string P = std::to_string(rivo::test::kTestProgramVersion);
const std::string Older = std::to_string(rivo::test::kTestProgramVersion - 1);
const std::string Newer = std::to_string(rivo::test::kTestProgramVersion + 1);

// The tables an old database of structure 1 or 2 has, and what the
// conversion steps 1 to 5 touch.
const char kOldStructure[] =
    "create table SF_Testy (idTestu INTEGER); create table SF_WynikiTestow (idWyniku INTEGER);"
    "create table SF_Pary (idPary INTEGER); insert into SF_Pary values (27);"
    "create table Slowa (idSlowa INTEGER); create table Multimedia (idMultimedia INTEGER);"
    "create table Grupy (idGrupy INTEGER); create table TypyMultimediow (idTypu INTEGER, dostepny INTEGER);"
    "insert into TypyMultimediow values (12, 1);"
    "create table ZadaniePacjenta (idZadaniaPacjenta INTEGER PRIMARY KEY);";

UnicodeString Refusal(int from) {
  // A conversion goes up one structure at a time, so Refusal(3) names 3 as the present and 4 as
  // the wanted version.
  std::wstring a = std::to_wstring(from), b = std::to_wstring(from + 1);
  return L"Posiadasz wersję bazy " + a + L", wymagana jest wersja " + b +
         L".\r\nBrak możliwości automatycznej konwersji do wersji " + b + L".";
}

bool HasBackup(const DatabaseFixture& f) {
  // With an error code the loop simply finds nothing when the backup folder was never made,
  // instead of throwing.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(f.Folder() / "Data" / "backupDb", ec)) {
    // A backup counts when its name has the right beginning and its size equals that of the data
    // file, so a partial copy does not pass.
    if (e.path().filename().string().rfind("rivo.od.", 0) == 0 && fs::file_size(e.path()) == fs::file_size(f.DataFile()))
      return true;
  }
  return false;
}

struct Case {
  const char* what;
  bool oldStructure;
  std::string setup;  // run on the data file before the check
  int32_t result;
  std::vector<UnicodeString> messages;
  bool backup;
  Table finalInfo;  // empty with noTable: the table is missing
  bool noTable = false;
};

TEST(CheckDatabaseVersion, NetEffectOfEveryStateOfDatabaseInfo) {
  // A refusal names the step that stopped, not the starting state: structure 1 fails at 3 and
  // structure 4 at 6, yet DatabaseInfo still shows 1 and 4. An older program version gets a new
  // row added beside its own. Structures 0 and 11 succeed and change no row, but a backup is made.
  // A newer program's row is refused before any backup.
  const Case cases[] = {
      {"current row with structure 10", false, "", 0, {}, false, {{"RIVOX", P, "10"}}},
      {"current row with structure 0", false, "update DatabaseInfo set dbVer = 0", 0, {}, true, {{"RIVOX", P, "0"}}},
      {"current row with structure 11", false, "update DatabaseInfo set dbVer = 11", 0, {}, true,
       {{"RIVOX", P, "11"}}},
      {"current row with structure 1", true,
       "create table DatabaseInfo (app CHAR(6),ver int, dbVer int); insert into DatabaseInfo values ('RIVOX'," + P +
           ",1)",
       -1, {Refusal(3), L"UD: -5"}, true, {{"RIVOX", P, "1"}}},
      {"current row with structure 3", false, "update DatabaseInfo set dbVer = 3", -1, {Refusal(3), L"UD: -5"},
       true, {{"RIVOX", P, "3"}}},
      {"current row with structure 4", false,
       "drop table DodatkoweZasobyZadania; update DatabaseInfo set dbVer = 4", -1, {Refusal(6), L"UD: -5"}, true,
       {{"RIVOX", P, "4"}}},
      {"current row with structure 8", false, "update DatabaseInfo set dbVer = 8", -1, {Refusal(8), L"UD: -5"},
       true, {{"RIVOX", P, "8"}}},
      {"older version with structure 10", false, "update DatabaseInfo set ver = " + Older, 0, {}, true,
       {{"RIVOX", Older, "10"}, {"RIVOX", P, "10"}}},
      {"only another application's row", false, "update DatabaseInfo set app = 'XX', ver = 1", 0, {}, true,
       {{"XX", "1", "10"}, {"RIVOX", P, "10"}}},
      {"older version with structure 9", false, "update DatabaseInfo set ver = " + Older + ", dbVer = 9", -1,
       {Refusal(9), L"UD: -5"}, true, {{"RIVOX", Older, "9"}}},
      {"a newer program's row", false, "update DatabaseInfo set ver = " + Newer, -1, {L"CK: -5"}, false,
       {{"RIVOX", Newer, "10"}}},
      {"empty table", false, "delete from DatabaseInfo", 0, {}, false, {}},
      {"no table", true, "", -1, {Refusal(3), L"UD: -5"}, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DatabaseFixture fixture(c.oldStructure ? DatabaseFixture::Contents::kEmptyFile
                                           : DatabaseFixture::Contents::kVersion10);
    // The old tables come first, because the setup of a case may add DatabaseInfo to them.
    if (c.oldStructure) fixture.ExecFile(kOldStructure);
    if (!c.setup.empty()) fixture.ExecFile(c.setup);
    // The schema as it was before the check, with the setup already applied, to compare with after
    // a failure.
    const Table before = fixture.QueryFile("select sql from sqlite_master order by name");
    rivo::test::MessageRecorder messages;
    {
      // The connection lives in this inner block and is closed before the file is queried from
      // outside.
      auto dbf = fixture.Open();
      EXPECT_EQ(dbf->CheckDatabaseVersion(UpgradeDatabase, dbf.get()), c.result);
      EXPECT_TRUE(dbf->IsConnected());
      // A refused upgrade must not leave its transaction open on a connection that stays in use.
      EXPECT_FALSE(dbf->InTransaction());
    }
    EXPECT_EQ(messages.Texts(), c.messages);
    EXPECT_EQ(HasBackup(fixture), c.backup);
    if (c.result < 0) {
      // Steps that ran before the refusal must be undone, tables included, and not just the
      // version number.
      EXPECT_EQ(fixture.QueryFile("select sql from sqlite_master order by name"), before);
    }
    // Asks the catalogue first, as a select from a missing DatabaseInfo would be an error itself.
    Table tables = fixture.QueryFile("select name from sqlite_master where name = 'DatabaseInfo'");
    EXPECT_EQ(tables.empty(), c.noTable);
    if (!c.noTable) {
      EXPECT_EQ(fixture.QueryFile("select * from DatabaseInfo order by rowid"), c.finalInfo);
    }
  }
}

TEST(CheckDatabaseVersion, AnEmptyApplicationCodeIsAcceptedUnread) {
  DatabaseFixture fixture;
  CDBFExtended dbf(L"application", rivo::test::kTestPassword, true, L"", 1);
  rivo::test::MessageRecorder messages;
  // The result 1 sets this case apart from the 0 of a completed check and the -1 of a failed one.
  EXPECT_EQ(dbf.CheckDatabaseVersion(UpgradeDatabase, &dbf), 1);
  EXPECT_TRUE(messages.Texts().empty());
}

TEST(UpgradeDatabase, ABackupNameTakenAlreadyGivesMinusTwo) {
  DatabaseFixture fixture;
  fixture.ExecFile("update DatabaseInfo set dbVer = 0");
  fs::create_directories(fixture.Folder() / "Data" / "backupDb");
  // Every name the next seconds can give is taken.
  TDateTime now = platform::Now();
  // Backup names are exact to the second, and s / 86400.0 is s seconds in days. Five names in a
  // row are taken because the clock may move on before the backup starts.
  for (int s = 0; s < 5; ++s) {
    platform::DateTimeParts p = platform::DecodeDateTime(now + s / 86400.0);
    char name[64];
    std::snprintf(name, sizeof name, "rivo.od.%04d_%02d_%02d.%02d-%02d-%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    std::FILE* f = std::fopen((fixture.Folder() / "Data" / "backupDb" / name).c_str(), "w");
    // Five bytes, which the size check at the end uses to notice an overwritten file.
    std::fputs("taken", f);
    std::fclose(f);
  }
  rivo::test::MessageRecorder messages;
  auto dbf = fixture.Open();
  EXPECT_EQ(dbf->CheckDatabaseVersion(UpgradeDatabase, dbf.get()), -1);
  EXPECT_EQ(messages.Texts(), std::vector<UnicodeString>{L"UD: -2"});
  EXPECT_TRUE(dbf->IsConnected());
  for (const auto& e : fs::directory_iterator(fixture.Folder() / "Data" / "backupDb"))
    EXPECT_EQ(fs::file_size(e.path()), 5u) << "an existing file was overwritten";
}

// A start killed while it copied the database left a partial copy; on a
// nearly full disk it takes the room of every later copy. The next backup
// clears it first, and one that has no room says where and how much.
TEST(UpgradeDatabase, AKilledBackupsPartialGoesAndNoRoomIsSaid) {
  DatabaseFixture fixture;
  fixture.ExecFile("update DatabaseInfo set dbVer = 0");
  const fs::path folder = fixture.Folder() / "Data" / "backupDb";
  fs::create_directories(folder);
  // The child ends at once and is waited for, which yields a process number that belongs to no
  // running process. The partial's name carries that number.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const fs::path partial = folder / (".rivo-" + std::to_string(gone) + "-abcdef");
  std::ofstream(partial, std::ios::binary) << std::string(1 << 16, 'x');
  // The query below holds this by reference, so later assignments change the reported room without
  // setting it again.
  uint64_t room = 0;
  db::SetBackupFreeSpaceQuery([&room, &partial](const fs::path&) {
    // The partial still there would take its size from the room.
    return std::optional<uint64_t>(fs::exists(partial) ? room / 2 : room);
  });
  struct Reset {
    // Takes the query away however the test ends, a failed assertion included, since it refers to
    // local variables of this test.
    ~Reset() { db::SetBackupFreeSpaceQuery({}); }
  } reset;

  // Twice the file's size is enough for a copy; with the partial still there the query would
  // report half of it.
  room = fs::file_size(fixture.DataFile()) * 2;
  {
    rivo::test::MessageRecorder messages;
    auto dbf = fixture.Open();
    EXPECT_EQ(dbf->CheckDatabaseVersion(UpgradeDatabase, dbf.get()), 0);
    EXPECT_EQ(messages.Texts(), std::vector<UnicodeString>{});
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_TRUE(HasBackup(fixture));
  }
  // Empties the folder, so the checks at the end see just what the second attempt leaves.
  for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
  fixture.ExecFile("update DatabaseInfo set dbVer = 0");
  room = 1024 * 1024;
  // Read before the file grows, so the expected message below has to add the 3 MB itself.
  const uint64_t size = fs::file_size(fixture.DataFile());
  // The file is now larger than the 1 MB of reported room.
  std::ofstream(fixture.DataFile(), std::ios::binary | std::ios::app) << std::string(3 * 1024 * 1024, '\0');
  rivo::test::MessageRecorder messages;
  auto dbf = fixture.Open();
  EXPECT_EQ(dbf->CheckDatabaseVersion(UpgradeDatabase, dbf.get()), -1);
  const std::vector<UnicodeString> texts = messages.Texts();
  ASSERT_EQ(texts.size(), 2u);
  // Compares the beginning alone, because the path of the temporary folder follows it.
  EXPECT_EQ(texts[0].rfind(L"Nie można zrobić kopii zapasowej bazy danych przed uaktualnieniem jej struktury.\n"
                           L"Za mało miejsca na dysku \"",
                           0),
            0u)
      << platform::WideToUtf8(texts[0]);
  // The needed room is rounded up to whole megabytes: a file of 100 KB plus the 3 MB gives 4 MB,
  // not 3.
  EXPECT_NE(texts[0].find(L"\".\nDostępne miejsce wynosi 1 MB.\nWymagane jest " +
                          std::to_wstring((size + 3 * 1024 * 1024 + 1024 * 1024 - 1) / 1024 / 1024) + L" MB."),
            UnicodeString::npos)
      << platform::WideToUtf8(texts[0]);
  // Lack of room ends in the same code as a taken name; the text before it tells the two apart.
  EXPECT_EQ(texts[1], L"UD: -2");
  EXPECT_FALSE(HasBackup(fixture));
  // Nothing is left in the folder, not even the beginning of a copy.
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST(UpgradeDatabase, ABackupFolderThatCannotBeMadeGivesMinusOne) {
  DatabaseFixture fixture;
  fixture.ExecFile("update DatabaseInfo set dbVer = 0");
  // An ordinary file called Data stands where the folder should be, so backupDb cannot be created
  // beneath it.
  std::FILE* f = std::fopen((fixture.Folder() / "Data").c_str(), "w");
  std::fclose(f);
  rivo::test::MessageRecorder messages;
  auto dbf = fixture.Open();
  EXPECT_EQ(dbf->CheckDatabaseVersion(UpgradeDatabase, dbf.get()), -1);
  EXPECT_EQ(messages.Texts(), std::vector<UnicodeString>{L"UD: -1"});
  // The failure must leave the program with an open database.
  EXPECT_TRUE(dbf->IsConnected());
  // Called on a closed connection it leaves it closed.
  dbf->Database()->Close();
  EXPECT_EQ(UpgradeDatabase(dbf.get(), 0, 0), -1);
  EXPECT_FALSE(dbf->IsConnected());
}

}  // namespace
