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
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ControlsFixture.h"

namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string and no error. Comparing two results therefore
// means something only when one side is known to have content.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Missing parent folders are made first, since ofstream creates none. The stream is a temporary,
// so the file is flushed and closed when the statement ends and can be read at once.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

struct Shown {
  UnicodeString caption, text;
};

// The window as the start-up makes it, on a headless screen and a skin
// without pictures.
struct DevelWindow {
  // The order matters: the window system runs before the screen is made, the skin is built from
  // the screen, and the window takes references to both. The database may be null for tests that
  // don't touch it.
  explicit DevelWindow(CDBF* database, shell::TDevel::ShowMessageFn show = {}) {
    rivo::test::RegisterControlStyles();
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    screen = std::make_unique<CScreen>();
    skin = std::make_unique<CAppBitmaps>(screen.get());
    devel = std::make_unique<shell::TDevel>(database, *screen, *skin, std::move(show));
  }
  // Declared in order of dependence. Members are destroyed in reverse, so the window goes before
  // the skin and the screen it refers to.
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<CAppBitmaps> skin;
  std::unique_ptr<shell::TDevel> devel;
};

class DeveloperWindowCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests use relative paths, both for the data folders and for the copy's target, so the
    // temporary folder becomes the current one. The old one is kept for TearDown.
    previous = fs::current_path();
    fs::current_path(dir.Path());
    // The length 5 has to be given: built from the literal alone, the string would end at the NUL
    // after "BM". The odd bytes would expose a copy made in text mode.
    Write(dir.Path() / "data/obr/kot.bmp", std::string("BM\0\x01\xff", 5));
    // Same name as the file above but other content, so a flat copy's result tells which source it
    // came from.
    Write(dir.Path() / "data/pic/kot.bmp", "inny kot");
    Write(dir.Path() / "data/zd/pies.wav", "RIFF pies");
    library.Type(1)->nazwa.SetString(L"obraz");
  }
  void TearDown() override { fs::current_path(previous); }
  // "Komunikat i z n" and the texts the window showed after "Kopiuj".
  std::vector<Shown> Copy(const UnicodeString& target, bool keepStructure) {
    std::vector<Shown> shown;
    // The callback stores into a local declared before the window, so the list outlives everything
    // that may write to it.
    DevelWindow window(nullptr, [&](const UnicodeString& c, const UnicodeString& t) { shown.push_back({c, t}); });
    shell::TDevel& devel = *window.devel;
    EXPECT_FALSE(devel.Visible());
    // Keeping the structure is the window's initial state, which is why only the flat copy has to
    // change the box.
    EXPECT_EQ(devel.KeepStructureBox()->Checked(), 1);
    devel.TargetEdit()->SetText(target);
    if (!keepStructure) devel.KeepStructureBox()->SetChecked(0);
    devel.CopyButton()->OnClick(devel.CopyButton());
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
  // A virtual item has no file on disk, and none is written for it in SetUp. It must be passed
  // over silently: no copy and no message of its own.
  virtualItem->virtual_.SetInteger(1);
  library.Link(kot, virtualItem);
  library.Link(kot, library.Media(12, 1, L"..\\kot.bmp"));
  library.Link(pies, library.Media(20, 2, L"pies.wav"));
  kot->AppendToSelection();
  pies->AppendToSelection();

  // The target ends in a single backslash, yet the files are expected in a folder named plainly
  // "cel".
  const std::vector<Shown> shown = Copy(L"cel\\", true);
  const fs::path target = dir.Path() / "cel";
  EXPECT_EQ(ReadAll(target / "data/obr/kot.bmp"), ReadAll(dir.Path() / "data/obr/kot.bmp"));
  EXPECT_EQ(ReadAll(target / "data/zd/pies.wav"), "RIFF pies");
  EXPECT_FALSE(fs::exists(target / "data/obr/wirtualny.bmp"));
  EXPECT_FALSE(fs::exists(target / "kot.bmp"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, L"Komunikat 1 z 1");
  // The message names the media type and not the file; "obraz" is the name SetUp gave to type 1.
  EXPECT_EQ(shown[0].text, L"Brak zdefiniowanej ścieżki dla typu multimedia: obraz");
}

TEST_F(DeveloperWindowCopy, AFlatCopyNeverOverwritesAFileItWroteFromAnotherSource) {
  CSlowoExtended* kot = library.Word(1);
  library.Link(kot, library.Media(10, 1, L"kot.bmp"));
  // Without the folder structure this item and number 10 both map to plasko/kot.bmp. The first one
  // copied keeps the name and this one is reported, with its number 11 telling the two apart.
  library.Link(kot, library.Media(11, 11, L"kot.bmp"));
  // No file of this name exists, which gives the second message.
  library.Link(kot, library.Media(12, 1, L"brak.bmp"));
  kot->AppendToSelection();

  const std::vector<Shown> shown = Copy(L"plasko", false);
  EXPECT_EQ(ReadAll(dir.Path() / "plasko/kot.bmp"), ReadAll(dir.Path() / "data/obr/kot.bmp"));
  ASSERT_EQ(shown.size(), 2u);
  // The total already stands in the first caption, so the messages have to be counted before any
  // is shown.
  EXPECT_EQ(shown[0].caption, L"Komunikat 1 z 2");
  EXPECT_EQ(shown[0].text, L"Nie skopiowano multimedium: kot.bmp ( 11 ) ");
  EXPECT_EQ(shown[1].caption, L"Komunikat 2 z 2");
  EXPECT_EQ(shown[1].text, L"Nie skopiowano multimedium: brak.bmp ( 12 ) ");
}

class DeveloperWindowUser : public ::testing::Test {
 protected:
  // One copy serves the whole suite, so what a test writes there stays for the next. The test that
  // needs application1 to be absent is declared before the one that inserts it.
  static void SetUpTestSuite() {
    installation = new rivo::test::TempDir;
    // The demo's workgroup file, as a therapist's installation has it.
    ASSERT_EQ(rivo::test::CopyCachedAdminInstallation("demo-small", "demo --small", installation->Path() / "Rivo"), "");
  }
  static void TearDownTestSuite() {
    delete installation;
    installation = nullptr;
  }
  void TearDown() override { platform::SetLoopExceptionHook({}); }
  static fs::path Home() { return installation->Path() / "Rivo"; }
  // "Zmień hasło" clicked inside the message loop, as a button click runs.
  static void ClickAddUser(CDBF& dbf) {
    DevelWindow window(&dbf);
    shell::InstallAppExceptionHandler();
    CGraphicButton* button = window.devel->AddUserButton();
    // Posted and not called directly, so that an exception from OnClick passes through the message
    // loop to the installed handler. A direct call would throw into the test itself.
    platform::PostCall(0, {}, [button] { button->OnClick(button); });
    platform::ProcessMessages();
  }
  static rivo::test::TempDir* installation;
  rivo::test::MessageRecorder messages;
};
rivo::test::TempDir* DeveloperWindowUser::installation = nullptr;

TEST(DeveloperWindow, OnTopFollowsItsBoxAndCloseHides) {
  DevelWindow window(nullptr);
  shell::TDevel& devel = *window.devel;
  EXPECT_EQ(devel.OnTopBox()->Checked(), 0);
  devel.OnTopBox()->SetChecked(1);
  EXPECT_TRUE(devel.StaysOnTop());
  devel.Show();
  devel.CloseButton()->OnClick(devel.CloseButton());
  EXPECT_FALSE(devel.Visible());
}

TEST_F(DeveloperWindowUser, WithoutTheUserTheErrorReachesTheHandlerAndTheWorkgroupStays) {
  const std::string before = ReadAll(Home() / "rivo.ow");
  // Guards the comparison at the end: a wrong path would read as empty both times and pass as
  // unchanged.
  ASSERT_FALSE(before.empty());
  {
    // The inner scope closes the database before the file is read again, so the comparison sees
    // what remains after the connection is gone.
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
  // "or ignore" because the demo's workgroup may already hold this group.
  rivo::test::Exec(*dbf, L"insert or ignore into workgroup.groups (name) values ('Administratorzy')");
  ClickAddUser(*dbf);
  EXPECT_TRUE(messages.Messages().empty());
  // One row with one column: the user is in this group and in no other.
  EXPECT_EQ(rivo::test::Query(*dbf, L"select grp from workgroup.members where user = 'application1'"),
            (std::vector<std::vector<std::string>>{{"Administratorzy"}}));
}

}  // namespace
