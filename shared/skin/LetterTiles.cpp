// Words in the finger alphabet: a text in the marker notation ("a^" for ą)
// becomes rows of letter pictures fitted to a box.
#include <algorithm>

#include "platform/graphics/Canvas.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Resample.h"

namespace {

// Turns a text into a sequence of letter pictures and gaps, breaks it into rows, and either draws
// the rows as tiles or only measures them. Drawing and measuring share the same two steps, so they
// agree on columns and rows. Tiles keep the proportions of a reference letter and shrink until
// both the columns and the rows fit the box. An empty sequence stands for a text that can't be
// shown, and both callers then return an empty result.
int LetterIndex(std::wstring_view unit) {
  for (int i = 0; i < kLetterCount; ++i)
    if (unit == kLetterNames[i]) return i;
  return -1;
}

}  // namespace

// Collects one cell per letter, with a null cell for each space or hyphen, and the word lengths
// beside them. "a^b c" gives four cells (ą, b, null, c) and the lengths 2 and 1. The cells point
// into letterPictures and don't own the pictures.
LetterSequence CAppBitmaps::BuildLetterSequence(const UnicodeString& text) const {
  LetterSequence s;
  const UnicodeString lower = platform::LowerCase(text);
  int length = 0;
  for (size_t i = 0; i < lower.size(); ++i) {
    const wchar_t c = lower[i];
    if (c == L' ' || c == L'-') {
      // A leading or doubled separator records a word of length 0, which BreakLetterRows has to
      // cope with.
      s.wordLengths.push_back(length);
      length = 0;
      s.cells.push_back(nullptr);
      continue;
    }
    int index = -1;
    // The two-character unit is tried first, otherwise "a^" would be taken as a plain "a" followed
    // by a stray marker.
    if (i + 1 < lower.size()) {
      index = LetterIndex(lower.substr(i, 2));
      if (index >= 0) ++i;
    }
    if (index < 0 && c != L'^') index = LetterIndex(std::wstring_view(&lower[i], 1));
    // One unknown character rejects the whole text, so a word is never shown with a letter
    // missing.
    if (index < 0) return {};
    s.cells.push_back(letterPictures[static_cast<size_t>(index)].get());
    ++length;
  }
  if (length != 0) s.wordLengths.push_back(length);
  return s;
}

// Fills `rows` with the cell count of each row, gaps between words included, and returns the
// longest. Lengths 3, 4 and 5 give the rows 8 and 5: 3 + 1 + 4 just fits the limit of 8, and
// adding 1 + 5 would not.
int CAppBitmaps::BreakLetterRows(bool severalRows, const std::vector<int>& wordLengths, int cellCount,
                                 std::vector<int>& rows, int& rowCount) {
  rows.clear();
  if (!severalRows) {
    rows.push_back(cellCount);
    rowCount = 1;
    return cellCount;
  }
  // A row holds at least 8 cells, or more when a word is longer, because words are never split.
  int limit = 8;
  for (int w : wordLengths) limit = std::max(limit, w);
  int current = -1;  // no row open
  for (int w : wordLengths) {
    // An empty word never opens a row: every row then begins with a letter.
    if (current < 0) {
      if (w == 0) continue;
      current = w;
    } else if (current + 1 + w <= limit) {
      current += 1 + w;
    } else {
      rows.push_back(current);
      // The separator that caused the break takes no cell in either row.
      current = w == 0 ? -1 : w;
    }
  }
  if (current >= 0) rows.push_back(current);
  rowCount = static_cast<int>(rows.size());
  return rows.empty() ? 0 : *std::max_element(rows.begin(), rows.end());
}

