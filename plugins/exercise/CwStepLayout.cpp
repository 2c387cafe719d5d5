// The step screen's geometry.
#include "plugins/exercise/CwStepLayout.h"

#include <algorithm>
#include <string>

namespace {

// Drops the fraction towards zero: 10.9 gives 10 and -2.5 gives -2, so scaled sizes are not
// rounded to the nearest pixel.
int Cut(double value) { return static_cast<int>(value); }

// These floors are plain pixels, not scaled by sx or sy; they hold for caption tiles and for the
// view of a caption question.
constexpr int kMinCaptionWidth = 127;
constexpr int kMinCaptionHeight = 72;
// Below the smallest style the fitting keeps its last layout.
constexpr int kLastCaptionLevel = 5;

TRect Box(int left, int top, int width, int height) { return TRect{left, top, left + width, top + height}; }

// cellHeight counts a tile with its upper and lower margin, so rows times cellHeight compares
// directly with the free height.
struct CaptionFit {
  int rows = 1;
  int cellHeight = 0;
};

// Fits the caption candidates into `avail`, stepping the style down a level
// at a time; tiles and views of `out` receive the sizes of the level kept.
CaptionFit FitCaptions(const TCwLayoutInput& in, int avail, int pad, TCwLayout& out) {
  const double sx = in.sx, sy = in.sy;
  const int cw = in.contentWidth;
  CaptionFit fit;
  int p = pad;
  for (int level = -1;; ++level) {
    // Levels -1 and 0 share one style, so the first step down only halves the padding (32 to 16);
    // it stays halved for the later levels.
    if (level == 0) p = pad / 2;
    const UnicodeString style = CaptionStyleOfLevel(level);
    out.tiles.assign(static_cast<size_t>(in.count), TRect{});
    out.views.assign(static_cast<size_t>(in.count), TRect{});
    fit.rows = 1;
    int x = out.gx;
    for (int32_t i = 0; i < in.count; ++i) {
      int vw = 0, vh = 0;
      if (level == kLastCaptionLevel) {
        // The last level ignores the text's width and makes tiles for three to a row: at width
        // 1280, scale 1, gx 16 and p 16 the view is 426 - 64 = 362 and the tile 394, and the third
        // tile ends at 1230.
        vw = Cut(cw / 3 - (2 * p * sx + 2 * out.gx));
        vh = in.fontHeight ? in.fontHeight(style) : 0;
      } else {
        const TSize size = in.measureCaption ? in.measureCaption(i, style) : TSize{0, 0};
        vw = size.cx;
        vh = size.cy;
        // Caps the view so that its tile and both outer margins just fill a row.
        if (cw < vw + 2 * out.gx + 2 * p * sx) vw = Cut(cw - 2 * out.gx - 2 * p * sx);
      }
      const int tw = std::max(Cut(vw + 2 * p * sx), kMinCaptionWidth);
      const int th = std::max(Cut(vh + 2 * p * sy), kMinCaptionHeight);
      out.tiles[static_cast<size_t>(i)] = Box(0, 0, tw, th);
      out.views[static_cast<size_t>(i)] = Box((tw - vw) / 2, (th - vh) / 2, vw, vh);
      // x is the left edge of the next tile. LayoutCwStep repeats this wrap test when it places
      // the tiles; the two must stay alike, or the rows counted here differ from the rows drawn.
      if (tw + x + out.gx > cw) {
        ++fit.rows;
        x = tw + 2 * out.gx;
      } else {
        x += tw + out.gx;
      }
    }
    fit.cellHeight = (in.count > 0 ? out.tiles[0].Height() : 0) + 2 * out.gy;
    out.captionLevel = level;
    out.captionStyle = style;
    out.captionPad = p;
    // Level 5 is kept even when it does not fit, which also ends the loop.
    if (fit.cellHeight * fit.rows <= avail || level == kLastCaptionLevel) return fit;
  }
}

// cols only sets the cell's width; LayoutCwStep spreads the tiles by rows, so 5 pictures stand as
// 3 and 2 in cells a quarter of the width.
void PictureGrid(int32_t n, int& rows, int& cols) {
  if (n <= 3)
    rows = 1, cols = 3;
  else if (n == 4)
    rows = 1, cols = 4;
  else if (n <= 8)
    rows = 2, cols = 4;
  else if (n <= 10)
    rows = 2, cols = 5;
  else
    rows = 3, cols = 6;
}

}  // namespace

