// The odd-one-out exercise's skin: its table against what the window loads
// (twelve button pictures in the fixed group, the marks, masks, captions
// and faces in the per-launch group), rivo-admin writing every file of it,
// and the loader on four screens, with the faces following "pwiz". Then
// the exercise drawn with the generated skin at both screen sizes, for
// looking at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "platform/Paths.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/ChooseSkinSet.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "tests/plugins/select/SelectFixture.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/PngFile.h"
#include "tests/support/ValueBoxLook.h"

namespace rivo::test {
namespace {

namespace fs = std::filesystem;

fs::path SkinFolderOnce() {
  // Drawn once per build: the skin alone, without sounds.
  return SkinOnlyFolder();
}

std::wstring Name(const ChooseSkinEntry& e, const CScreen& s) {
  return SkinFileName(e.file, s.GetFilePrefix(), s.GetFilePrefixFull(), false);
}

TEST(SelectSkinTable, HoldsTheFixedAndThePerLaunchGroups) {
  const CScreen s = ScreenOf(1280, 1024, 2);
  std::set<std::wstring> fixed;
  std::set<std::wstring> perLaunch;
  int slot = 0;
  for (const ChooseSkinEntry& e : ChooseSkinSet()) {
    EXPECT_EQ(e.slot, slot++);
    (e.perLaunch ? perLaunch : fixed).insert(Name(e, s));
  }
  EXPECT_EQ(slot, kChooseSlotCount);
  std::set<std::wstring> expectedFixed = {L"data\\pMem\\1280_tlo.+jpg", L"data\\pMem\\tloEdit_b.+bmp",
                                          L"data\\pImages\\tackab_b.+bmp"};
  for (const wchar_t* b : {L"bStop", L"bHelp", L"bStartSkan"})
    for (const wchar_t* st : {L"_n", L"_o", L"_p", L"_d"})
      expectedFixed.insert(std::wstring(L"data\\pMem\\1280_") + b + st + L"_b.+bmp");
  EXPECT_EQ(fixed, expectedFixed);  // 12 button pairs among them
  const std::set<std::wstring> expectedPerLaunch = {
      L"data\\pMem\\soundCard.+jpg",        L"data\\pMem\\borderCard_b.+bmp",
      L"data\\pMem\\greenBorderCard_b.+bmp", L"data\\pMem\\redBorderCard_b.+bmp",
      L"data\\pMem\\maskCard.+bmp",         L"data\\pMem\\maskCardBorder.+bmp",
      L"data\\pCho\\1280_lLiczbaZadan_b.+bmp", L"data\\pMem\\1280_lPunkty_b.+bmp",
      L"data\\pMem\\1280_lBledy_b.+bmp",    L"data\\pMem\\1280_lCzasGry_b.+bmp",
      L"data\\pMem\\1280_lMin_b.+bmp",      L"data\\pMem\\1280_lS_b.+bmp",
      L"data\\pMem\\1280_lWyniki_b.+bmp",   L"data\\main\\usmiech_g_b.+bmp",
      L"data\\main\\usmiech_b_b.+bmp"};
  EXPECT_EQ(perLaunch, expectedPerLaunch);
  // Class 3: its own background, the 1280 buttons.
  const CScreen big = ScreenOf(1600, 1200, 3);
  EXPECT_EQ(Name(ChooseSkinSet()[kChooseBackground], big), L"data\\pMem\\1600_tlo.+jpg");
  EXPECT_EQ(Name(ChooseSkinSet()[kChooseButtons], big), L"data\\pMem\\1280_bStop_n_b.+bmp");
}

class SelectSkin : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    folder = SkinFolderOnce();
    setenv("RIVO_HOME", folder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("RIVO_HOME");
    SelectTest::TearDown();
  }
  static bool Exists(const UnicodeString& systemName) { return fs::exists(platform::ResolveProgramPath(systemName)); }
  fs::path folder;
};

TEST_F(SelectSkin, EveryFileOfTheTableIsWrittenForTheThreeClasses) {
  ASSERT_FALSE(folder.empty());
  for (const ChooseSkinEntry& e : ChooseSkinSet())
    for (const auto& [prefix, full] : {std::pair{L"1024_", L"1024_"}, {L"1280_", L"1280_"}, {L"1280_", L"1600_"}})
      for (bool white : {false, true}) {
        if (white && e.file.marker == SkinMarker::kSingle) continue;
        const UnicodeString name = SkinFileName(e.file, prefix, full, white);
        EXPECT_TRUE(Exists(name)) << platform::WideToUtf8(name);
      }
}

TEST_F(SelectSkin, TheLoaderOnFourScreensAndTheFacesFollowPwiz) {
  ASSERT_FALSE(folder.empty());
  On(mainParams.praisePicture);
  struct Case {
    int width, height, resolutionClass, face;
  } const cases[] = {{1280, 1024, 2, 650}, {1024, 768, 1, 487}, {1366, 768, 1, 487}, {1600, 1200, 3, 761}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const CScreen screen = ScreenOf(c.width, c.height, c.resolutionClass);
    CChooseBitmaps skin;
    skin.Load(screen);
    EXPECT_EQ(skin.background->Width(), c.width);  // 1366 × 768 resampled
    EXPECT_EQ(skin.background->Height(), c.height);
    for (const auto& b : skin.buttons) EXPECT_TRUE(b->Color() && b->Alpha());
    EXPECT_TRUE(skin.editFrame->Color() && skin.resultsFrame->Color());
    skin.LoadForParams(*settings, screen);
    for (const CTransBitmap* p : {skin.soundFace.get(), skin.hoverMark.get(), skin.correctMark.get(),
                                  skin.wrongMark.get()})
      EXPECT_TRUE(p && p->Color());
    EXPECT_TRUE(skin.tileMask && skin.tileMask->Width() > 0);
    EXPECT_TRUE(skin.markedTileMask && skin.markedTileMask->Width() > 0);
    for (const auto& caption : skin.captions) EXPECT_TRUE(caption && caption->Color());
    ASSERT_TRUE(skin.goodFace && skin.badFace);
    EXPECT_EQ(PictureSize(skin.goodFace.get()).cx, c.face);
    // Off between two launches frees them; on again makes them at the
    // current scale.
    // Kept while on: a mark put on the face is still there (an address
    // alone could be a new face made where the freed one stood).
    skin.goodFace->Color()->SetPixel(0, 0, 0x123456);
    skin.LoadForParams(*settings, screen);
    ASSERT_TRUE(skin.goodFace);
    EXPECT_EQ(skin.goodFace->Color()->GetPixel(0, 0), 0x123456);
    On(mainParams.praisePicture, false);
    skin.LoadForParams(*settings, screen);
    EXPECT_FALSE(skin.goodFace || skin.badFace);
    On(mainParams.praisePicture);
    const CScreen small = ScreenOf(1024, 768, 1);
    skin.LoadForParams(*settings, small);
    ASSERT_TRUE(skin.goodFace);
    EXPECT_EQ(PictureSize(skin.goodFace.get()).cx, 487);
  }
}

// The exercise drawn with the generated skin on both screen sizes: a 4 × 4
// board of sound tiles with a wrong mark, then the praise, then the
// results, whose values stand on their boxes' paper.
TEST_F(SelectSkin, TheBoardAndTheResultsForReview) {
  ASSERT_FALSE(folder.empty());
  Board(4, 4);
  Odd(2);
  Rows({4});
  Words(8);
  On(settings->praiseBox);
  On(mainParams.praisePicture);
  for (const auto& [w, h, resolutionClass] : {std::tuple{1280, 1024, 2}, std::tuple{1024, 768, 1}}) {
    SCOPED_TRACE(w);
    Screen(w, h, resolutionClass);
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    form = std::make_unique<TChForm>(nullptr, ChooseModule().screen, true);
    form->BuildScreen();
    form->FitToScreen();
    form->Ask = [](const UnicodeString&, const UnicodeString&, int) { return static_cast<int>(kMsgResultYes); };
    ChooseModule().drawing.random = TRandomGenerator(3);
    settings->selectionIndex = SelectionIndex;
    form->Start(host.get(), settings.get());
    Click(OrdinaryTile());
    Run(50);
    form->TileMouseEnter(OddTile(1));
    auto save = [&](const std::string& name) {
      Run(50);
      SavePng(*form->GraphicForm()->DisplayManager()->BackBuffer(),
              ReviewFolder() / ("select-" + name + "-" + std::to_string(w) + ".png"));
    };
    save("board");
    Run(3100);
    Click(OddTile());
    Run(1100);
    save("praise");
    Run(3000);
    form->EndTask();
    save("results");
    EXPECT_TRUE(form->ResultsGroup()->Visible());
    // Each value stands on its box's light paper, not on a patch of its own,
    // its digits wholly on that paper.
    EXPECT_TRUE(ResultsStandOnTheirPaper(*form->GraphicForm(), form->ResultLabels(), form->ValueBoxes()));
    form.reset();
  }
}

}  // namespace
}  // namespace rivo::test
