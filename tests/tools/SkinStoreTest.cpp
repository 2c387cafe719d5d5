// The generated skin loaded by the skin store: `rivo-admin init` draws it,
// and the store loads every picture of it for each resolution class.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/window/Headless.h"
#include "platform/Stream.h"
#include "shared/db/FileCipher.h"
#include "shared/db/PictureLoaders.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Screen.h"
#include "platform/graphics/Canvas.h"
#include "shared/skin/Blend.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/RunCommand.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own copied installation, with RIVO_HOME pointing at it, and a simulated
// monitor. Both the variable and the monitor list belong to the process, so TearDown resets them
// before the next test.
class SkinStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // `init` once per build; each test works on its own copy.
    const rivo::test::CachedInstallation init = rivo::test::CachedAdminInstallation("init", "init");
    // A failed ASSERT in SetUp skips the test body but still runs TearDown, which therefore must
    // cope with RIVO_HOME never having been set.
    ASSERT_EQ(init.outcome.status, 0) << init.outcome.output;
    home = dir.Path() / "Rivo";
    ASSERT_TRUE(rivo::test::CopyInstallation(init, home));
    ::setenv("RIVO_HOME", home.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("RIVO_HOME");
    platform::headless::SetMonitors({});
  }
  // The monitor list is replaced before the CScreen is built. Stores receive the screen's address,
  // so callers keep the result in a local declared before the store and thus destroyed after it.
  static CScreen Screen(int w, int h) {
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    return CScreen();
  }
  // Accepts null, so a picture that was not loaded fails an expectation instead of crashing. The
  // alpha plane is not looked at: a picture without one can still count as filled.
  static bool Filled(const CTransBitmap* p) { return p && p->Color() && !p->Color()->Empty(); }
  rivo::test::TempDir dir;
  fs::path home;
};

