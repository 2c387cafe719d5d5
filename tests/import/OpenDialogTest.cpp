// The program's own file chooser, headless: the filter, the folders and
// "..", a typed path, the keys, cancelling, a second showing of one
// chooser, and the switches when its host scans (pictures of the scanned
// chooser go to the review folder).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Paths.h"
#include "platform/forms/Form.h"
#include "platform/window/Headless.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/OpenDialog.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
namespace headless = platform::headless;

namespace {

CScreen TestScreen() {
  CScreen s;
  s.scaleX = s.scaleY = 1.0f;
  s.screenWidth = s.usableWidth = s.desktopWidth = 1280;
  s.screenHeight = s.usableHeight = s.desktopHeight = 1024;
  s.screenLeft = s.screenTop = s.desktopLeft = s.desktopTop = s.offsetX = s.offsetY = 0;
  return s;
}

class OpenDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    host_ = std::make_unique<TForm>(platform::WindowOptions{L"host", {0, 0, 1280, 1024}, false});
    form_ = std::make_unique<CGraphicForm>(host_.get());
    host_->Show();
    platform::ProcessMessages();
    fs::create_directories(dir_.Path() / "pakiety" / "nowy");
    for (const char* name : {"a.XML", "b.xml", "c.txt", "pakiety/p.xml"}) std::ofstream(dir_.Path() / name) << "x";
    fs::create_directories(dir_.Path() / "zdjecia.xml");  // a folder is listed as a folder
    TOpenDialog::startFolder = [this] { return dir_.Path(); };
    before_ = fs::current_path();
  }
  void TearDown() override {
    EXPECT_EQ(fs::current_path(), before_);
    TOpenDialog::startFolder = nullptr;
    form_.reset();
    host_.reset();
  }

  // Runs the chooser and `whileUp` inside its loop once it is shown.
  bool Run(TOpenDialog& dialog, const std::function<void()>& whileUp) {
    platform::PostCall(0, {}, [&] {
      platform::ProcessMessages();
      whileUp();
    });
    return dialog.Execute();
  }
  void Key(TOpenDialog& d, int vk) {
    headless::PressKey(d.Window()->Handle(), vk);
    platform::ProcessMessages();
  }
  void Type(TOpenDialog& d, const UnicodeString& text) {
    headless::Type(d.Window()->Handle(), text);
    platform::ProcessMessages();
  }
  std::unique_ptr<TOpenDialog> Dialog() {
    auto d = std::make_unique<TOpenDialog>(host_.get(), form_.get(), screen_);
    d->Filter = L"*.xml|*.xml";
    d->DefaultExt = L"xml";
    return d;
  }

  rivo::test::TempDir dir_;
  CScreen screen_ = TestScreen();
  std::unique_ptr<TForm> host_;
  std::unique_ptr<CGraphicForm> form_;
  fs::path before_;
};

TEST_F(OpenDialogTest, ListsFoldersThenMatchingFilesAndCancelChangesNothing) {
  auto d = Dialog();
  const bool chosen = Run(*d, [&] {
    EXPECT_EQ(d->Entries(), (std::vector<UnicodeString>{L"..", L"pakiety/", L"zdjecia.xml/", L"a.XML", L"b.xml"}));
    // Into a folder with the arrows and Enter, and back up with "..".
    Key(*d, platform::VK_DOWN);
    Key(*d, platform::VK_RETURN);
    EXPECT_EQ(d->Folder(), fs::weakly_canonical(dir_.Path() / "pakiety"));
    EXPECT_EQ(d->Entries(), (std::vector<UnicodeString>{L"..", L"nowy/", L"p.xml"}));
    Key(*d, platform::VK_RETURN);
    EXPECT_EQ(d->Folder(), fs::weakly_canonical(dir_.Path()));
    Key(*d, platform::VK_ESCAPE);
  });
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(d->FileName.empty());
}