// Level 5 has the same style as level 4; the two differ only in how FitCaptions sets the widths.
UnicodeString CaptionStyleOfLevel(int level) {
  if (level <= 0) return L"zasob.napis.size0";
  if (level >= kLastCaptionLevel) return L"zasob.napis.size4";
  return L"zasob.napis.size" + UnicodeString(std::to_wstring(level));
}

// The order matters: a sound or caption question fixes its height first, the answers then size
// their cells, and another question takes what is left. The band, the tray or player and the tiles
// are placed from those results.
TCwLayout LayoutCwStep(const TCwLayoutInput& in) {
  TCwLayout out;
  const double sx = in.sx, sy = in.sy;
  const int cw = in.contentWidth, ch = in.contentHeight;
  const int32_t qk = in.questionKind, ak = in.answerKind, n = in.count;
  const int margin = ak == plugin::kMediaVideo || ak == plugin::kMediaLetters ? 8 : 16;
  const int gx = out.gx = Cut(margin * sx);
  const int gy = out.gy = Cut(margin * sy);
  const int maxQ = Cut(500 * sy);
  const int pad = Cut(32 * sx);

  // The question box, outer margins included.
  bool fixed = false;
  int h0 = 0, minQ = 0;
  if (qk == plugin::kMediaSound) {
    fixed = true;
    // Two of the four margins lie outside the tray and two inside it, so the view gets exactly the
    // speaker's height.
    h0 = in.questionSpeaker.cy + 4 * gy;
  } else if (qk == plugin::kMediaText) {
    fixed = true;
    h0 = std::max(Cut(in.questionLabel.cy + 2 * pad * sy), kMinCaptionHeight) + 4 * gy;
  } else {
    minQ = Cut(300 * sy + 4 * gy);
  }

  // The cells: a tile and its margins.
  int cellW = 0, cellH = 0, rows = 1, reserve = 0, trayW = 0;
  switch (ak) {
    case plugin::kMediaSound:
      cellW = Cut(in.answerSpeaker.cx + 2 * gx + 60 * sx);
      cellH = in.answerSpeaker.cy + 2 * gy;
      rows = n <= 5 ? 1 : n <= 10 ? 2 : 3;
      break;
    case plugin::kMediaPicture: {
      int cols = 1;
      PictureGrid(n, rows, cols);
      cellW = cw / cols;
      cellH = cellW * 3 / 4;
      // Cells too tall for the question's minimum shrink and keep 4:3: with height 700, no band,
      // minQ 364 and two rows of 240, the cell becomes 168 high and 224 wide.
      if (ch - cellH * rows - in.bandHeight - reserve < minQ) {
        cellH = (ch - minQ - in.bandHeight - reserve) / rows;
        cellW = cellH * 4 / 3;
      }
      break;
    }
    case plugin::kMediaVideo:
    case plugin::kMediaLetters:
      cellW = Cut(80 * sx + 2 * gx);
      cellH = Cut(80 * sy + 2 * gy);
      rows = n <= 8 ? 1 : n <= 16 ? 2 : 3;
      // For letters this is the tray's final height; for video it only holds room while the
      // question is sized and is replaced below.
      reserve = Cut(300 * sy);
      trayW = Cut(cw - 30 * sy);
      break;
    case plugin::kMediaText: {
      const int avail = ch - in.bandHeight - (fixed ? h0 : minQ);
      const CaptionFit fit = FitCaptions(in, avail, pad, out);
      rows = fit.rows;
      cellH = fit.cellHeight;
      break;
    }
    default:
      break;
  }

  // The question tray and view.
  if (!fixed) h0 = std::min(ch - cellH * rows - in.bandHeight - reserve, maxQ);
  out.questionArea = Box(gx, gy, cw - 2 * gx, h0 - 2 * gy);
  int viewW = 0;
  switch (qk) {
    case plugin::kMediaSound:
      viewW = in.questionSpeaker.cx + 2 * gx;
      break;
    case plugin::kMediaText:
      // A caption wider than the tray keeps inside it, cut at its end.
      viewW = std::min(std::max(Cut(in.questionLabel.cx + 2 * pad * sx), kMinCaptionWidth) + 2 * gx,
                       out.questionArea.Width() - 2 * gx);
      break;
    case plugin::kMediaLetters:
      viewW = cw - 4 * gx;
      break;
    default:
      viewW = (h0 - 2 * gy) * 4 / 3 - 2 * gx;
      break;
  }
  out.questionView = Box((out.questionArea.Width() - viewW) / 2, gy, viewW, h0 - 4 * gy);
  const int bandTop = out.questionArea.Bottom + gy;
  out.band = Box((cw - in.bandWidth) / 2, bandTop, in.bandWidth, in.bandHeight);
  const int areaOuter = out.questionArea.Height() + 2 * gy;
  // Centres the rows, together with any reserved height above them, in the space under the band.
  auto rowsTopWith = [&](int reserved) {
    return bandTop + in.bandHeight + (ch - areaOuter - in.bandHeight - cellH * rows - reserved) / 2;
  };
  int rowsTop = rowsTopWith(ak == plugin::kMediaLetters ? reserve : 0);
  if (ak == plugin::kMediaLetters) out.letterTray = Box((cw - trayW) / 2, rowsTop + gy, trayW, reserve - 2 * gy);
  if (ak == plugin::kMediaVideo) {
    // The player takes the height the question left, up to 525 scaled, so rowsTop must be computed
    // again with the new reserve.
    const int videoH = std::min(Cut(525 * sy), ch - cellH * rows - in.bandHeight - out.questionArea.Height() - 2 * gy);
    reserve = videoH;
    rowsTop = rowsTopWith(reserve);
    const int h = videoH - 2 * gy;
    out.answerVideo = Box((cw - h * 4 / 3) / 2, rowsTop + gy, h * 4 / 3, h);
  }
  out.rows = rows;
  out.reserve = reserve;

  if (ak == plugin::kMediaText) {
    // Centred rows of captions, each as wide as its text allows.
    int x = gx, y = rowsTop + gy, rowStart = 0;
    // The extra pass at i == n places the last row, which no following tile would wrap.
    for (int32_t i = 0; i <= n; ++i) {
      const int tw = i < n ? out.tiles[static_cast<size_t>(i)].Width() : 0;
      if (i == n || tw + x + gx > cw) {
        // x holds the row's width with both outer margins: two tiles of 200 with gx 16 give 448,
        // so at width 1280 the first starts at 432 and 432 remain on the right.
        int left = (cw - x) / 2 + gx;
        for (int32_t k = rowStart; k < i; ++k) {
          TRect& t = out.tiles[static_cast<size_t>(k)];
          t = Box(left, y, t.Width(), t.Height());
          left += t.Width() + gx;
        }
        if (i == n) break;
        x = tw + 2 * gx;
        y += out.tiles[static_cast<size_t>(i)].Height() + gy;
        rowStart = i;
      } else {
        x += tw + gx;
      }
    }
    return out;
  }

  const int tileW = cellW - 2 * gx;
  const int tileH = cellH - 2 * gy;
  // Rounds up so that the last row takes the shortfall: 11 tiles in 3 rows stand as 4, 4 and 3,
  // each row centred by its own number.
  const int32_t perRow = n > 0 ? (n + rows - 1) / rows : 0;
  out.tiles.clear();
  out.views.clear();
  for (int r = 0; r < rows; ++r) {
    const int32_t k = r < rows - 1 ? perRow : n - (rows - 1) * perRow;
    int x = (cw - (tileW + 2 * gx) * k) / 2;
    // The reserve moves the tiles below the letter tray or player; a negative one, when no height
    // was left, must not pull them up.
    const int y = rowsTop + r * (tileH + 2 * gy) + std::max(reserve, 0);
    for (int32_t j = 0; j < k; ++j) {
      out.tiles.push_back(Box(x + gx, y + gy, tileW, tileH));
      out.views.push_back(Box(0, 0, tileW, tileH));
      x += tileW + 2 * gx;
    }
  }
  return out;
}
