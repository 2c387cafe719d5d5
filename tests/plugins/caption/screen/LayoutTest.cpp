// The caption window's geometry as tables at 1280 × 1024 and 1024 × 768:
// the work area, the gaps and the top row, the media frame, the board and
// the answer rows with their tile and font sizes, and the hint split.
#include <gtest/gtest.h>

#include "plugins/caption/PoLayout.h"
#include "shared/db/SystemUtilities.h"
#include "tests/plugins/caption/screen/CaptionScreenFixture.h"

namespace rivo::test {
namespace {

using namespace caption;

TEST(CaptionLayout, WorkAreaGapsAndTopRowAtBothScreens) {
  const struct {
    int w, h, cls;
    TRect work;
    int gap;
    WordGaps word;
  } cases[] = {{1280, 1024, 2, TRect{19, 76, 19 + 1244, 76 + 930}, 10, {9, 9, 4, 4}},
               {1024, 768, 1, TRect{15, 57, 15 + 995, 57 + 697}, 8, {7, 7, 3, 3}}};
  for (const auto& c : cases) {
    const CScreen s = ScreenOf(c.w, c.h, c.cls);
    EXPECT_EQ(WorkArea(s), c.work) << c.w;
    EXPECT_EQ(StandardGap(s), c.gap) << c.w;
    const WordGaps g = WordScreenGaps(c.gap, c.gap);
    EXPECT_EQ(g.h, c.word.h);
    EXPECT_EQ(g.l, c.word.l);
    EXPECT_EQ(g.m, c.word.m);
    EXPECT_EQ(g.o, c.word.o);
    // Whatever the pictures' widths, the row ends gapX left of the edge and
    // keeps gapX between its buttons.
    for (const std::vector<int>& widths : {std::vector<int>{150, 150, 150, 150, 150}, {97, 131, 64, 150, 33}}) {
      const std::vector<int> lefts = TopRowLefts(c.work, c.gap, widths);
      ASSERT_EQ(lefts.size(), widths.size());
      EXPECT_EQ(lefts[0] + widths[0], c.work.Right - c.gap);
      for (size_t i = 1; i < lefts.size(); ++i) EXPECT_EQ(lefts[i] + widths[i], lefts[i - 1] - c.gap);
    }
  }
}

TEST(CaptionLayout, MediaFrameAndPanelsByKind) {
  const struct {
    int w, h, cls, kind;
    TSize content;
    TSize frame;
    int answerHeight;
  } cases[] = {
      {1280, 1024, 2, plugin::kMediaPicture, {}, {448, 336}, 200},
      {1280, 1024, 2, plugin::kMediaVideo, {}, {448, 336}, 200},
      {1280, 1024, 2, plugin::kMediaSound, {150, 150}, {186, 186}, 200},
      // A short text: raised to 127 × 72 first, then the gaps.
      {1280, 1024, 2, plugin::kMediaText, {40, 20}, {127 + 36, 84 + 36}, 335},
      {1280, 1024, 2, plugin::kMediaLetters, {}, {1244 - 18, 336}, 200},
      {1024, 768, 1, plugin::kMediaPicture, {}, {337, 253}, 150},
      // h(32) is 25 and is multiplied by 0.8 and 0.75 once more: 40 and 37.
      {1024, 768, 1, plugin::kMediaText, {300, 60}, {340 + 28, 97 + 28}, 251},
      {1024, 768, 1, plugin::kMediaSound, {120, 120}, {148, 148}, 150},
  };
  for (const auto& c : cases) {
    const CScreen s = ScreenOf(c.w, c.h, c.cls);
    const WordGaps g = WordScreenGaps(StandardGap(s), StandardGap(s));
    const TSize f = MediaFrameSize(s, c.kind, g, c.content, WorkArea(s).Width());
    EXPECT_EQ(f.cx, c.frame.cx) << c.w << " kind " << c.kind;
    EXPECT_EQ(f.cy, c.frame.cy) << c.w << " kind " << c.kind;
    EXPECT_EQ(AnswerPanelHeight(s, c.kind), c.answerHeight) << c.w << " kind " << c.kind;
  }
}

TEST(CaptionLayout, TheCaptioningBoardIsThreeRowsOfElevenEndingInTheSpace) {
  const UnicodeString lower = CaptioningAlphabet(false);
  ASSERT_EQ(lower.size(), 33u);
  EXPECT_EQ(lower, L"aąbcćdeęfghijklłmnńoóprsśtuwyzżź ");
  EXPECT_EQ(CaptioningAlphabet(true), L"AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŻŹ ");
  EXPECT_EQ(BoardColumns(false, 33), 11);
  const TileGrid grid = BoardGrid(1226, 358, 33, 11, WordGaps{9, 9, 4, 4});
  EXPECT_EQ(grid.rows, 3);
  const TPoint last = BoardTilePosition(grid, 32, WordGaps{9, 9, 4, 4});
  EXPECT_EQ(last.X, grid.x0 + 10 * (grid.tileWidth + 4));
  EXPECT_EQ(last.Y, grid.y0 + 2 * (grid.tileHeight + 4));
}

TEST(CaptionLayout, ArrangingUsesSixColumnsAboveTenCharacters) {
  const struct {
    int letters, columns;
  } cases[] = {{1, 1}, {3, 3}, {10, 10}, {11, 6}, {17, 6}};
  for (const auto& c : cases) EXPECT_EQ(BoardColumns(true, c.letters), c.columns) << c.letters;
}

TEST(CaptionLayout, BoardTileAndFontSizesAtBothScreens) {
  // The board of a picture word: the work area less the frame, the answer
  // panel and four gaps.
  const struct {
    int w, h, cls;
    int boardWidth, boardHeight;
    int tileWidth, tileHeight, fontSize, x0, y0;
  } cases[] = {{1280, 1024, 2, 1226, 930 - 336 - 200 - 36, 106, 106, 89, 10, 16},
               {1024, 768, 1, 981, 697 - 253 - 150 - 28, 85, 82, 69, 8, 7}};
  for (const auto& c : cases) {
    const CScreen s = ScreenOf(c.w, c.h, c.cls);
    const WordGaps g = WordScreenGaps(StandardGap(s), StandardGap(s));
    const TileGrid grid = BoardGrid(c.boardWidth, c.boardHeight, 33, 11, g);
    EXPECT_EQ(grid.tileWidth, c.tileWidth) << c.w;
    EXPECT_EQ(grid.tileHeight, c.tileHeight) << c.w;
    EXPECT_EQ(grid.fontSize, c.fontSize) << c.w;
    EXPECT_EQ(grid.x0, c.x0) << c.w;
    EXPECT_EQ(grid.y0, c.y0) << c.w;
    // The grid stays inside the board.
    const TPoint last = BoardTilePosition(grid, 32, g);
    EXPECT_LE(last.X + grid.tileWidth, c.boardWidth);
    EXPECT_LE(last.Y + grid.tileHeight, c.boardHeight);
  }
}

TEST(CaptionLayout, AnswerRowsBreakBetweenWords) {
  // Words of 3, 2 and 4 letters: the limit is 8, so "abc de" (6) and "fghi".
  const WordGaps g{9, 9, 4, 4};
  const AnswerGrid a = LayoutAnswer(1226, 200, L"abc de fghi", g, 8);
  EXPECT_EQ(a.columns, 6);
  EXPECT_EQ(a.rowLengths, (std::vector<int>{6, 4}));
  EXPECT_EQ(a.tileWidth, (1226 - 7 * 4 - 18) / 6);
  EXPECT_EQ(a.tileHeight, std::min((200 - 3 * 4 - 18) / 2, a.tileWidth));
  const std::vector<AnswerLetter> letters = PlaceAnswerLetters(L"abc de fghi", a.rowLengths);
  ASSERT_EQ(letters.size(), 9u);
  // The gap within the first row takes position 3; the space at the break
  // takes none.
  const int positions[] = {0, 1, 2, 4, 5, 6, 7, 8, 9};
  const int rows[] = {1, 1, 1, 1, 1, 2, 2, 2, 2};
  const int columns[] = {1, 2, 3, 5, 6, 1, 2, 3, 4};
  for (size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(letters[i].position, positions[i]) << i;
    EXPECT_EQ(letters[i].row, rows[i]) << i;
    EXPECT_EQ(letters[i].column, columns[i]) << i;
  }
  // A full row starts at ax0; the shorter one is centred.
  const TPoint first = AnswerTilePosition(a, letters[0], g);
  EXPECT_EQ(first.X, a.ax0 + g.m);
  const TPoint secondRow = AnswerTilePosition(a, letters[5], g);
  EXPECT_EQ(secondRow.X, a.ax0 + g.m + (a.tileWidth + g.m));
  EXPECT_EQ(secondRow.Y, a.ay0 + a.tileHeight + 2 * g.o);
  const TPoint lastTile = AnswerTilePosition(a, letters[8], g);
  EXPECT_LE(lastTile.X + a.tileWidth, 1226);
  EXPECT_LE(lastTile.Y + a.tileHeight, 200);
}

TEST(CaptionLayout, AnswerTilesAndFontAtBothScreens) {
  const struct {
    int w, h, cls;
    int panelWidth, panelHeight, border;
    int tileWidth, tileHeight, pictureHeight, fontSize;
  } cases[] = {{1280, 1024, 2, 1226, 200, 8, 397, 174, 158, 141},
               {1024, 768, 1, 981, 150, 6, 318, 130, 118, 105}};
  for (const auto& c : cases) {
    const CScreen s = ScreenOf(c.w, c.h, c.cls);
    const WordGaps g = WordScreenGaps(StandardGap(s), StandardGap(s));
    const AnswerGrid a = LayoutAnswer(c.panelWidth, c.panelHeight, L"kot", g, c.border);
    EXPECT_EQ(a.columns, 3);
    EXPECT_EQ(a.tileWidth, c.tileWidth) << c.w;
    EXPECT_EQ(a.tileHeight, c.tileHeight) << c.w;
    EXPECT_EQ(a.pictureHeight, c.pictureHeight) << c.w;
    EXPECT_EQ(a.fontSize, c.fontSize) << c.w;
  }
}

TEST(CaptionLayout, HintSplitsAndCounts) {
  const struct {
    int n, wantBegin, wantMiddle, wantEnd;
    HintSplit split;
    std::vector<int> hints;  // the positions given
  } cases[] = {
      // One letter: the beginning count would fill it, so it drops to 0.
      {1, 1, 1, 1, {1, 0, 0, 0, 0, 0}, {}},
      {2, 1, 0, 0, {1, 0, 1, 1, 0, 0}, {0}},
      {2, 1, 1, 1, {1, 0, 1, 1, 0, 0}, {0}},
      // Three letters with every count 1: the middle one stays to be filled.
      {3, 1, 1, 1, {1, 1, 1, 1, 0, 1}, {0, 2}},
      {7, 0, 1, 0, {3, 2, 2, 0, 1, 0}, {4}},
      {7, 0, 2, 0, {3, 2, 2, 0, 2, 0}, {3, 4}},
      {7, 1, 0, 1, {3, 2, 2, 1, 0, 1}, {0, 6}},
      // Asked for more than a part holds: lowered to the part, and one less
      // where all would be given.
      {7, 9, 9, 9, {3, 2, 2, 3, 1, 2}, {0, 1, 2, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    const HintSplit s = SplitHints(c.n, c.wantBegin, c.wantMiddle, c.wantEnd);
    EXPECT_EQ(s.begin, c.split.begin) << c.n;
    EXPECT_EQ(s.middle, c.split.middle) << c.n;
    EXPECT_EQ(s.end, c.split.end) << c.n;
    EXPECT_EQ(s.beginCount, c.split.beginCount) << c.n;
    EXPECT_EQ(s.middleCount, c.split.middleCount) << c.n;
    EXPECT_EQ(s.endCount, c.split.endCount) << c.n;
    std::vector<int> hints;
    for (int p = 0; p < c.n; ++p)
      if (IsHintPosition(s, p)) hints.push_back(p);
    EXPECT_EQ(hints, c.hints) << c.n << " " << c.wantBegin << c.wantMiddle << c.wantEnd;
  }
}

TEST(CaptionLayout, LegendEntriesInHalvesAndThirds) {
  EXPECT_EQ(LegendEntryLeft(1244, 2, 0, 40, 300, 10), (622 - 40 - 300 - 10) / 2);
  EXPECT_EQ(LegendEntryLeft(1244, 2, 1, 40, 300, 10), 622 + (622 - 40 - 300 - 10) / 2);
  EXPECT_EQ(LegendEntryLeft(1244, 3, 2, 40, 200, 10), 2 * 1244 / 3 + (1244 / 3 - 40 - 200 - 10) / 2);
}

}  // namespace
}  // namespace rivo::test
