// rivo-admin run as a program: init and its check, never replacing an
// installation, linking the built modules, refusing damaged databases and
// unknown options.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/db/SystemUtilities.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using Outcome = rivo::test::CommandOutcome;
using rivo::test::ReadWholeFile;
using rivo::test::RunAdmin;
using rivo::test::ShellQuote;

std::string Password() {
  UnicodeString password;
  EXPECT_TRUE(db::ReadDatabasePassword(password));
  return platform::WideToUtf8(password);
}

// One settings store serves the whole test program, and an init refuses a
// store that names an installation gone with an earlier test's folder:
// each test starts with none.
class RivoAdmin : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ec;
    fs::remove(platform::RegistryFile(), ec);
  }
};

TEST_F(RivoAdmin, InitMakesAnInstallationThatTheCheckAccepts) {
  rivo::test::TempDir dir;
  fs::path home = dir.Path() / "Rivo";
  Outcome init = RunAdmin("init --no-skin " + ShellQuote(home));
  ASSERT_EQ(init.status, 0) << init.output;
  for (const char* f : {"rivo.od", "rivo.ow", "data/obr", "data/lek", "data/sce", "data/sh"})
    EXPECT_TRUE(fs::exists(home / f)) << f;
  // The project's help page, byte for byte.
  const char* source = std::getenv("RIVO_TEST_SOURCE");
  ASSERT_TRUE(source);
  const std::string page = ReadWholeFile(home / "Help" / "help.html");
  EXPECT_FALSE(page.empty());
  EXPECT_EQ(page, ReadWholeFile(fs::path(source) / "Help" / "help.html"));
  AnsiString appPath;
  EXPECT_TRUE(RegistryReadString(HKEY_LOCAL_MACHINE, db::kProductKey, db::kAppPathValue, appPath));
  EXPECT_EQ(fs::path(appPath), fs::canonical(home));

  Outcome check = RunAdmin("check " + ShellQuote(home));
  EXPECT_EQ(check.status, 0) << check.output;

  // The password is in the settings file and in no file of the installation.
  const std::string password = Password();
  ASSERT_EQ(password.size(), 24u);
  EXPECT_NE(ReadWholeFile(platform::RegistryFile()).find(password), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(platform::RegistryFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Linked plug-in modules are the build's own files, not the installation's.
  for (const auto& e : fs::recursive_directory_iterator(home)) {
    if (e.is_regular_file() && !e.is_symlink()) {
      EXPECT_EQ(ReadWholeFile(e.path()).find(password), std::string::npos) << e.path();
    }
  }
  EXPECT_EQ(init.output.find(password), std::string::npos);
  EXPECT_EQ(check.output.find(password), std::string::npos);
}

TEST_F(RivoAdmin, InitNeverReplacesAnInstallation) {
  rivo::test::TempDir dir;
  ASSERT_EQ(RunAdmin("init --no-skin " + ShellQuote(dir.Path() / "a")).status, 0);
  const std::string password = Password();
  const std::string data = ReadWholeFile(dir.Path() / "a" / "rivo.od");

  Outcome again = RunAdmin("init --no-skin " + ShellQuote(dir.Path() / "a"));
  EXPECT_NE(again.status, 0);
  EXPECT_NE(again.output.find("jest już instalacja"), std::string::npos) << again.output;
  Outcome other = RunAdmin("init --no-skin " + ShellQuote(dir.Path() / "b"));
  EXPECT_NE(other.status, 0);
  EXPECT_NE(other.output.find("inną instalację"), std::string::npos) << other.output;
  EXPECT_FALSE(fs::exists(dir.Path() / "b"));  // nothing half-written
  EXPECT_EQ(Password(), password);
  EXPECT_EQ(ReadWholeFile(dir.Path() / "a" / "rivo.od"), data);
  EXPECT_EQ(RunAdmin("check " + ShellQuote(dir.Path() / "a")).status, 0);
}

// The modules built beside rivo-admin (its "Plugins") are linked one by one
// into the installation's own "Plugins": each file the host would load, and
// nothing else. What is put into the installation's folder later stays out
// of the build's.
TEST_F(RivoAdmin, InitLinksEveryBuiltModuleIntoTheInstallationsOwnPlugins) {
  rivo::test::TempDir dir;
  const fs::path built = dir.Path() / "bin" / "Plugins";
  fs::create_directories(built / "folder.so");
  fs::copy_file(RIVO_ADMIN_PROGRAM, dir.Path() / "bin" / "rivo-admin");
  fs::permissions(dir.Path() / "bin" / "rivo-admin", fs::perms::owner_all);
  for (const char* name : {"A.so", "b.SO", ".hidden.so", "notes.txt"}) std::ofstream(built / name) << name;
  const fs::path home = dir.Path() / "Rivo";
  const Outcome init = rivo::test::RunCommand(ShellQuote(dir.Path() / "bin" / "rivo-admin") + " init --no-skin " +
                                              ShellQuote(home));
  ASSERT_EQ(init.status, 0) << init.output;

  std::vector<std::string> linked;
  for (const auto& entry : fs::directory_iterator(home / "Plugins")) {
    linked.push_back(entry.path().filename().string());
    EXPECT_TRUE(fs::is_symlink(entry.symlink_status())) << entry.path();
    EXPECT_TRUE(fs::equivalent(entry.path(), built / entry.path().filename())) << entry.path();
  }
  std::sort(linked.begin(), linked.end());
  EXPECT_EQ(linked, (std::vector<std::string>{"A.so", "b.SO"}));
  std::ofstream(home / "Plugins" / "fixture.so") << "fixture";
  EXPECT_FALSE(fs::exists(built / "fixture.so"));
}

// An installation made before some modules were built (or before it had a
// "Plugins" folder at all) gains them with `plugins`; a module file put
// there stays, and a folder without an installation is refused untouched.
TEST_F(RivoAdmin, PluginsLinksTheBuiltModulesIntoAnOlderInstallation) {
  rivo::test::TempDir dir;
  const fs::path bin = dir.Path() / "bin";
  fs::create_directories(bin / "Plugins");
  fs::copy_file(RIVO_ADMIN_PROGRAM, bin / "rivo-admin");
  fs::permissions(bin / "rivo-admin", fs::perms::owner_all);
  const std::string admin = ShellQuote(bin / "rivo-admin");
  const fs::path home = dir.Path() / "Rivo";
  ASSERT_EQ(rivo::test::RunCommand(admin + " init --no-skin " + ShellQuote(home)).status, 0);
  fs::remove_all(home / "Plugins");  // as an installation of an older build left it

  for (const char* name : {"ExerciseDrill.so", "ExerciseDrillTest.so"}) std::ofstream(bin / "Plugins" / name) << name;
  Outcome added = rivo::test::RunCommand(admin + " plugins " + ShellQuote(home));
  ASSERT_EQ(added.status, 0) << added.output;
  for (const char* name : {"ExerciseDrill.so", "ExerciseDrillTest.so"}) {
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(home / "Plugins" / name))) << name;
    EXPECT_TRUE(fs::equivalent(home / "Plugins" / name, bin / "Plugins" / name)) << name;
  }

  // Run again with one more module and a file of the therapist's own there.
  std::ofstream(bin / "Plugins" / "CaptionDrill.so") << "caption";
  fs::remove(home / "Plugins" / "ExerciseDrill.so");
  std::ofstream(home / "Plugins" / "ExerciseDrill.so") << "own copy";
  ASSERT_EQ(rivo::test::RunCommand(admin + " plugins " + ShellQuote(home)).status, 0);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(home / "Plugins" / "CaptionDrill.so")));
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(home / "Plugins" / "ExerciseDrill.so")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(home / "Plugins" / "ExerciseDrillTest.so")));

  const fs::path empty = dir.Path() / "pusty";
  fs::create_directories(empty);
  Outcome refused = rivo::test::RunCommand(admin + " plugins " + ShellQuote(empty));
  EXPECT_NE(refused.status, 0);
  EXPECT_NE(refused.output.find("nie ma instalacji"), std::string::npos) << refused.output;
  EXPECT_FALSE(fs::exists(empty / "Plugins"));
}

