// The start-up's database open: the structure check, a half-made
// installation, a wrong password.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "app/shell/StartupDatabase.h"
#include "app/shell/VersionInfo.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/db/DatabaseSettings.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"

namespace {

namespace fs = std::filesystem;
using rivo::test::DatabaseFixture;

const std::string kProgramVersion = std::to_string(TVersionInfo().GetVersionNumber(4));

TEST(StartupDatabase, UsableStructureOpensWithTheProgramsVersion) {
  DatabaseFixture fixture;
  fixture.ExecFile("update DatabaseInfo set ver = " + kProgramVersion);
  ASSERT_TRUE(db::WriteDatabasePassword(rivo::test::kTestPassword));
  rivo::test::MessageRecorder recorder;
  std::unique_ptr<CDBFExtended> database;
  EXPECT_EQ(shell::OpenDatabaseAtStartup(database), 0);
  ASSERT_NE(database, nullptr);
  EXPECT_TRUE(database->IsConnected());
  EXPECT_EQ(std::to_string(database->ProgramVersion()), kProgramVersion);
  EXPECT_TRUE(recorder.Messages().empty());
}

TEST(StartupDatabase, UnusableStructureIsRefusedWithTheMessage) {
  DatabaseFixture fixture;
  fixture.ExecFile("update DatabaseInfo set ver = " + kProgramVersion + ", dbVer = 3");
  ASSERT_TRUE(db::WriteDatabasePassword(rivo::test::kTestPassword));
  rivo::test::MessageRecorder recorder;
  std::unique_ptr<CDBFExtended> database;
  EXPECT_EQ(shell::OpenDatabaseAtStartup(database), -1);
  EXPECT_NE(database, nullptr);  // kept, as the process keeps it
  ASSERT_FALSE(recorder.Messages().empty());
  EXPECT_EQ(recorder.Messages().back().caption, L"Rivo");
  EXPECT_EQ(recorder.Messages().back().text, L"Struktura bazy danych nie jest prawidłowa i nie można jej uaktualnić.");
}

// A killed init's folder: the program says what it is and how to finish
// it, and opens nothing.
TEST(StartupDatabase, AHalfMadeInstallationIsNamedWithHowToFinishIt) {
  DatabaseFixture fixture;
  fixture.ExecFile("update DatabaseInfo set ver = " + kProgramVersion);
  ASSERT_TRUE(db::WriteDatabasePassword(rivo::test::kTestPassword));
  std::ofstream(fixture.Folder() / "rivo.niekompletna");
  rivo::test::MessageRecorder recorder;
  std::unique_ptr<CDBFExtended> database;
  EXPECT_EQ(shell::OpenDatabaseAtStartup(database), -1);
  EXPECT_EQ(database, nullptr);
  ASSERT_EQ(recorder.Messages().size(), 1u);
  const std::wstring text = recorder.Messages().back().text;
  EXPECT_NE(text.find(L"jest niedokończona instalacja"), std::wstring::npos) << platform::WideToUtf8(text);
  EXPECT_NE(text.find(L"rivo-admin init " + platform::PathToWide(fs::current_path())), std::wstring::npos);
}

// Each file of the folder and its bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The message the start-up's open raises, or "".
std::wstring OpenMessage(std::unique_ptr<CDBFExtended>& database, const std::function<void()>& besideCheck) {
  try {
    shell::OpenDatabaseAtStartup(database, besideCheck);
  } catch (const Exception& e) {
    return e.Message();
  }
  return L"";
}

// The work beside the password's check runs before the database is made,
// once; the open follows it when the password is right.
TEST(StartupDatabase, TheWorkBesideThePasswordCheckRunsBeforeTheDatabaseIsMade) {
  DatabaseFixture fixture;
  fixture.ExecFile("update DatabaseInfo set ver = " + kProgramVersion);
  ASSERT_TRUE(db::WriteDatabasePassword(rivo::test::kTestPassword));
  std::unique_ptr<CDBFExtended> database;
  int ran = 0;
  EXPECT_EQ(OpenMessage(database,
                        [&] {
                          ++ran;
                          EXPECT_EQ(database, nullptr);
                        }),
            L"");
  EXPECT_EQ(ran, 1);
  ASSERT_NE(database, nullptr);
  EXPECT_TRUE(database->IsConnected());
}

// A wrong password checked beside that work ends the start with the same
// message as one checked at the open, and leaves the database's folder as
// it was: nothing was read from or written to it.
TEST(StartupDatabase, AWrongPasswordCheckedBesideTheStartIsRefusedAsAtTheOpenAndTouchesNothing) {
  DatabaseFixture fixture;
  ASSERT_TRUE(db::WriteDatabasePassword(L"inne haslo"));
  const std::map<std::string, std::string> before = FolderFiles(fixture.Folder());
  std::unique_ptr<CDBFExtended> database;
  int ran = 0;
  EXPECT_EQ(OpenMessage(database, [&] { ++ran; }),
            L"Nie można otworzyć bazy danych: nieznany użytkownik lub nieprawidłowe hasło.");
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(database, nullptr);
  EXPECT_EQ(FolderFiles(fixture.Folder()), before);
  EXPECT_EQ(OpenMessage(database, {}), L"Nie można otworzyć bazy danych: nieznany użytkownik lub nieprawidłowe hasło.");
}

TEST(StartupDatabase, WrongPasswordRaisesOutOfTheOpen) {
  DatabaseFixture fixture;
  ASSERT_TRUE(db::WriteDatabasePassword(L"inne haslo"));
  std::unique_ptr<CDBFExtended> database;
  EXPECT_THROW(shell::OpenDatabaseAtStartup(database), Exception);
}

// A settings file without the password: the start names the file, says
// why it holds none and what to do, whatever is wrong with it.
TEST(StartupDatabase, ASettingsFileWithoutThePasswordIsNamedWithItsCause) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> make;
    const wchar_t* cause;
  };
  const Case cases[] = {
      {"4 KB of random bytes",
       [](const fs::path& file) {
         std::mt19937 random(73);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         std::ofstream(file, std::ios::binary) << bytes;
       },
       L" nie zawiera ustawień programu: jest uszkodzony albo nie jest plikiem ustawień."},
      {"empty", [](const fs::path& file) { std::ofstream{file}; }, L"\" jest pusty."},
      {"missing", [](const fs::path&) {}, L"\" nie istnieje."},
      {"unreadable", [](const fs::path& file) { fs::create_directory(file); }, L"Nie można odczytać pliku ustawień \""},
      {"no password",
       [](const fs::path& file) {
         std::ofstream(file) << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\Rivo.Zenara]\n\"AppPath\"=\"/opt/rivo\"\n";
       },
       L"\" nie zawiera hasła."},
  };
  const std::string previous = std::getenv("RIVO_REGISTRY");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DatabaseFixture fixture;
    const fs::path file = fixture.Folder() / "ustawienia.ini";
    c.make(file);
    setenv("RIVO_REGISTRY", file.c_str(), 1);
    std::unique_ptr<CDBFExtended> database;
    std::wstring text;
    try {
      shell::OpenDatabaseAtStartup(database);
    } catch (const Exception& e) {
      text = e.Message();
    }
    setenv("RIVO_REGISTRY", previous.c_str(), 1);
    EXPECT_EQ(database, nullptr);
    EXPECT_TRUE(text.starts_with(L"Brak hasła bazy danych w ustawieniach instalacji. ")) << platform::WideToUtf8(text);
    EXPECT_NE(text.find(L"\"" + platform::PathToWide(file) + L"\""), std::wstring::npos) << platform::WideToUtf8(text);
    EXPECT_NE(text.find(c.cause), std::wstring::npos) << platform::WideToUtf8(text);
    EXPECT_TRUE(text.ends_with(L"Przywróć ten plik z kopii zapasowej albo utwórz nową instalację poleceniem rivo-admin "
                               L"init."))
        << platform::WideToUtf8(text);
  }
}

}  // namespace
