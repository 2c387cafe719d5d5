// The developers' window: the selection's media copy with and without the
// folder structure, and the workgroup membership through the error handler.
#include "app/shell/DeveloperWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/shell/AppErrorHandler.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

struct Shown {
  UnicodeString caption, text;
};

class DeveloperWindowCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    previous = fs::current_path();
    fs::current_path(dir.Path());
    Write(dir.Path() / "data/obr/kot.bmp", std::string("BM\0\x01\xff", 5));
    Write(dir.Path() / "data/pic/kot.bmp", "inny kot");
    Write(dir.Path() / "data/zd/pies.wav", "RIFF pies");
    library.Type(1)->nazwa.SetString(L"obraz");
  }
  void TearDown() override { fs::current_path(previous); }
  // "Komunikat i z n" and the texts the window showed after "Kopiuj".
  std::vector<Shown> Copy(const UnicodeString& target, bool keepStructure) {
    std::vector<Shown> shown;
    shell::TDevel devel(nullptr, [&](const UnicodeString& c, const UnicodeString& t) { shown.push_back({c, t}); });
    devel.SetTargetFolder(target);
    devel.SetKeepStructure(keepStructure);
    devel.CopySelectedMedia();
    EXPECT_FALSE(devel.Visible());
    return shown;
  }
  rivo::test::TempDir dir;
  fs::path previous;
  rivo::test::MemoryLibrary library;
};

TEST_F(DeveloperWindowCopy, WithTheStructureFilesArriveUnderTheDataFoldersByteForByte) {
  CSlowoExtended* kot = library.Word(1);
  CSlowoExtended* pies = library.Word(2);
  library.Link(kot, library.Media(10, 1, L"kot.bmp"));
  CMultimediaExtended* virtualItem = library.Media(11, 1, L"wirtualny.bmp");
  virtualItem->virtual_.SetInteger(1);
  library.Link(kot, virtualItem);
  library.Link(kot, library.Media(12, 1, L"..\\kot.bmp"));
  library.Link(pies, library.Media(20, 2, L"pies.wav"));
  kot->AppendToSelection();
  pies->AppendToSelection();

  const std::vector<Shown> shown = Copy(L"cel\\", true);
  const fs::path target = dir.Path() / "cel";
  EXPECT_EQ(ReadAll(target / "data/obr/kot.bmp"), ReadAll(dir.Path() / "data/obr/kot.bmp"));
  EXPECT_EQ(ReadAll(target / "data/zd/pies.wav"), "RIFF pies");
  EXPECT_FALSE(fs::exists(target / "data/obr/wirtualny.bmp"));
  EXPECT_FALSE(fs::exists(target / "kot.bmp"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, L"Komunikat 1 z 1");
  EXPECT_EQ(shown[0].text, L"Brak zdefiniowanej ścieżki dla typu multimedia: obraz");
}

TEST_F(DeveloperWindowCopy, AFlatCopyNeverOverwritesAFileItWroteFromAnotherSource) {
  CSlowoExtended* kot = library.Word(1);
  library.Link(kot, library.Media(10, 1, L"kot.bmp"));
  library.Link(kot, library.Media(11, 11, L"kot.bmp"));
  library.Link(kot, library.Media(12, 1, L"brak.bmp"));
  kot->AppendToSelection();

  const std::vector<Shown> shown = Copy(L"plasko", false);
  EXPECT_EQ(ReadAll(dir.Path() / "plasko/kot.bmp"), ReadAll(dir.Path() / "data/obr/kot.bmp"));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, L"Komunikat 1 z 2");
  EXPECT_EQ(shown[0].text, L"Nie skopiowano multimedium: kot.bmp ( 11 ) ");
  EXPECT_EQ(shown[1].caption, L"Komunikat 2 z 2");
  EXPECT_EQ(shown[1].text, L"Nie skopiowano multimedium: brak.bmp ( 12 ) ");
}

class DeveloperWindowUser : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation = new rivo::test::TempDir;
    const rivo::test::CachedInstallation init = rivo::test::CachedAdminInstallation("init", "init");
    ASSERT_EQ(init.outcome.status, 0) << init.outcome.output;
    ASSERT_TRUE(rivo::test::CopyInstallation(init, installation->Path() / "Rivo"));
  }
  static void TearDownTestSuite() {
    delete installation;
    installation = nullptr;
  }
  void SetUp() override {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    shell::InstallAppExceptionHandler();
  }
  void TearDown() override { platform::SetLoopExceptionHook({}); }
  static fs::path Home() { return installation->Path() / "Rivo"; }
  // "Zmień hasło" clicked inside the message loop, as a button click runs.
  static void ClickAddUser(CDBF& dbf) {
    shell::TDevel devel(&dbf, {});
    platform::PostCall(0, {}, [&] { devel.OnAddUserClick(); });
    platform::ProcessMessages();
  }
  static rivo::test::TempDir* installation;
  rivo::test::MessageRecorder messages;
};
rivo::test::TempDir* DeveloperWindowUser::installation = nullptr;

TEST_F(DeveloperWindowUser, WithoutTheUserTheErrorReachesTheHandlerAndTheWorkgroupStays) {
  const std::string before = ReadAll(Home() / "rivo.ow");
  ASSERT_FALSE(before.empty());
  {
    rivo::test::InstallationDatabase dbf(Home());
    ClickAddUser(*dbf);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Messages()[0].text.find(L"application1"), UnicodeString::npos);
  }
  EXPECT_EQ(ReadAll(Home() / "rivo.ow"), before);
}

TEST_F(DeveloperWindowUser, WithTheUserAndGroupTheMembershipAppears) {
  rivo::test::InstallationDatabase dbf(Home());
  rivo::test::Exec(*dbf, L"insert into workgroup.users (name, hash) values ('application1', 'x')");
  rivo::test::Exec(*dbf, L"insert or ignore into workgroup.groups (name) values ('Administratorzy')");
  ClickAddUser(*dbf);
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_EQ(rivo::test::Query(*dbf, L"select grp from workgroup.members where user = 'application1'"),
            (std::vector<std::vector<std::string>>{{"Administratorzy"}}));
}

}  // namespace