TEST_F(RivoAdmin, CheckRefusesWhatCannotBeOpened) {
  rivo::test::TempDir dir;
  fs::path home = dir.Path() / "Rivo";
  ASSERT_EQ(RunAdmin("init --no-skin " + ShellQuote(home)).status, 0);

  Outcome missing = RunAdmin("check " + ShellQuote(dir.Path() / "brak"));
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.output.find("nie istnieje"), std::string::npos) << missing.output;

  {
    // This process holds the database as the program does: a second user is
    // told it is in use.
    rivo::test::InstallationDatabase holder(home);
    Outcome busy = RunAdmin("check " + ShellQuote(home));
    EXPECT_NE(busy.status, 0);
    EXPECT_NE(busy.output.find("w użyciu"), std::string::npos) << busy.output;
  }

  const std::string good = Password();
  ASSERT_TRUE(db::WriteDatabasePassword(L"zle-haslo-123"));
  Outcome wrong = RunAdmin("check " + ShellQuote(home));
  EXPECT_NE(wrong.status, 0);
  EXPECT_NE(wrong.output.find("nieprawidłowe hasło"), std::string::npos) << wrong.output;
  EXPECT_EQ(wrong.output.find("zle-haslo-123"), std::string::npos);
  ASSERT_TRUE(db::WriteDatabasePassword(platform::Utf8ToWide(good)));

  {
    std::ofstream damage(home / "rivo.od", std::ios::binary | std::ios::trunc);
    damage << std::string(8192, 'x');
  }
  Outcome damaged = RunAdmin("check " + ShellQuote(home));
  EXPECT_NE(damaged.status, 0);
  EXPECT_NE(damaged.output.find("uszkodzony"), std::string::npos) << damaged.output;
}

}  // namespace

