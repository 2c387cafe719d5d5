// The skin store's tables, names and the pictures it composes without files.
#include <gtest/gtest.h>

#include <set>

#include "platform/graphics/Canvas.h"
#include "platform/window/Headless.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Screen.h"

namespace {

// CScreen takes its size from the monitor list while it is being constructed, so the fake monitor
// is set before and cleared after. The returned object keeps the size, and later tests don't
// inherit the monitor.
CScreen Screen(int w, int h) {
  platform::headless::SetMonitors({TRect{0, 0, w, h}});
  CScreen screen;
  platform::headless::SetMonitors({});
  return screen;
}

// Keeps the extension. For a name without a backslash find_last_of gives npos, and npos + 1 wraps
// to 0, so the whole name comes back.
std::wstring Stem(const std::wstring& name) { return name.substr(name.find_last_of(L'\\') + 1); }

TEST(AppBitmapsTables, TheMainSetHoldsThePicturesTheProgramLoads) {
  // Sets, because the table may name the same file more than once; the totals below therefore
  // count distinct names, not table entries.
  std::set<UnicodeString> pairs, singles;
  for (const auto& e : CAppBitmaps::MainSet()) {
    const UnicodeString black = SkinFileName(e.file, L"1024_", L"1024_", false);
    (e.file.marker == SkinMarker::kSingle ? singles : pairs).insert(black);
  }
  EXPECT_EQ(pairs.size(), 240u);  // bSzablony and bAddSzablony read their "_o" pair twice
  EXPECT_EQ(singles.size(), 6u);
  EXPECT_EQ(kLetterCount, 38);
  // Position 34 matters beyond this table: the letter measure takes its tile aspect from that
  // picture, so reordering the names would change the layout.
  EXPECT_STREQ(kLetterNames[34], L"y");
  EXPECT_STREQ(kLetterNames[35], L"w");
  EXPECT_EQ(LetterFileName(1), L"data\\pal\\_a^.+bmp");
  EXPECT_EQ(SkinFileName(kMessageBackgroundFile, L"1024_", L"1024_", false), L"data\\msg\\msg.+jpg");
  // Spot checks of names, markers and extensions.
  const std::set<std::wstring> expected = {
      L"data\\mbutt\\1024_bHelp_n_b.+bmp",  L"data\\main\\tabcontrol_tabB.+bmp", L"data\\main\\1024_c1b.+bmp",
      L"data\\main\\r2b.+bmp",              L"data\\main\\1024_SortArrow_up_b.bmp", L"data\\main\\suwak1h.+jpg",
      L"data\\pImages\\tackab_b.+bmp",      L"data\\msg\\msgok_p_b.+bmp",        L"data\\main\\1024_lPacjent_b.+bmp",
      L"data\\square\\1024_bDelete_d_b.+bmp", L"data\\mbutt\\1024_bDelete_d_b.+bmp",
      L"data\\main\\1024_combo_arrowUB.+bmp", L"data\\main\\1024_c2light_b.+bmp"};
  std::set<std::wstring> all;
  for (const auto& e : CAppBitmaps::MainSet()) all.insert(SkinFileName(e.file, L"1024_", L"1024_", false));
  for (const auto& name : expected) EXPECT_TRUE(all.count(name)) << platform::WideToUtf8(name);
}

TEST(AppBitmapsTables, ClassThreeUsesTheFullPrefixOnlyForThePatientLabelAndTheBackground) {
  const CScreen screen = Screen(1920, 1200);
  // Fatal on purpose: the prefixes checked below hold only for this class, so going on with
  // another one would give a long list of misleading failures.
  ASSERT_EQ(screen.resolutionClass, 3);
  const CAppBitmaps store(&screen);
  for (const auto& e : CAppBitmaps::MainSet()) {
    const UnicodeString name = SkinFileName(e.file, store.prefix, store.prefixFull, false);
    const bool full = name.find(L"1600_") != UnicodeString::npos;
    // Compares two conditions, so it fails both when another picture gets the full prefix and when
    // the patient label loses it.
    EXPECT_EQ(full, Stem(name) == L"1600_lPacjent_b.+bmp") << platform::WideToUtf8(name);
  }
  EXPECT_EQ(SkinFileName(kBackgroundFile, store.prefix, store.prefixFull, false), L"data\\tlo\\1600_tlo.+bmp");
  EXPECT_EQ(store.folderMbutt, L"data\\mbutt\\1280_");
}

TEST(AppBitmapsTables, UnitsTruncateTheScale) {
  // The cases fit width / 128 with the fraction dropped: 1366 / 128 is 10.67 and gives 10, 1279 /
  // 128 is 9.99 and gives 9. Rounding to nearest would give 11 and 10.
  const struct {
    int w, h, unitX;
  } cases[] = {{1366, 768, 10}, {1279, 1024, 9}, {1024, 768, 8}};
  for (const auto& c : cases) {
    const CScreen screen = Screen(c.w, c.h);
    const CAppBitmaps store(&screen);
    EXPECT_EQ(store.unitX, c.unitX) << c.w;
  }
}

class LetterTilesTest : public ::testing::Test {
 protected:
  // The store is given the address of screen, so screen has to stay declared before it: members
  // are built in declaration order and destroyed in reverse. Blank 100 × 150 letters and a 44 × 44
  // border stand in for the skin files, which fixes the tile aspect at 2:3 for the figures in the
  // tests below.
  LetterTilesTest() : screen(Screen(1280, 1024)), store(&screen) {
    for (int i = 0; i < kLetterCount; ++i) {
      store.letterPictures[i] = std::make_unique<TBitmap>(100, 150, pf24bit);
    }
    store.tackabordergr->CreateBlank(44, 44, 255);
  }
  // Turns the cells back into letter names by comparing pointers, since the blank pictures all
  // look the same. A null cell is a separator and becomes a single space.
  std::vector<std::wstring> Units(const std::wstring& text) {
    std::vector<std::wstring> units;
    for (TBitmap* cell : store.BuildLetterSequence(text).cells) {
      if (!cell) {
        units.push_back(L" ");
        continue;
      }
      for (int i = 0; i < kLetterCount; ++i)
        if (store.letterPictures[i].get() == cell) units.push_back(kLetterNames[i]);
    }
    return units;
  }
  CScreen screen;
  CAppBitmaps store;
};

TEST_F(LetterTilesTest, TextBecomesCells) {
  using V = std::vector<std::wstring>;
  // Two-character names win over single letters, so "ch" and "a^" are one tile each, while "dz"
  // has no tile and splits into two. Capitals are lowered and a hyphen separates like a space. One
  // character without a tile, as in "kot1", empties the whole result instead of being skipped, and
  // an accented letter counts only in its "^" spelling.
  const struct {
    const wchar_t* text;
    V units;
  } cases[] = {
      {L"chrza^szcz", {L"ch", L"rz", L"a^", L"sz", L"cz"}},
      {L"z^o^l^w", {L"z^", L"o^", L"l^", L"w"}},
      {L"dzwon", {L"d", L"z", L"w", L"o", L"n"}},
      {L"Ala", {L"a", L"l", L"a"}},
      {L"x", {L"x"}},
      {L"kot-pies", {L"k", L"o", L"t", L" ", L"p", L"i", L"e", L"s"}},
      {L"q", {}},
      {L"b^", {}},
      {L"kot1", {}},
      {L"\u017C", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Units(c.text), c.units) << platform::WideToUtf8(c.text);
  EXPECT_EQ(store.BuildLetterSequence(L"ala ma kota").wordLengths, (std::vector<int>{3, 2, 4}));
  // A leading space closes an empty first word, so callers must cope with a length of 0.
  EXPECT_EQ(store.BuildLetterSequence(L" kot").wordLengths, (std::vector<int>{0, 3}));
}

TEST_F(LetterTilesTest, RowsBreakGreedilyAtTheLimit) {
  // Reused by every call below, so the last check also shows that the list is rebuilt and not
  // appended to.
  std::vector<int> rows;
  int count = 0;
  // Words in a row are joined by one separator cell: 3 + 1 + 2 = 6. Adding 1 + 4 would make 11,
  // and reaching the limit already breaks the row, so 4 starts a new one. The return value is the
  // longest row.
  EXPECT_EQ(CAppBitmaps::BreakLetterRows(true, {3, 2, 4}, 11, rows, count), 6);
  EXPECT_EQ(rows, (std::vector<int>{6, 4}));
  EXPECT_EQ(count, 2);
  // A single word is not split, even when it reaches the limit by itself.
  EXPECT_EQ(CAppBitmaps::BreakLetterRows(true, {10}, 10, rows, count), 10);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(CAppBitmaps::BreakLetterRows(false, {3, 2}, 7, rows, count), 7);
  // Empty words never open a row.
  EXPECT_EQ(CAppBitmaps::BreakLetterRows(true, {0, 3}, 4, rows, count), 3);
  EXPECT_EQ(rows, (std::vector<int>{3}));
}

TEST_F(LetterTilesTest, TilesFitTheBox) {
  auto loose = store.ComposeLetterTiles(400, 300, L"kot", 0xB2B2B2, true, false, false, false);
  ASSERT_TRUE(loose);
  // Three tiles share 400 pixels: 400 / 3 = 133 each, so 399 in all. The height is 133 × 150 / 100
  // = 199.5, cut to 199. With the last argument true the result takes the full box instead.
  EXPECT_EQ(loose->Color()->Width(), 399);
  EXPECT_EQ(loose->Color()->Height(), 199);
  auto filled = store.ComposeLetterTiles(400, 300, L"kot", 0xB2B2B2, true, false, false, true);
  EXPECT_EQ(filled->Color()->Width(), 400);
  EXPECT_EQ(filled->Color()->Height(), 300);
  auto low = store.ComposeLetterTiles(400, 100, L"kot", 0xB2B2B2, true, false, false, false);
  // Here the height is the limit: a tile 100 high is 100 × 100 / 150 = 66 wide, and three make
  // 198.
  EXPECT_EQ(low->Color()->Width(), 198);
  EXPECT_EQ(low->Color()->Height(), 100);
  // Leading separators, separators only, and boxes too small give no row
  // past the list and no empty tiles.
  EXPECT_TRUE(store.ComposeLetterTiles(400, 300, L" kot", 0, true, true, true, true));
  EXPECT_TRUE(store.ComposeLetterTiles(400, 300, L"ala ma  kota", 0, true, true, true, true));
  EXPECT_FALSE(store.ComposeLetterTiles(400, 300, L"  ", 0, true, true, true, true));
  // Two pixels shared by three tiles leave each one 0 wide, so nothing is composed.
  EXPECT_FALSE(store.ComposeLetterTiles(2, 2, L"kot", 0, true, false, false, false));
  EXPECT_FALSE(store.ComposeLetterTiles(400, 300, L"", 0, true, false, false, false));
}

TEST_F(LetterTilesTest, PlaceholderTileHasItsIconInTheMiddle) {
  store.brakZasobu->CreateBlank(64, 64, 255);
  TCanvas& c = *store.brakZasobu->Color()->Canvas();
  // White, so that the icon's edges can be told from the black tile around it.
  c.Brush.Color = clWhite;
  c.FillRect({0, 0, 64, 64});
  auto tile = store.ComposeMissingTile(300, 200);
  ASSERT_TRUE(tile);
  // The icon starts at (300 - 32) / 2 = 134 across and (200 - 32) / 2 = 84 down. Offset 32 still
  // belongs to it and offset 33 does not, so it spans columns 134 to 166.
  EXPECT_EQ(tile->Color()->GetPixel(134, 84), clWhite);
  EXPECT_EQ(tile->Color()->GetPixel(134 + 32, 84 + 32), clWhite);
  EXPECT_EQ(tile->Color()->GetPixel(133, 84), clBlack);
  EXPECT_EQ(tile->Color()->GetPixel(134 + 33, 84), clBlack);
  CTransBitmap* cached = store.GetMissingImageTile(300, 200, false);
  // With false the stored tile is returned whatever size is asked for, hence the same pointer for
  // 50 × 50. With true the tile is made at the new size, and the old pointer is not used after
  // that.
  EXPECT_EQ(store.GetMissingImageTile(50, 50, false), cached);
  EXPECT_EQ(store.GetMissingImageTile(50, 50, true)->Color()->Width(), 50);
  EXPECT_FALSE(store.ComposeMissingTile(0, 10));
}

TEST_F(LetterTilesTest, FramedPictureIsFittedByHeightAndCentred) {
  // Much taller than the inner box, so height decides: 400 shrinks to 200 and the width of 100 to
  // 50. The picture then covers columns 139 to 188.
  TBitmap picture(100, 400, pf24bit);
  picture.Canvas()->Brush.Color = clWhite;
  picture.Canvas()->FillRect({0, 0, 100, 400});
  // Box 328 × 228 with the 14/14 borders gives an inner box of 300 × 200.
  auto result = store.ComposeFramedPicture(328, 228, &picture, 0xB2B2B2, true, true, true);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Color()->Width(), 328);
  EXPECT_EQ(result->Alpha()->ScanLine(114)[164], 255);  // the picture, 50 wide, in the middle
  EXPECT_EQ(result->Color()->GetPixel(164, 114), picture.GetPixel(0, 0));
  EXPECT_EQ(result->Color()->GetPixel(139, 114), picture.GetPixel(0, 0));  // (328 - 50) / 2
  EXPECT_EQ(result->Color()->GetPixel(138, 114), clBlack);                 // the frame's middle
}

TEST(ResourceManagerBackground, QuartersCoverTheWholePicture) {
  // Odd sizes on both sides make the halves unequal. With one flat colour resampling cannot change
  // a value, so any difference means a pixel that no quarter wrote. The points are the four
  // corners and both sides of the seam at 1921 / 2 = 960 and 1081 / 2 = 540.
  TBitmap source(101, 81, pf24bit);
  source.Canvas()->Brush.Color = 0x336699;
  source.Canvas()->FillRect({0, 0, 101, 81});
  TBitmap destination(1921, 1081, pf24bit);
  ResampleByQuarters(&destination, &source);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{1920, 1080}, std::pair{960, 540}, std::pair{959, 539},
                      std::pair{1920, 0}, std::pair{0, 1080}})
    EXPECT_EQ(destination.GetPixel(x, y), 0x336699) << x << "," << y;
}

}  // namespace