TEST_F(OpenDialogTest, ATypedPathOpensAFolderOrChoosesAFile) {
  auto d = Dialog();
  const bool chosen = Run(*d, [&] {
    Type(*d, L"pakiety");
    Key(*d, platform::VK_RETURN);
    EXPECT_EQ(d->Folder(), fs::weakly_canonical(dir_.Path() / "pakiety"));
    EXPECT_EQ(d->PathField()->GetText(), L"");
    // A name without extension takes the default one.
    Type(*d, L"p");
    Key(*d, platform::VK_RETURN);
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(platform::WideToPath(d->FileName), fs::weakly_canonical(dir_.Path() / "pakiety" / "p.xml"));

  // The next chooser starts in the folder last chosen; an absolute path works too.
  auto next = Dialog();
  const fs::path absolute = dir_.Path() / "b.xml";
  EXPECT_TRUE(Run(*next, [&] {
    EXPECT_EQ(next->Folder(), fs::weakly_canonical(dir_.Path() / "pakiety"));
    Type(*next, platform::PathToWide(absolute));
    Key(*next, platform::VK_RETURN);
  }));
  EXPECT_EQ(platform::WideToPath(next->FileName), absolute);
}

// A typed path that names nothing, or something that is neither a file nor
// a folder: the chooser says so in a box and stays open on its folder.
TEST_F(OpenDialogTest, ATypedPathThatCannotBeOpenedIsToldAndTheChooserStays) {
  ASSERT_EQ(::mkfifo((dir_.Path() / "kolejka").c_str(), 0600), 0);
  rivo::test::MessageRecorder boxes;
  auto d = Dialog();
  const bool chosen = Run(*d, [&] {
    for (const char* typed : {"brak", "kolejka"}) {
      Type(*d, platform::Utf8ToWide(typed));
      Key(*d, platform::VK_RETURN);
      EXPECT_TRUE(d->Window()->Visible()) << typed;
      EXPECT_EQ(d->Folder(), fs::weakly_canonical(dir_.Path())) << typed;
      EXPECT_EQ(d->PathField()->GetText(), platform::Utf8ToWide(typed));
      d->PathField()->SetText(UnicodeString());
    }
    Key(*d, platform::VK_ESCAPE);
  });
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(d->FileName.empty());
  const std::wstring folder = platform::PathToWide(fs::weakly_canonical(dir_.Path()));
  EXPECT_EQ(
      boxes.Texts(),
      (std::vector<UnicodeString>{
          L"Nie ma pliku ani folderu \"" + folder + L"/brak.xml\". Sprawdź wpisaną nazwę albo wybierz plik z listy.",
          L"\"" + folder + L"/kolejka\" nie jest plikiem ani folderem, więc nie można go otworzyć."}));
  for (const auto& m : boxes.Messages()) EXPECT_EQ(m.caption, L"Nie można otworzyć");
}

TEST_F(OpenDialogTest, TheKeysAloneChooseAFile) {
  auto d = Dialog();
  const bool chosen = Run(*d, [&] {
    for (int i = 0; i < 3; ++i) Key(*d, platform::VK_DOWN);
    Key(*d, platform::VK_RETURN);
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(platform::WideToPath(d->FileName).filename(), "a.XML");
}

TEST_F(OpenDialogTest, OneChooserShownTwiceWorksBothTimes) {
  // A window keeps its chooser and shows it again for its next file.
  auto d = Dialog();
  for (const char* name : {"a.XML", "b.xml"}) {
    EXPECT_TRUE(Run(*d, [&] {
      Type(*d, platform::Utf8ToWide(name));
      Key(*d, platform::VK_RETURN);
    }));
    EXPECT_EQ(platform::WideToPath(d->FileName).filename(), name);
  }
}

// --- Scanning: the chooser of a host that scans.

class ScannedOpenDialogTest : public OpenDialogTest {
 protected:
  // A point of the list below its rows, and one inside "Otwórz".
  uint32_t ListPixel(TOpenDialog& d) { return Pixel(d, d.List()->Left() + 20, d.List()->Top() + d.List()->Height() - 10); }
  uint32_t OpenPixel(TOpenDialog& d) { return Pixel(d, d.OpenButton()->Left() + 5, d.OpenButton()->Top() + 5); }
  uint32_t Pixel(TOpenDialog& d, int x, int y) {
    platform::ProcessMessages();
    return d.Window()->Window().Surface().At(x, y) & 0xFFFFFF;
  }
  CGraphicComponent* Highlighted(TOpenDialog& d) { return d.Scanner()->Item(d.Scanner()->CurrentIndex()); }
  void Save(TOpenDialog& d, const std::string& name) {
    platform::ProcessMessages();
    rivo::test::SavePng(d.Window()->Window().Surface(), rivo::test::ReviewFolder() / ("chooser-scanning-" + name + ".png"));
  }
  void Press(TOpenDialog& d, platform::MouseButton button, int x, int y) {
    headless::MouseDown(d.Window()->Handle(), x, y, button);
    headless::MouseUp(d.Window()->Handle(), x, y, button);
    platform::ProcessMessages();
  }
};

TEST_F(ScannedOpenDialogTest, TheSwitchKeysAloneReachAndOpenAFile) {
  auto d = Dialog();
  d->Scanning = true;
  const bool chosen = Run(*d, [&] {
    if (!d->Scanner()) {
      ADD_FAILURE() << "no scanning";
      d->Cancel();
      return;
    }
    EXPECT_TRUE(d->Scanner()->Running());
    // The list is highlighted (shaded), its first entry selected.
    EXPECT_EQ(Highlighted(*d), d->List());
    EXPECT_EQ(d->List()->selectedIndex, 0);
    Save(*d, "list");
    const uint32_t shadedList = ListPixel(*d);
    const uint32_t plainOpen = OpenPixel(*d);
    // "e" steps to the next entry and types nothing; "w" enters the folder.
    Type(*d, L"e");
    EXPECT_EQ(d->List()->selectedIndex, 1);
    EXPECT_EQ(d->PathField()->GetText(), L"");
    EXPECT_EQ(ListPixel(*d), shadedList);  // shaded once, not twice
    Type(*d, L"w");
    EXPECT_EQ(d->Folder(), fs::weakly_canonical(dir_.Path() / "pakiety"));
    EXPECT_EQ(d->List()->selectedIndex, 0);
    EXPECT_EQ(ListPixel(*d), shadedList);
    // Past the last entry ("..", "nowy/", "p.xml") the buttons come, then
    // the list again from its first entry.
    Type(*d, L"ee");
    EXPECT_EQ(d->List()->selectedIndex, 2);
    Type(*d, L"e");
    EXPECT_EQ(Highlighted(*d), d->OpenButton());
    EXPECT_NE(OpenPixel(*d), plainOpen);
    EXPECT_NE(ListPixel(*d), shadedList);
    Save(*d, "open");
    Type(*d, L"e");
    EXPECT_EQ(Highlighted(*d), d->CancelButton());
    EXPECT_EQ(OpenPixel(*d), plainOpen);
    Type(*d, L"e");
    EXPECT_EQ(Highlighted(*d), d->List());
    EXPECT_EQ(d->List()->selectedIndex, 0);
    // "q" steps back: from the first entry to the buttons, and into the
    // list again at its last entry.
    Type(*d, L"q");
    EXPECT_EQ(Highlighted(*d), d->CancelButton());
    Type(*d, L"qq");
    EXPECT_EQ(Highlighted(*d), d->List());
    EXPECT_EQ(d->List()->selectedIndex, 2);
    Save(*d, "file");
    EXPECT_EQ(d->PathField()->GetText(), L"");
    Type(*d, L"w");
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(platform::WideToPath(d->FileName), fs::weakly_canonical(dir_.Path() / "pakiety" / "p.xml"));
  ASSERT_NE(d->Scanner(), nullptr);
  EXPECT_FALSE(d->Scanner()->PointerHidden());
}

TEST_F(ScannedOpenDialogTest, PressesAreSwitchesUntilTheMouseMovesTwice) {
  auto d = Dialog();
  d->Scanning = true;
  const bool chosen = Run(*d, [&] {
    // A right press anywhere steps, a left press opens: "pakiety/" entered
    // with a press on "Anuluj" itself.
    const int x = d->CancelButton()->Left() + 10;
    const int y = d->CancelButton()->Top() + 10;
    Press(*d, platform::MouseButton::Right, x, y);
    EXPECT_EQ(d->List()->selectedIndex, 1);
    Press(*d, platform::MouseButton::Left, x, y);
    EXPECT_EQ(d->Folder(), fs::weakly_canonical(dir_.Path() / "pakiety"));
    Type(*d, L"eeee");
    EXPECT_EQ(Highlighted(*d), d->CancelButton());
    EXPECT_TRUE(d->Scanner()->PointerHidden());
    // Two movements give the pointer and the keys back: "e" is typed, and
    // "Anuluj" takes an ordinary click.
    headless::MouseMove(d->Window()->Handle(), 100, 100);
    headless::RunFor(100);
    headless::MouseMove(d->Window()->Handle(), 120, 110);
    platform::ProcessMessages();
    EXPECT_FALSE(d->Scanner()->Running());
    EXPECT_FALSE(d->Scanner()->PointerHidden());
    Type(*d, L"e");
    EXPECT_EQ(d->PathField()->GetText(), L"e");
    headless::Click(d->Window()->Handle(), x, y);
    platform::ProcessMessages();
  });
  EXPECT_FALSE(chosen);
  EXPECT_TRUE(d->FileName.empty());
}

TEST_F(ScannedOpenDialogTest, TheCancelButtonTakesTheActivation) {
  auto d = Dialog();
  d->Scanning = true;
  EXPECT_FALSE(Run(*d, [&] { Type(*d, L"qw"); }));
  EXPECT_TRUE(d->FileName.empty());
}

}  // namespace