TEST_F(SkinStoreTest, InitDrawsASkinThatLoadsForEveryClass) {
  EXPECT_TRUE(fs::is_regular_file(platform::ResolvePath(home, L"data\\main\\sproz.+bmp")));
  EXPECT_FALSE(fs::is_empty(platform::ResolvePath(home, L"data\\pPop")));
  EXPECT_FALSE(fs::is_empty(platform::ResolvePath(home, L"data\\pBla")));
  struct Case {
    int w, h, backgroundW, backgroundH;
  };
  for (const Case c : {Case{1280, 1024, 1280, 1024}, Case{1024, 768, 1024, 768}, Case{1366, 768, 1366, 768},
                       Case{1920, 1200, 1920, 1200}, Case{1600, 1200, 1600, 1200}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const CScreen screen = Screen(c.w, c.h);
    CAppBitmaps store(&screen);
    // An ASSERT, because the checks below dereference the store's pictures and must not run after
    // a failed load.
    ASSERT_NO_THROW(store.Load());
    store.LoadPlusMinusButtons();
    store.LoadShowBitmaps();
    store.LoadPairsBitmaps();
    store.LoadCaptionBitmaps();
    // Each entry pairs a pointer to a store member with its file, so the loop reaches the member
    // through e.member and a failure prints the file's stem.
    for (const auto& e : CAppBitmaps::MainSet()) EXPECT_TRUE(Filled((store.*e.member).get())) << e.file.stem;
    for (const auto& e : CAppBitmaps::PluginSets()) EXPECT_TRUE(Filled((store.*e.member).get())) << e.file.stem;
    // Pairs carry partial transparency: the soft shadows.
    EXPECT_EQ(store.bHelp_n->Alpha()->PixelFormat(), pf8bit);
    EXPECT_EQ(store.background->Width(), c.backgroundW);
    EXPECT_EQ(store.background->Height(), c.backgroundH);
    for (const auto& letter : store.letterPictures) EXPECT_FALSE(letter->Empty());
    // Check-cell sets borrow the store's pictures in the cells' state order.
    EXPECT_EQ(store.checkCells->pictures[0], store.c2.get());
    EXPECT_EQ(store.checkCells->pictures[5], store.c6.get());
    EXPECT_EQ(store.checkCellsLight->pictures[3], store.c3light.get());
    EXPECT_EQ(store.sortArrows->pictures[4], store.SortArrow_up.get());
    EXPECT_EQ(store.treeToggleReversed->pictures[0], store.rollDown.get());
    // The fifth slot of this set has no picture, so code indexing the sets by state has to expect
    // null.
    EXPECT_EQ(store.treeToggle->pictures[4], nullptr);
    EXPECT_EQ(store.patientNameBackground->Color()->Width(), static_cast<int>(470 * screen.scaleX));
    EXPECT_EQ(store.patientNameBackground->Color()->Height(), static_cast<int>(50 * screen.scaleY));
    // The cast drops the fraction instead of rounding: at a scale of 0.75, 378 gives 283.5 and a
    // width of 283 is expected.
    EXPECT_EQ(store.showPanelBackground->Color()->Width(), static_cast<int>(378 * screen.scaleX));
    EXPECT_TRUE(Filled(store.scanningPanel.get()));
    EXPECT_TRUE(Filled(store.optionsBox1.get()));
    EXPECT_TRUE(Filled(store.GetResourceDeletedLabel()));
    // Both results are alive at once, so different addresses prove that a call makes a new picture
    // and does not hand out a shared one.
    auto first = store.LoadStateButton(0), second = store.LoadStateButton(0);
    EXPECT_TRUE(Filled(first.get()));
    EXPECT_NE(first.get(), second.get());
    // The scroll-bar light twins are 60 brighter, clamped.
    const uint8_t dark = store.suwak1->Color()->ScanLine(5)[5 * 3];
    // dark + 60 is computed as int, so it cannot wrap in a byte before the clamp: 200 gives 260,
    // then 255. The index 5 * 3 is the first byte of the sixth pixel, at three bytes a pixel.
    EXPECT_EQ(store.suwak1light->Color()->ScanLine(5)[5 * 3], std::min(255, dark + 60));
    std::vector<TBound> bounds;
    CTransBitmap* panel = store.ComposeResultLabels(600, bounds);
    // An ASSERT, since the lines below index up to bounds[6].
    ASSERT_EQ(bounds.size(), 7u);
    EXPECT_EQ(bounds[0].left, static_cast<int>(270 * screen.scaleX));
    const int H = store.tloSekundy->Color()->Height();
    EXPECT_EQ(bounds[1].top - bounds[0].top, H + store.unitY);
    // H / 2 stands on both sides, so this requires the first row's top to equal unitX. With the
    // step checked above, the second row starts at unitX + H + unitY.
    EXPECT_EQ(bounds[0].top + H / 2, H / 2 + store.unitX);  // the first row's centre line
    EXPECT_EQ(bounds[2].width, static_cast<int>(137 * screen.scaleX));
    // The colon picture lies between these two fields: the next one starts at the left edge plus
    // the width plus the colon's width.
    EXPECT_EQ(bounds[3].left, bounds[2].left + bounds[2].width + store.lOgodzColon->Color()->Width());
    EXPECT_EQ(bounds[6].width, static_cast<int>(200 * screen.scaleX));
    // Another width returns the same pointer, so the panel belongs to the store and callers must
    // not delete it. The vector goes in holding seven bounds and comes out with seven, not
    // fourteen: the call does not append to old contents.
    EXPECT_EQ(store.ComposeResultLabels(300, bounds), panel);
    EXPECT_EQ(bounds.size(), 7u);
    std::vector<TBound> withCount;
    store.ComposeResultLabelsWithTaskCount(600, withCount);
    EXPECT_EQ(withCount.size(), 8u);
    auto tiles = store.ComposeLetterTiles(400, 300, L"ala ma kota", 0xB2B2B2, true, true, true, true);
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->Color()->Width(), 400);
    // Framed and transparent, the blank cell between "ala" and "ma" (the
    // fourth of the first row's six) is the grey given, opaque, not the
    // frame's middle colour.
    const TSize frame = PictureSize(store.tackabordergr.get());
    // Recomputes the tile layout to find the blank cell. With a 40 by 40 frame the inner area
    // would be 400 - 14 - 10 = 376 by 276.
    const int innerW = 400 - 14 - (frame.cx - 30), innerH = 300 - 14 - (frame.cy - 30);
    const int refW = store.GetLetterTileWidth(), refH = store.GetLetterTileHeight();
    // Six columns set the tile width, 376 / 6 = 62 in that example, and the height follows from
    // the reference tile's proportions.
    int tw = innerW / 6, th = refH * tw / refW;
    // If two rows do not fit, the height decides and the width is derived from it. The comma keeps
    // both assignments under the if.
    if (innerH < th * 2) th = innerH / 2, tw = refW * th / refH;
    // The six by two grid is centred and the fourth cell starts three tiles in: with tw = 62, x =
    // (400 - 372) / 2 + 186 = 200.
    const int x = (400 - 6 * tw) / 2 + 3 * tw, y = (300 - 2 * th) / 2;
    // Nine samples, one pixel inside the edges and at the middle, catch a fill that covers just
    // part of the cell.
    for (const int dy : {1, th / 2, th - 2})
      for (const int dx : {1, tw / 2, tw - 2}) {
        EXPECT_EQ(tiles->Color()->GetPixel(x + dx, y + dy) & 0xFFFFFF, TColor{0xB2B2B2}) << dx << "," << dy;
        EXPECT_EQ(tiles->Alpha()->ScanLine(y + dy)[x + dx], 255);
      }
  }
}