// The measure before composing: the composer's own split, the tile aspect
// of the reference letter, the box height limiting a low box, the frame's
// margins added; nothing for a text without tiles or an empty reference.
TEST_F(LetterTilesTest, MeasureTellsTheComposersTiles) {
  // The expected values are tile width, tile height, columns and rows. Three letters in 300 pixels
  // give 100 × 150; a box 90 high cuts that to 90 × 100 / 150 = 60 wide. A frame takes 14 + 14 off
  // the box before the division and adds it back to the tile: 328 - 28 = 300, then 100 + 28.
  struct Case {
    const wchar_t* text;
    int w, h;
    bool framed;
    CAppBitmaps::LetterMeasure expected;
  } const cases[] = {
      {L"kot", 300, 1000, false, {100, 150, 3, 1}},
      {L"kot", 300, 90, false, {60, 90, 3, 1}},
      {L"kot", 300 + 14 + 14, 1000, true, {100 + 28, 150 + 28, 3, 1}},
      {L"123", 300, 1000, false, {0, 0, 0, 0}},
      {L"", 300, 1000, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const CAppBitmaps::LetterMeasure m = store.MeasureLetterTiles(c.w, c.h, false, c.text, c.framed);
    EXPECT_EQ(m.tileWidth, c.expected.tileWidth) << c.text << c.h;
    EXPECT_EQ(m.tileHeight, c.expected.tileHeight) << c.text << c.h;
    EXPECT_EQ(m.columns, c.expected.columns) << c.text << c.h;
    EXPECT_EQ(m.rows, c.expected.rows) << c.text << c.h;
  }
  // The composer agrees with the measure.
  CAppBitmaps::Picture tiles = store.ComposeLetterTiles(300, 90, L"kot", clWhite, false, true, false, false);
  ASSERT_NE(tiles, nullptr);
  // Three columns of the measured 60 × 90 tile: 3 × 60 = 180.
  EXPECT_EQ(PictureSize(tiles.get()), (TSize{180, 90}));
  // The text "kot" does not contain this letter, yet the measure becomes all zeros, because the
  // aspect comes from this picture and an empty one has none.
  store.letterPictures[34] = std::make_unique<TBitmap>();  // an empty "_y"
  const CAppBitmaps::LetterMeasure none = store.MeasureLetterTiles(300, 90, false, L"kot", false);
  EXPECT_EQ(none.tileWidth + none.tileHeight + none.columns + none.rows, 0);
}
