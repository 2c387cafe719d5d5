// The memory game's skin: rivo-admin writes every file of the game's table
// for the three resolution classes, and the game's loader takes them at
// each screen size, resampling the background where the screen is not its
// class's own size; and the game drawn with that skin at both screen sizes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "platform/Paths.h"
#include "platform/window/WindowSystem.h"
#include "plugins/pairs/MemoryBitmaps.h"
#include "shared/model/MainParams.h"
#include "shared/params/MemoryParams.h"
#include "shared/skin/MemorySkinSet.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicImage.h"
#include "tests/plugins/pairs/PairsFixture.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/PngFile.h"
#include "tests/support/ValueBoxLook.h"

namespace rivo::test {
namespace {

namespace fs = std::filesystem;

class Skin : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    // Drawn once per build: the skin alone, without sounds.
    folder_ = new fs::path(SkinOnlyFolder());
  }
  static void TearDownTestSuite() { delete folder_; }
  void SetUp() override {
    ASSERT_FALSE(folder_->empty());
    const char* home = std::getenv("RIVO_HOME");
    savedHome_ = home ? home : "";
    setenv("RIVO_HOME", folder_->c_str(), 1);
  }
  void TearDown() override {
    if (savedHome_.empty()) unsetenv("RIVO_HOME");
    else setenv("RIVO_HOME", savedHome_.c_str(), 1);
    MainParams = nullptr;
  }
  static bool Exists(const UnicodeString& systemName) { return fs::exists(platform::ResolveProgramPath(systemName)); }

  static fs::path* folder_;
  std::string savedHome_;
};

fs::path* Skin::folder_ = nullptr;

TEST_F(Skin, EveryFileOfTheTableIsWrittenForTheThreeClasses) {
  for (const MemorySkinEntry& e : MemorySkinSet()) {
    for (const auto& [prefix, full] : {std::pair{L"1024_", L"1024_"}, {L"1280_", L"1280_"}, {L"1280_", L"1600_"}}) {
      for (bool white : {false, true}) {
        if (white && e.file.marker == SkinMarker::kSingle) continue;
        const UnicodeString name = SkinFileName(e.file, prefix, full, white);
        EXPECT_TRUE(Exists(name)) << platform::WideToUtf8(name);
      }
    }
  }
}

struct ScreenCase {
  int width, height, resolutionClass;
  int face;  // side of the feedback faces
};

TEST_F(Skin, TheLoaderTakesThemOnEveryScreen) {
  CMainParams main;
  CGraphicGroup panel(nullptr);
  main.praisePicture = new CGraphicCheckRadio(&panel, 0);
  main.praisePicture->SetChecked(1);
  CMemoryParams settings(&main);
  for (const ScreenCase& c : {ScreenCase{1280, 1024, 2, 650}, ScreenCase{1024, 768, 1, 487},
                              ScreenCase{1366, 768, 1, 487}, ScreenCase{1600, 1200, 3, 761}}) {
    SCOPED_TRACE(c.width);
    const CScreen screen = ScreenOf(c.width, c.height, c.resolutionClass);
    CMemoryBitmaps skin;
    skin.Load(screen);
    EXPECT_EQ(skin.background->Width(), c.width);
    EXPECT_EQ(skin.background->Height(), c.height);
    for (int b = 0; b < CMemoryBitmaps::kButtonCount * 4; ++b)
      EXPECT_TRUE(skin.buttons[static_cast<size_t>(b)]->Color() && skin.buttons[static_cast<size_t>(b)]->Alpha());
    skin.LoadForParams(settings, screen);
    ASSERT_TRUE(skin.cardBack && skin.soundFace && skin.cardMask);
    EXPECT_EQ(skin.cardBack->Alpha()->PixelFormat(), pf8bit);  // the mask as its alpha
    for (const auto& caption : skin.captions) EXPECT_TRUE(caption && caption->Color());
    ASSERT_TRUE(skin.goodFace && skin.badFace);
    EXPECT_EQ(PictureSize(skin.goodFace.get()).cx, c.face);
    EXPECT_EQ(PictureSize(skin.badFace.get()).cy, c.face);
  }
  // Class 3 takes its own background and the 1280 buttons.
  const CScreen big = ScreenOf(1600, 1200, 3);
  EXPECT_EQ(SkinFileName(MemorySkinSet()[0].file, big.GetFilePrefix(), big.GetFilePrefixFull(), false),
            L"data\\pMem\\1600_tlo.+jpg");
  EXPECT_EQ(SkinFileName(MemorySkinSet()[2].file, big.GetFilePrefix(), big.GetFilePrefixFull(), false),
            L"data\\pMem\\1280_bExit_n_b.+bmp");
  main.praisePicture->SetChecked(0);
  CMemoryBitmaps off;
  off.LoadForParams(settings, ScreenOf(1280, 1024, 2));
  EXPECT_FALSE(off.goodFace || off.badFace);
}

}  // namespace
}  // namespace rivo::test

namespace rivo::test {
namespace {

// The game drawn with the generated skin on both screen sizes, for looking
// at: a 4 × 4 board with one pair up and the smiley, then the results
// panel, whose values stand on their boxes' paper.
class Review : public PairsTest {
 protected:
  void SetUp() override {
    PairsTest::SetUp();
    folder = SkinOnlyFolder();
    setenv("RIVO_HOME", folder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("RIVO_HOME");
    PairsTest::TearDown();
  }
  void Save(const std::string& name, int width) {
    Run(50);
    SavePng(*form->GraphicForm()->DisplayManager()->BackBuffer(),
            ReviewFolder() / ("pairs-" + name + "-" + std::to_string(width) + ".png"));
  }
  fs::path folder;
};

TEST_F(Review, TheBoardAndTheResultsWithTheGeneratedSkin) {
  ASSERT_FALSE(folder.empty());
  Words(8);
  Board(4, 4);
  settings->soundBox->SetChecked(1);
  mainParams.praisePicture->SetChecked(1);
  for (const auto& [w, h, resolutionClass] : {std::tuple{1280, 1024, 2}, std::tuple{1024, 768, 1}}) {
    SCOPED_TRACE(w);
    Screen(w, h, resolutionClass);
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    form = std::make_unique<TMForm>(nullptr, MemoryModule().screen, true);
    form->BuildScreen();
    form->FitToScreen();
    form->Ask = [](const UnicodeString&, const UnicodeString&, int) { return static_cast<int>(kMsgResultNo); };
    MemoryModule().drawing.random = TRandomGenerator(3);
    settings->selectionIndex = SelectionIndex;
    form->Start(host.get(), settings.get());
    CCard* a = PairCard(0);
    Press(a);
    Press(a->partner);
    Run(2100);
    Save("board", w);
    form->ShowResults();
    Save("results", w);
    EXPECT_TRUE(form->ResultsGroup()->Visible());
    // Each value stands on its box's light paper, not on a patch of its own,
    // its digits wholly on that paper.
    EXPECT_TRUE(ResultsStandOnTheirPaper(*form->GraphicForm(), form->ResultLabels(), form->ValueBoxes()));
    form.reset();
  }
}

}  // namespace
}  // namespace rivo::test
