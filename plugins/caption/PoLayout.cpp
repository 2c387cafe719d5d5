// The caption window's geometry.
#include "plugins/caption/PoLayout.h"

#include <algorithm>
#include <cmath>

#include "plugins/caption/PoRun.h"
#include "shared/db/SystemUtilities.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"

namespace caption {

// Turns the screen's scale factors and the panel sizes into whole-pixel positions for the caption
// window, dropping fractions. No state is kept here: each result is handed back, and the caller
// passes it to the next step. The gaps feed both grids; the board grid then places its tiles,
// while the answer's row lengths first place the letters and then centre their rows. One set of
// gaps has to serve a grid and its tile positions, or the tiles drift off the centred block.
int H(const CScreen& screen, double n) { return static_cast<int>(n * static_cast<double>(screen.scaleX)); }
int V(const CScreen& screen, double n) { return static_cast<int>(n * static_cast<double>(screen.scaleY)); }

TRect WorkArea(const CScreen& s) {
  const int left = H(s, 19), top = V(s, 76);
  return TRect{left, top, left + H(s, 1244), top + V(s, 930)};
}

int StandardGap(const CScreen& s) { return H(s, 10); }

// Places from right to left, each left edge serving as the next right edge: a right edge of 1000,
// gap 10 and widths 100 and 50 give 890 and 830.
std::vector<int> TopRowLefts(const TRect& workArea, int gapX, const std::vector<int>& widths) {
  std::vector<int> lefts;
  int right = workArea.Right;
  for (int w : widths) {
    const int left = right - w - gapX;
    lefts.push_back(left);
    right = left;
  }
  return lefts;
}

// The half gaps come from the already truncated ones: gapX 10 gives h 9 and m 4.
WordGaps WordScreenGaps(int gapX, int gapY) {
  WordGaps g;
  g.h = static_cast<int>(gapX * 0.9);
  g.l = static_cast<int>(gapY * 0.9);
  g.m = static_cast<int>(g.h * 0.5);
  g.o = static_cast<int>(g.l * 0.5);
  return g;
}

TSize MediaFrameSize(const CScreen& s, int kind, const WordGaps& g, TSize content, int workWidth) {
  const double fx = s.scaleX, fy = s.scaleY;
  switch (kind) {
    case plugin::kMediaSound:
      return TSize{content.cx + 4 * g.h, content.cy + 4 * g.l};
    case plugin::kMediaPicture:
    case plugin::kMediaVideo: {
      // The height leads and the width follows at 4:3: with fy 1 and g.l 9 that is 336 high and
      // 448 wide.
      const int h = static_cast<int>(300 * fy + 4 * g.l);
      return TSize{4 * h / 3, h};
    }
    case plugin::kMediaText: {
      // h(32) is multiplied by a factor a second time here.
      const int margin = H(s, 32);
      int w = static_cast<int>(content.cx + 2 * margin * fx);
      int h = static_cast<int>(content.cy + 2 * margin * fy);
      // The minimum holds for the inner box, before the gaps are added: with both gaps 9 the frame
      // is at least 163 by 108.
      w = std::max(w, 127);
      h = std::max(h, 72);
      return TSize{w + 4 * g.h, h + 4 * g.l};
    }
    case plugin::kMediaLetters:
      return TSize{workWidth - 2 * g.h, static_cast<int>(300 * fy + 4 * g.l)};
    default: return TSize{0, 0};
  }
}

int AnswerPanelHeight(const CScreen& s, int kind) { return V(s, kind == plugin::kMediaText ? 335 : 200); }

UnicodeString CaptioningAlphabet(bool capitals) {
  const UnicodeString letters = CPoRun::kAlphabet;
  return capitals ? UpperCasePolish(letters) : letters;
}

int BoardColumns(bool arranging, int letters) {
  if (!arranging) return 11;
  // Up to ten letters stay in one row; 14 letters take six columns and so three rows. An empty
  // word still gets one column, as the grid divides by it.
  return letters > 10 ? 6 : std::max(letters, 1);
}

TileGrid BoardGrid(int boardWidth, int boardHeight, int letters, int columns, const WordGaps& g) {
  TileGrid grid;
  grid.columns = std::max(columns, 1);
  grid.rows = std::max((letters + grid.columns - 1) / grid.columns, 1);
  grid.tileWidth = (boardWidth - (grid.columns - 1) * g.m - 2 * g.h) / grid.columns;
  grid.tileHeight = (boardHeight - (grid.rows - 1) * g.o - 2 * g.l) / grid.rows;
  // Tiles are never taller than wide. The cap comes before y0 and the font size, which both depend
  // on the final height.
  grid.tileHeight = std::min(grid.tileHeight, grid.tileWidth);
  grid.x0 = (boardWidth - grid.columns * grid.tileWidth - (grid.columns - 1) * g.m) / 2;
  grid.y0 = (boardHeight - grid.rows * grid.tileHeight - (grid.rows - 1) * g.o) / 2;
  grid.fontSize = static_cast<int>(grid.tileHeight - 1.8 * g.h);
  return grid;
}

TPoint BoardTilePosition(const TileGrid& grid, int n, const WordGaps& g) {
  const int column = n % grid.columns, row = n / grid.columns;
  return TPoint{grid.x0 + column * (grid.tileWidth + g.m), grid.y0 + row * (grid.tileHeight + g.o)};
}

AnswerGrid LayoutAnswer(int panelWidth, int panelHeight, const UnicodeString& answer, const WordGaps& g, int border) {
  std::vector<int> wordLengths;
  int length = 0;
  for (wchar_t c : answer) {
    if (c == L' ') {
      wordLengths.push_back(length);
      length = 0;
    } else {
      ++length;
    }
  }
  // The last word has no space after it, so it is closed here: "ala ma" gives 3 and 2, and an
  // empty answer a single 0.
  wordLengths.push_back(length);
  AnswerGrid a;
  int rows = 0;
  a.columns = CAppBitmaps::BreakLetterRows(true, wordLengths, static_cast<int>(answer.size()), a.rowLengths, rows);
  // Both counts are divisors below, so neither may be 0.
  a.columns = std::max(a.columns, 1);
  rows = std::max(rows, 1);
  a.tileWidth = (panelWidth - (a.columns + 1) * g.m - 2 * g.h) / a.columns;
  a.tileHeight = (panelHeight - (rows + 1) * g.o - 2 * g.l) / rows;
  a.tileHeight = std::min(a.tileHeight, a.tileWidth);
  a.ay0 = (panelHeight - rows * a.tileHeight - (rows + 1) * g.o) / 2;
  a.ax0 = (panelWidth - a.columns * a.tileWidth - a.columns * g.m) / 2;
  a.pictureWidth = std::max(a.tileWidth - 2 * border, 1);
  a.pictureHeight = std::max(a.tileHeight - 2 * border, 1);
  a.fontSize = static_cast<int>(a.pictureHeight - 1.8 * g.h);
  return a;
}

std::vector<AnswerLetter> PlaceAnswerLetters(const UnicodeString& answer, const std::vector<int>& rowLengths) {
  std::vector<AnswerLetter> letters;
  int row = 1, column = 0, position = 0;
  for (size_t i = 0; i < answer.size(); ++i) {
    ++column;
    const size_t r = static_cast<size_t>(row - 1);
    // A row beyond the broken ones (never made by the break) takes the rest.
    const int rowLength = r < rowLengths.size() ? rowLengths[r] : static_cast<int>(answer.size());
    if (answer[i] == L' ') {
      // A space just past the row's end starts the next row and uses no position. For "ala ma",
      // rows of 3 and 2 put "m" at row 2, column 1, position 3; a single row of 6 puts it at
      // column 5, position 4.
      if (column > rowLength) {
        ++row;
        column = 0;
      } else {
        ++position;  // a gap within the row
      }
      continue;
    }
    letters.push_back(AnswerLetter{static_cast<int>(i), row, column, position++});
  }
  return letters;
}

TPoint AnswerTilePosition(const AnswerGrid& a, const AnswerLetter& letter, const WordGaps& g) {
  const size_t r = static_cast<size_t>(letter.row - 1);
  const int rowLength = r < a.rowLengths.size() ? a.rowLengths[r] : a.columns;
  // Centres a shorter row by half its missing columns. Multiplying before halving keeps half
  // tiles: one missing column of 40 plus gap 4 shifts by 22.
  const int shift = std::max(a.columns - rowLength, 0) * (a.tileWidth + g.m) / 2;
  return TPoint{a.ax0 + shift + (letter.column - 1) * a.tileWidth + letter.column * g.m,
                a.ay0 + (letter.row - 1) * a.tileHeight + letter.row * g.o};
}

HintSplit SplitHints(int n, int beginWanted, int middleWanted, int endWanted) {
  HintSplit s;
  if (n <= 0) return s;
  if (n == 1) {
    s.begin = 1;
  } else if (n == 2) {
    s.begin = 1;
    s.end = 1;
  } else {
    // The parts always add up to n, the beginning taking the remainder: 7 letters split into 3, 2
    // and 2.
    s.middle = n / 3;
    s.end = (n - s.middle) / 2;
    s.begin = n - s.middle - s.end;
  }
  s.beginCount = std::clamp(beginWanted, 0, s.begin);
  s.middleCount = std::clamp(middleWanted, 0, s.middle);
  s.endCount = std::clamp(endWanted, 0, s.end);
  // At least one letter must be left to enter. The clamped counts cannot exceed n, so taking one
  // away is enough: two letters with both hinted keep only the first.
  if (s.beginCount + s.middleCount + s.endCount >= n) {
    if (s.middleCount > 0) --s.middleCount;
    else if (s.endCount > 0) --s.endCount;
    else if (s.beginCount > 0) --s.beginCount;
  }
  return s;
}

bool IsHintPosition(const HintSplit& s, int p) {
  if (p < s.beginCount) return true;
  if (p >= s.begin && p < s.begin + s.middle) {
    const double centre = s.begin + s.middle * 0.5, half = 0.5 * s.middleCount;
    // The half-open range holds exactly middleCount positions: with begin 3 and middle 3, a count
    // of 1 marks 4 and a count of 2 marks 4 and 5.
    return centre - half <= p && p < centre + half;
  }
  if (p >= s.begin + s.middle && p < s.begin + s.middle + s.end) return p - s.begin - s.middle >= s.end - s.endCount;
  return false;
}

int LegendEntryLeft(int legendWidth, int parts, int part, int pictureWidth, int labelWidth, int gapX) {
  const int share = legendWidth / parts;
  const int inset = (share - pictureWidth - labelWidth - gapX) / 2;
  // Multiplying before dividing keeps rounding from adding up: for width 500 in thirds, part 2
  // starts at 333, not 332.
  return part == 0 ? inset : part * legendWidth / parts + inset;
}

}  // namespace caption