TEST_F(SkinStoreTest, AMissingFileStopsTheLoadNamingItsPathAndSoDoesAMismatchedPair) {
  const CScreen screen = Screen(1024, 768);
  const fs::path missing = platform::ResolvePath(home, L"data\\mbutt\\1024_bHelp_o_w.+bmp");
  // remove returns false for a file that does not exist, so a wrong path stops the test here and
  // cannot pass for the intended failure.
  ASSERT_TRUE(fs::remove(missing));
  {
    CAppBitmaps store(&screen);
    try {
      store.Load();
      FAIL() << "no error";
    } catch (const EFOpenError& e) {
      EXPECT_NE(e.Message().find(L"1024_bHelp_o_w.+bmp"), UnicodeString::npos) << platform::WideToUtf8(e.Message());
    }
    // Load does not roll back: pictures read before the error stay in the store, and those after
    // it stay unfilled. This pair of checks also fixes the loading order of the two buttons.
    EXPECT_TRUE(Filled(store.bHelp_n.get()));  // loaded before the failure
    EXPECT_FALSE(Filled(store.bExit_n.get()));
  }
  // Halves of different sizes.
  TBitmap other;
  LoadPictureFile(&other, platform::PathToWide(platform::ResolvePath(home, L"data\\mbutt\\1024_bCofnij_n_w.+bmp")), 0);
  // Three extra columns make this half differ in size from the untouched other half of the bHelp_o
  // pair.
  other.SetSize(other.Width() + 3, other.Height());
  TMemoryStream bytes;
  other.SaveToStream(bytes);
  // The buffer is transformed in place, keyed by the target file's own stem in lower case, before
  // it is saved under that name. The loader must be able to read the file, so that the size
  // mismatch is what stops it.
  TransformBuffer(L"1024_bhelp_o_w", bytes.Bytes().data(), bytes.Size());
  bytes.SaveToFile(missing);
  CAppBitmaps store(&screen);
  EXPECT_THROW(store.Load(), ETransBitmap);
}

TEST_F(SkinStoreTest, TheResourceManagerSkinLoadsAndFitsItsBackground) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{1600, 1200}}) {
    const CScreen screen = Screen(w, h);
    CZarzadzanieZasobamiBitmaps store(&screen);
    ASSERT_NO_THROW(store.Load()) << w;
    for (const auto& e : CZarzadzanieZasobamiBitmaps::Set())
      EXPECT_TRUE(Filled((store.*e.member).get())) << e.file.stem;
    EXPECT_EQ(store.background->Width(), w);
    EXPECT_EQ(store.background->Height(), h);
    EXPECT_TRUE(Filled(store.suwak3light.get()));
    EXPECT_EQ(store.checkCells->pictures[1], store.c1.get());
    // Here each state shows the same picture, so the loop compares every slot with c8.
    for (CTransBitmap* p : store.checkCellsFixed->pictures) EXPECT_EQ(p, store.c8.get());
  }
}

