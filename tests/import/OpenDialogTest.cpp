// The program's own file chooser, headless: the filter, the folders and
// "..", a typed path, the keys, and cancelling.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Paths.h"
#include "platform/forms/Form.h"
#include "platform/window/Headless.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/OpenDialog.h"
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

TEST_F(OpenDialogTest, TheKeysAloneChooseAFile) {
  auto d = Dialog();
  const bool chosen = Run(*d, [&] {
    for (int i = 0; i < 3; ++i) Key(*d, platform::VK_DOWN);
    Key(*d, platform::VK_RETURN);
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(platform::WideToPath(d->FileName).filename(), "a.XML");
}

}  // namespace
