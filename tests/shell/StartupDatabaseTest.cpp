// The start-up's database open: the structure check, a half-made
// installation, a wrong password.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(StartupDatabase, WrongPasswordRaisesOutOfTheOpen) {
  DatabaseFixture fixture;
  ASSERT_TRUE(db::WriteDatabasePassword(L"inne haslo"));
  std::unique_ptr<CDBFExtended> database;
  EXPECT_THROW(shell::OpenDatabaseAtStartup(database), Exception);
}

}  // namespace
