// The caption window's geometry as plain computations: the work area and
// the top row, the word screen's gaps, the media frame, the letter board's
// grid, the answer rows with their tiles, which letters are given as hints,
// and the results legends. The window places its components by these, and
// the tests check them as tables at both screen sizes.
#pragma once

#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "plugins/common/MediaKind.h"

class CScreen;

namespace caption {

// A design value scaled by the horizontal (H) or vertical (V) factor and
// truncated toward zero.
int H(const CScreen& screen, double n);
int V(const CScreen& screen, double n);

// The work area inside the whole screen group: h(19), v(76), h(1244), v(930).
TRect WorkArea(const CScreen& screen);
// The standard gap, h(10), both ways.
int StandardGap(const CScreen& screen);
// The lefts of the top row's buttons laid from right to left: the first
// width is the rightmost button's, whose right edge ends gapX left of the
// work area's right edge; each further one gapX left of its neighbour.
std::vector<int> TopRowLefts(const TRect& workArea, int gapX, const std::vector<int>& widths);

// The word screen's gaps: h and l are 0.9 of the standard gaps, m and o half
// of those (each truncated).
struct WordGaps {
  int h = 0;
  int l = 0;
  int m = 0;
  int o = 0;
};
WordGaps WordScreenGaps(int gapX, int gapY);

// The outer size of the media frame for a kind (plugin::TMediaKind).
// `content` is the speaker picture's size for a sound and the label's for a
// text; pictures, videos and letter pictures do not use it.
TSize MediaFrameSize(const CScreen& screen, int kind, const WordGaps& g, TSize content, int workWidth);
// The answer panel's height: v(335) for a text word, v(200) otherwise.
int AnswerPanelHeight(const CScreen& screen, int kind);

// The letters of the board, in board order: the 33-letter alphabet (in
// capitals with "drdu") when captioning, the caption's own characters when
// arranging (before their shuffle).
UnicodeString CaptioningAlphabet(bool capitals);
// 11 columns when captioning; when arranging 6 above 10 letters, else one
// per letter.
int BoardColumns(bool arranging, int letters);

// A grid of equal tiles centred in a panel.
struct TileGrid {
  int columns = 0;
  int rows = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  int x0 = 0;
  int y0 = 0;
  int fontSize = 0;  // pixel size of the letter font for the tiles
};
TileGrid BoardGrid(int boardWidth, int boardHeight, int letters, int columns, const WordGaps& g);
// The n-th board tile's top-left corner.
TPoint BoardTilePosition(const TileGrid& grid, int n, const WordGaps& g);

// The answer rows: the caption's words broken into rows of at most the
// longest word (at least 8) characters.
struct AnswerGrid {
  int columns = 0;  // C, the longest row in characters
  std::vector<int> rowLengths;
  int tileWidth = 0;
  int tileHeight = 0;
  int ax0 = 0;
  int ay0 = 0;
  int pictureWidth = 0;   // the slot picture inside the tile's border
  int pictureHeight = 0;
  int fontSize = 0;
};
AnswerGrid LayoutAnswer(int panelWidth, int panelHeight, const UnicodeString& answer, const WordGaps& g, int border);

// One letter of the answer: its character index in the answer text, its row
// and column (both from 1) and its position p among the letters and the
// gaps within rows (from 0).
struct AnswerLetter {
  int index = 0;
  int row = 0;
  int column = 0;
  int position = 0;
};
std::vector<AnswerLetter> PlaceAnswerLetters(const UnicodeString& answer, const std::vector<int>& rowLengths);
// The tile's top-left corner; a row shorter than C is centred.
TPoint AnswerTilePosition(const AnswerGrid& grid, const AnswerLetter& letter, const WordGaps& g);

// The caption's three hint parts and the counts given of each.
struct HintSplit {
  int begin = 0;
  int middle = 0;
  int end = 0;
  int beginCount = 0;
  int middleCount = 0;
  int endCount = 0;
};
// N is the answer's length, spaces included; the counts are the selected
// entries of "pocz", "srod" and "koni". Together they always leave at least
// one letter to fill.
HintSplit SplitHints(int n, int beginWanted, int middleWanted, int endWanted);
// Whether the letter at position p is given from the start.
bool IsHintPosition(const HintSplit& split, int p);

// The left of a legend entry's picture: in the half or third `part` (from 0)
// of a legend `parts` wide, for a picture pw and a label tw wide.
int LegendEntryLeft(int legendWidth, int parts, int part, int pictureWidth, int labelWidth, int gapX);

}  // namespace caption