// A page in the middle of the file overwritten: the check reads every page,
// not only those the structure check needs, and names the file in Polish.
TEST_F(RivoAdmin, CheckRefusesADatabaseWithADamagedPage) {
  rivo::test::TempDir dir;
  fs::path home = dir.Path() / "Rivo";
  ASSERT_EQ(RunAdmin("init --no-skin " + ShellQuote(home)).status, 0);
  const fs::path file = home / "rivo.od";
  std::string bytes = ReadWholeFile(file);
  ASSERT_GE(bytes.size(), 100u);
  const size_t pageSize = (static_cast<size_t>(static_cast<unsigned char>(bytes[16])) << 8) |
                          static_cast<unsigned char>(bytes[17]);
  const size_t pages = bytes.size() / pageSize;
  ASSERT_GE(pages, 4u);
  const size_t damaged = (pages - 1) * pageSize;  // the last page
  for (size_t i = 0; i < pageSize; ++i) bytes[damaged + i] = static_cast<char>(0xA5);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  Outcome check = RunAdmin("check " + ShellQuote(home));
  EXPECT_NE(check.status, 0) << check.output;
  EXPECT_NE(check.output.find("uszkodzony"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find(file.filename().string()), std::string::npos) << check.output;
  EXPECT_EQ(check.output.find("malformed"), std::string::npos) << check.output;
  // and where the copies from before each upgrade are
  EXPECT_NE(check.output.find(platform::ResolvePath(fs::canonical(home), L"Data\\backupDb").string()),
            std::string::npos)
      << check.output;
}

TEST_F(RivoAdmin, AnUnknownOptionIsNeverTakenForAFolder) {
  rivo::test::TempDir dir;
  const fs::path before = fs::current_path();
  fs::current_path(dir.Path());
  for (const char* arguments : {"init --help", "init --no-skn x", "skin --help", "demo --smal x"}) {
    Outcome o = RunAdmin(arguments);
    EXPECT_NE(o.status, 0) << arguments;
    EXPECT_NE(o.output.find("Nieznana opcja"), std::string::npos) << o.output;
  }
  EXPECT_TRUE(fs::is_empty(dir.Path()));
  fs::current_path(before);
}