// The contact sheet for review: every picture of the main and panel sets at
// each class, over a checkerboard so that partial transparency shows, in
// <build>/review/skin-<class>.png. It asserts nothing, so ctest leaves it
// out: the target skin-contact-sheet runs it.
TEST_F(SkinStoreTest, DISABLED_ContactSheet) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 1024}}) {
    const CScreen screen = Screen(w, h);
    CAppBitmaps store(&screen);
    store.Load();
    store.LoadPlusMinusButtons();
    store.LoadShowBitmaps();
    store.LoadPairsBitmaps();
    store.LoadCaptionBitmaps();
    // Borrowed pointers: the store and the local tiles own the pictures, so both must live until
    // the sheet has been drawn.
    std::vector<const CTransBitmap*> pictures;
    for (const auto& e : CAppBitmaps::MainSet()) pictures.push_back((store.*e.member).get());
    for (const auto& e : CAppBitmaps::PluginSets()) pictures.push_back((store.*e.member).get());
    for (const CTransBitmap* p : {store.patientNameBackground.get(), store.scanningPanel.get(),
                                  store.optionsBox1.get(), store.showPanelBackground.get()})
      pictures.push_back(p);
    std::vector<TBound> bounds;
    pictures.push_back(store.ComposeResultLabels(600, bounds));
    auto tiles = store.ComposeLetterTiles(500, 260, L"ala ma kota", 0xB2B2B2, true, true, true, true);
    pictures.push_back(tiles.get());
    const int sheetW = 1800, gap = 8;
    int x = gap, y = gap, rowH = 0;
    std::vector<std::pair<int, int>> places;
    for (const CTransBitmap* p : pictures) {
      const int pw = p->Color()->Width(), ph = p->Color()->Height();
      // Pictures fill rows from left to right. At x = 516 a picture 1300 wide needs 516 + 1300 + 8
      // = 1824, more than 1800, so it opens a new row below the tallest picture of the current
      // one.
      if (x + pw + gap > sheetW) x = gap, y += rowH + gap, rowH = 0;
      // Stored in the order of pictures, because the drawing loop uses one index for both vectors.
      places.emplace_back(x, y);
      x += pw + gap;
      rowH = std::max(rowH, ph);
    }
    // The last row is still open when the loop ends, so its height is added here. The sheet can be
    // created only now that its height is known.
    const int lettersY = y + rowH + gap;
    TBitmap sheet(sheetW, lettersY + 100, pf24bit);
    // Squares of eight pixels: at (8, 0) the sum is 1, giving grey, and at (8, 8) it is 2, giving
    // white.
    for (int yy = 0; yy < sheet.Height(); ++yy)
      for (int xx = 0; xx < sheetW; ++xx)
        sheet.SetPixel(xx, yy, ((xx / 8 + yy / 8) % 2) ? 0xDDDDDD : 0xFFFFFF);
    for (size_t i = 0; i < pictures.size(); ++i)
      BlendTransparent(&sheet, places[i].first, places[i].second, pictures[i]->Color(), pictures[i]->Alpha(), nullptr,
                       &sheet, places[i].first, places[i].second, 255);
    for (int i = 0; i < kLetterCount; ++i)
      sheet.Canvas()->Draw(gap + i * 46, lettersY, *store.letterPictures[i]);
    rivo::test::SavePng(sheet, rivo::test::ReviewFolder() / ("skin-" + std::to_string(w) + ".png"));
    rivo::test::SavePng(*store.background, rivo::test::ReviewFolder() / ("skin-background-" + std::to_string(w) + ".png"));
  }
}

TEST_F(SkinStoreTest, LoadsDoNotDependOnTheCurrentFolder) {
  const CScreen screen = Screen(1280, 1024);
  const fs::path before = fs::current_path();
  // A relative path would now be looked up in the folder above the installation and not be found.
  fs::current_path(dir.Path());
  CAppBitmaps store(&screen);
  // EXPECT, not ASSERT, so that a failure still reaches the line restoring the current folder,
  // which is shared by the whole process.
  EXPECT_NO_THROW(store.Load());
  EXPECT_NO_THROW(store.LoadPairsBitmaps());
  fs::current_path(before);
}

}  // namespace