// Returns null when the text has no showable letters or the box is too small for tiles of at least
// one pixel.
CAppBitmaps::Picture CAppBitmaps::ComposeLetterTiles(int boxWidth, int boxHeight, const UnicodeString& text,
                                                     TColor backgroundColor, bool severalRows,
                                                     bool transparentBackground, bool framed, bool fillBox) const {
  const CTransBitmap* frame = tackabordergr.get();
  const TSize frameSize = PictureSize(frame);
  const int frameW = frameSize.cx, frameH = frameSize.cy;
  const int left = framed ? 14 : 0, top = framed ? 14 : 0;
  const int right = framed ? frameW - 30 : 0, bottom = framed ? frameH - 30 : 0;
  const int innerW = boxWidth - left - right, innerH = boxHeight - top - bottom;
  LetterSequence seq = BuildLetterSequence(text);
  if (seq.cells.empty() || seq.wordLengths.empty()) return nullptr;
  std::vector<int> rows;
  int R = 0;
  const int W = BreakLetterRows(severalRows, seq.wordLengths, static_cast<int>(seq.cells.size()), rows, R);
  const int refW = GetLetterTileWidth(), refH = GetLetterTileHeight();
  if (W <= 0 || R <= 0 || refW <= 0 || refH <= 0 || innerW <= 0 || innerH <= 0) return nullptr;
  // The width decides first, and the height takes over if the rows don't fit. With 8 columns, 2
  // rows, a 50 x 60 reference and an inner box of 400 x 100, tiles start at 50 x 60, need 120 in
  // height, and end up 41 x 50.
  int tw = innerW / W;
  int th = refH * tw / refW;
  if (innerH < th * R) {
    th = innerH / R;
    tw = refW * th / refH;
  }
  if (tw <= 0 || th <= 0) return nullptr;
  int rw = (fillBox ? innerW : W * tw) + left + right;
  int rh = (fillBox ? innerH : R * th) + top + bottom;
  auto result = std::make_unique<CTransBitmap>();
  if (transparentBackground) {
    result->CreateBlank(rw, rh, 0);
  } else {
    result->CreateColor(rw, rh);
  }
  TCanvas& canvas = *result->Color()->Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = backgroundColor;
  if (!transparentBackground) canvas.FillRect({0, 0, rw, rh});
  // Has to follow the fill, which covers the whole picture and would paint over the frame.
  if (framed) FrameWholePicture(result.get(), frame, tackabordergrCentre);
  auto tile = CreateBitmap24(tw, th);
  const int y0 = (rh - R * th) / 2;
  int r = 0, i = 0, b = 0, x0 = 0;
  bool rowOpen = false;
  for (TBitmap* cell : seq.cells) {
    if (!cell && severalRows) {
      if (!rowOpen) continue;  // no row starts with a blank cell
      // The row already holds all its cells, so this gap is the one BreakLetterRows broke at: it
      // closes the row and is not drawn.
      if (i + b >= rows[static_cast<size_t>(r - 1)]) {
        rowOpen = false;
        i = b = 0;
        continue;
      }
    }
    if (!rowOpen) {
      if (r >= R) break;  // never past the row list
      // From here on r counts from one, hence the r - 1 in the lookups.
      ++r;
      // Centres each row by its own length, so a short row stands in the middle under a longer
      // one.
      x0 = (rw - rows[static_cast<size_t>(r - 1)] * tw) / 2;
      rowOpen = true;
    }
    const int x = x0 + (i + b) * tw, y = y0 + (r - 1) * th;
    if (cell) {
      ResampleBitmap(tile.get(), cell);
      canvas.Draw(x, y, *tile);
      // The canvas draws on the colour plane only, so the tile's area has to be made opaque
      // separately.
      if (transparentBackground) MakeAlphaOpaque(result->Alpha(), {x, y, x + tw, y + th});
      ++i;
    } else {
      if (transparentBackground) {
        // Set here: the frame's drawing leaves its own brush on the canvas.
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = backgroundColor;
        canvas.FillRect({x, y, x + tw, y + th});
        MakeAlphaOpaque(result->Alpha(), {x, y, x + tw, y + th});
      }
      ++b;
    }
  }
  return result;
}

// Repeats the fitting without drawing anything.
CAppBitmaps::LetterMeasure CAppBitmaps::MeasureLetterTiles(int boxWidth, int boxHeight, bool severalRows,
                                                           const UnicodeString& text, bool framed) const {
  int left = 0, top = 0, right = 0, bottom = 0;
  if (framed) {
    const TSize frame = PictureSize(tackabordergr.get());
    left = tackabordergrCentre.Left;
    top = tackabordergrCentre.Top;
    right = frame.cx - tackabordergrCentre.Right;
    bottom = frame.cy - tackabordergrCentre.Bottom;
  }
  const LetterSequence seq = BuildLetterSequence(text);
  if (seq.cells.empty() || seq.wordLengths.empty()) return {};
  std::vector<int> rows;
  int rowCount = 0;
  const int columns = BreakLetterRows(severalRows, seq.wordLengths, static_cast<int>(seq.cells.size()), rows, rowCount);
  // An empty reference letter would divide by zero.
  const TBitmap* reference = letterPictures[34].get();
  const int refW = reference ? reference->Width() : 0, refH = reference ? reference->Height() : 0;
  if (columns <= 0 || rowCount <= 0 || refW <= 0 || refH <= 0) return {};
  const int innerW = boxWidth - left - right, innerH = boxHeight - top - bottom;
  int tw = innerW / columns;
  int th = tw * refH / refW;
  if (innerH < th * rowCount) {
    th = innerH / rowCount;
    tw = th * refW / refH;
  }
  // The size is that of a single tile plus the frame's insets, not of the whole text; the caller
  // gets the columns and rows beside it.
  return {tw + left + right, th + top + bottom, columns, rowCount};
}
