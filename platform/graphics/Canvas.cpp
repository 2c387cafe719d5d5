// TCanvas: shapes, pixels and copies. Every write goes through the visible
// spans of a row, so the clip region and the bitmap's edges are honoured in
// one place.
#include "platform/graphics/Canvas.h"

#include <cmath>
#include <cstring>

#include "platform/graphics/PixelRows.h"

namespace {

// Dash patterns of one-pixel pens, in pixels on, off, on, ...
struct Pattern {
  // How many entries of runs are in use. It is even in each pattern below, so a repeat starts with
  // an "on" run again.
  int count;
  int runs[6];
};
// Null means the style has no dashes here: PatternOn then answers true for any phase, and
// Rectangle takes its solid outline path.
const Pattern* PatternFor(TPenStyle style) {
  static const Pattern dash{2, {18, 6}}, dot{2, {3, 3}}, dashDot{4, {9, 6, 3, 6}}, dashDotDot{6, {9, 3, 3, 3, 3, 3}};
  switch (style) {
    case psDash: return &dash;
    case psDot: return &dot;
    case psDashDot: return &dashDot;
    case psDashDotDot: return &dashDotDot;
    default: return nullptr;
  }
}

// Reduces phase to one repeat of the pattern, then walks the runs; even entries are on, odd ones
// off. With dashDot (9, 6, 3, 6, total 24), phase 40 becomes 16, passes the first two runs with 1
// left over, and lands in the third, which is on.
bool PatternOn(const Pattern* pattern, int phase) {
  if (!pattern) return true;
  int total = 0;
  for (int i = 0; i < pattern->count; ++i) total += pattern->runs[i];
  phase %= total;
  for (int i = 0; i < pattern->count; ++i) {
    if (phase < pattern->runs[i]) return i % 2 == 0;
    phase -= pattern->runs[i];
  }
  return true;
}

// The columns [first, last) of row y whose centres lie inside the ellipse
// inscribed in box.
std::pair<int, int> EllipseSpan(const TRect& box, int y) {
  const double a = box.Width() / 2.0, b = box.Height() / 2.0;
  // An empty box has no columns; returning here also keeps the division by b below from dividing
  // by zero.
  if (a <= 0 || b <= 0) return {0, 0};
  const double cx = box.Left + a, cy = box.Top + b;
  const double dy = (y + 0.5 - cy) / b;
  if (dy * dy > 1.0) return {0, 0};
  const double half = a * std::sqrt(1.0 - dy * dy);
  // Column x has its centre at x + 0.5, hence the shift by half a pixel. For a 4 x 4 box at 0, 0
  // and row 0, half is about 1.32, so first is 1 and last is 3: the corner columns 0 and 3 stay
  // out.
  const int first = static_cast<int>(std::ceil(cx - half - 0.5));
  const int last = static_cast<int>(std::floor(cx + half - 0.5)) + 1;
  return first < last ? std::make_pair(first, last) : std::make_pair(0, 0);
}

}  // namespace

// The canvas holds a reference, not a copy, so the bitmap must outlive it.
TCanvas::TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
TCanvas::~TCanvas() = default;

// Narrows [x0, x1), in bitmap coordinates, to the bitmap, then to extra if given, then to each
// clip rectangle crossing row y. The result may be several spans, or none; out is emptied first,
// so callers can reuse one vector.
void TCanvas::VisibleSpans(int y, int x0, int x1, const TRect* extra, std::vector<std::pair<int, int>>& out) const {
  out.clear();
  if (y < 0 || y >= bitmap_.Height()) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, bitmap_.Width());
  if (extra) {
    if (y < extra->Top || y >= extra->Bottom) return;
    x0 = std::max(x0, extra->Left);
    x1 = std::min(x1, extra->Right);
  }
  if (x0 >= x1) return;
  if (!clip_) {
    out.emplace_back(x0, x1);
    return;
  }
  for (const TRect& r : clip_->Rects()) {
    if (y < r.Top || y >= r.Bottom) continue;
    const int a = std::max(x0, r.Left), b = std::min(x1, r.Right);
    if (a < b) out.emplace_back(a, b);
  }
}

// Takes bitmap coordinates: callers add origin_ beforehand. An empty or reversed range draws
// nothing. The span list is kept per thread so that its memory is reused from call to call.
void TCanvas::FillSpan(int y, int x0, int x1, TColor color, const TRect* extra) {
  thread_local std::vector<std::pair<int, int>> spans;
  VisibleSpans(y, x0, x1, extra, spans);
  // This must come before ScanLine, which raises for a row outside the bitmap; such a row has no
  // spans and ends here.
  if (spans.empty()) return;
  const int bpp = bitmap_.BytesPerPixel();
  uint8_t pixel[4] = {0, 0, 0, 0};
  bitmap_.WritePixel(pixel, color);
  uint8_t* row = bitmap_.ScanLine(y);
  for (auto [a, b] : spans) {
    uint8_t* p = row + a * bpp;
    if (bpp == 1) {
      std::memset(p, pixel[0], static_cast<size_t>(b - a));
      continue;
    }
    if (bpp == 4) {
      // Whole words, the fourth byte of each pixel kept.
      const uint32_t colour = static_cast<uint32_t>(pixel[0]) | static_cast<uint32_t>(pixel[1]) << 8 |
                              static_cast<uint32_t>(pixel[2]) << 16;
      for (int x = a; x < b; ++x, p += 4) {
        uint32_t word = 0;
        // memcpy reads and writes the word without treating the byte buffer as an array of
        // uint32_t, which aliasing rules forbid.
        std::memcpy(&word, p, 4);
        // In little-endian order the fourth byte is the top one: a word of 0x80112233 painted with
        // 0x00FF0000 becomes 0x80FF0000.
        word = (word & 0xFF000000u) | colour;
        std::memcpy(p, &word, 4);
      }
      continue;
    }
    for (int x = a; x < b; ++x, p += bpp) {
      p[0] = pixel[0];
      p[1] = pixel[1];
      p[2] = pixel[2];
    }
  }
}

// Rows are cut to the bitmap here so that a huge rectangle does not loop over rows that cannot
// show; columns are cut in FillSpan.
void TCanvas::FillDeviceRect(const TRect& r, TColor color, const TRect* extra) {
  const int top = std::max(r.Top, 0), bottom = std::min(r.Bottom, bitmap_.Height());
  for (int y = top; y < bottom; ++y) FillSpan(y, r.Left, r.Right, color, extra);
}

void TCanvas::FillRect(const TRect& rect) {
  if (Brush.Style == bsClear) return;
  FillDeviceRect(rect.Offset(origin_.X, origin_.Y), Brush.Color);
}

// The frame is one pixel thick and drawn in the brush's colour; neither the pen nor the brush
// style has a say.
void TCanvas::FrameRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  const TRect r = rect.Offset(origin_.X, origin_.Y);
  const TColor c = Brush.Color;
  FillSpan(r.Top, r.Left, r.Right, c);
  if (r.Height() > 1) FillSpan(r.Bottom - 1, r.Left, r.Right, c);
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    FillSpan(y, r.Left, r.Left + 1, c);
    FillSpan(y, r.Right - 1, r.Right, c);
  }
}

namespace {

// GDI's inside-frame pen keeps a wide outline inside the figure's box by
// drawing the figure that much smaller.
void InsideFrame(const TPen& pen, int& left, int& top, int& right, int& bottom) {
  // Corners may come in any order. The swap is made for every pen style, before the early return,
  // because Rectangle and Ellipse both rely on ordered edges.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const int w = pen.Width;
  if (pen.Style != psInsideFrame || w <= 1) return;
  // Undoes in advance the widening that the callers apply when they build outer. For a width of 4
  // the left edge moves in by 2 and the right by 1; outer then adds 2 and 1 back and equals the
  // original box.
  left += w / 2;
  top += w / 2;
  right -= (w - 1) / 2;
  bottom -= (w - 1) / 2;
}

}  // namespace

// Works in one of three ways: fill only without a pen, a dashed path for one-pixel patterned pens,
// and otherwise a solid band between an outer and an inner rectangle.
void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  InsideFrame(Pen, left, top, right, bottom);
  const TRect r = TRect{left, top, right, bottom}.Offset(origin_.X, origin_.Y);
  const bool fill = Brush.Style != bsClear;
  if (Pen.Style == psClear) {
    // GDI: without a pen the filled area leaves out the right and bottom edge.
    if (fill) FillDeviceRect({r.Left, r.Top, r.Right - 1, r.Bottom - 1}, Brush.Color);
    return;
  }
  if (r.IsEmpty()) return;
  const int w = std::max(Pen.Width, 1);
  if (w == 1 && PatternFor(Pen.Style)) {
    // The fill stays one pixel inside the outline, so the gaps between dashes keep whatever was
    // there before.
    if (fill) FillDeviceRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, Brush.Color);
    const TPoint saved = origin_;
    // r already includes the origin and Polyline adds origin_ again, so it is zeroed for the call
    // and put back afterwards.
    origin_ = {0, 0};
    // The path returns to its first point. With a one-pixel pen each segment leaves out its last
    // pixel, so no corner is drawn twice and the dashes run on around the corners.
    const TPoint path[] = {{r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}, {r.Left, r.Top}};
    Polyline(path);
    origin_ = saved;
    return;
  }
  // The outline is centred on the edges (Left, Top) .. (Right-1, Bottom-1).
  const TRect outer{r.Left - w / 2, r.Top - w / 2, r.Right - 1 + (w - 1) / 2 + 1, r.Bottom - 1 + (w - 1) / 2 + 1};
  // With a pen of 3 and edges 10 and 20, outer runs from 9 to 21 and inner from 12 to 18. A pen
  // too wide for the figure leaves inner empty, and the loop below then paints whole rows in the
  // pen's colour.
  const TRect inner{outer.Left + w, outer.Top + w, outer.Right - w, outer.Bottom - w};
  if (fill && !inner.IsEmpty()) FillDeviceRect(inner, Brush.Color);
  for (int y = outer.Top; y < outer.Bottom; ++y) {
    if (inner.IsEmpty() || y < inner.Top || y >= inner.Bottom) {
      FillSpan(y, outer.Left, outer.Right, Pen.Color);
    } else {
      FillSpan(y, outer.Left, inner.Left, Pen.Color);
      FillSpan(y, inner.Right, outer.Right, Pen.Color);
    }
  }
}

// Uses the same outer and inner boxes as Rectangle, but takes each row's ends from an ellipse in
// each box; the outline is what lies between the two.
void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  InsideFrame(Pen, left, top, right, bottom);
  const TRect r = TRect{left, top, right, bottom}.Offset(origin_.X, origin_.Y);
  const bool fill = Brush.Style != bsClear;
  if (Pen.Style == psClear) {
    if (!fill) return;
    const TRect box{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
    for (int y = box.Top; y < box.Bottom; ++y) {
      auto [a, b] = EllipseSpan(box, y);
      FillSpan(y, a, b, Brush.Color);
    }
    return;
  }
  const int w = std::max(Pen.Width, 1);
  const TRect outer{r.Left - w / 2, r.Top - w / 2, r.Right - 1 + (w - 1) / 2 + 1, r.Bottom - 1 + (w - 1) / 2 + 1};
  const TRect inner{outer.Left + w, outer.Top + w, outer.Right - w, outer.Bottom - w};
  for (int y = outer.Top; y < outer.Bottom; ++y) {
    auto [oa, ob] = EllipseSpan(outer, y);
    if (oa >= ob) continue;
    auto [ia, ib] = inner.IsEmpty() ? std::make_pair(0, 0) : EllipseSpan(inner, y);
    // The row crosses only the outline, as at the top and bottom of the figure or when the pen
    // fills it, so the whole span is pen.
    if (ia >= ib) {
      FillSpan(y, oa, ob, Pen.Color);
      continue;
    }
    FillSpan(y, oa, ia, Pen.Color);
    if (fill) FillSpan(y, ia, ib, Brush.Color);
    FillSpan(y, ib, ob, Pen.Color);
  }
}

// Paints the pen's footprint around one point of a line, in bitmap coordinates.
void TCanvas::Stamp(int x, int y, TColor color) {
  const int w = std::max(Pen.Width, 1);
  if (w == 1) {
    FillSpan(y, x, x + 1, color);
    return;
  }
  // An even width reaches one pixel further left and up: a width of 4 covers x - 2 to x + 1,
  // matching outer in Rectangle.
  const int first = -(w / 2);
  for (int i = 0; i < w; ++i) {
    if (Pen.EndCap == pecSquare) {
      FillSpan(y + first + i, x + first, x + first + w, color);
      continue;
    }
    // A round pen: the pixels of the stamp whose centres lie in its disc.
    const double c = (w - 1) / 2.0, dy = i - c, radius = w / 2.0;
    // For a width of 5, the first row has dy = -2 and half = 1.5, giving columns 1 to 3 of the
    // stamp; the second has half of about 2.29 and gives all five.
    const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
    const int a = static_cast<int>(std::ceil(c - half)), b = static_cast<int>(std::floor(c + half)) + 1;
    FillSpan(y + first + i, x + first + a, x + first + b, color);
  }
}

// Bresenham's line, with dy kept negative so that one error term serves all directions. From (0,
// 0) to (3, 1) it visits (0, 0), (1, 0), (2, 1) and (3, 1). The phase belongs to the caller, so
// dashes can continue into the next segment.
void TCanvas::DrawLine(TPoint from, TPoint to, bool drawEnd, int& patternPhase) {
  const int w = std::max(Pen.Width, 1);
  const Pattern* pattern = w == 1 ? PatternFor(Pen.Style) : nullptr;
  int x = from.X, y = from.Y;
  const int dx = std::abs(to.X - x), dy = -std::abs(to.Y - y);
  const int sx = x < to.X ? 1 : -1, sy = y < to.Y ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    const bool atEnd = x == to.X && y == to.Y;
    if (atEnd && !drawEnd) break;
    // The phase advances in the gaps too, once per pixel visited, so dashes are counted in pixels
    // and not in true length.
    if (PatternOn(pattern, patternPhase++)) Stamp(x, y, Pen.Color);
    if (atEnd) break;
    // Taken once, before either step changes err; both tests must see the same value.
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

// The pen position is stored without the origin and moves even when psClear draws nothing. A
// one-pixel line leaves out its end pixel, and each call starts the dash pattern afresh.
void TCanvas::LineTo(int x, int y) {
  if (Pen.Style != psClear) {
    int phase = 0;
    DrawLine({penPos_.X + origin_.X, penPos_.Y + origin_.Y}, {x + origin_.X, y + origin_.Y}, Pen.Width > 1, phase);
  }
  penPos_ = {x, y};
}

// One phase runs through all the segments, and the pen position is left alone.
void TCanvas::Polyline(std::span<const TPoint> points) {
  if (Pen.Style == psClear || points.size() < 2) return;
  int phase = 0;
  for (size_t i = 1; i < points.size(); ++i)
    DrawLine({points[i - 1].X + origin_.X, points[i - 1].Y + origin_.Y},
             {points[i].X + origin_.X, points[i].Y + origin_.Y}, Pen.Width > 1, phase);
}

// Unlike SetPixel, which draws through FillSpan, reading pays no heed to the clip region.
TColor TCanvas::GetPixel(int x, int y) const { return bitmap_.GetPixel(x + origin_.X, y + origin_.Y); }

void TCanvas::SetPixel(int x, int y, TColor color) {
  FillSpan(y + origin_.Y, x + origin_.X, x + origin_.X + 1, color);
}

// Copies by picking the nearest source pixel, without blending. Both rectangles are in the
// coordinates of their own bitmaps, and destination pixels that map outside the source are left as
// they are.
void TCanvas::CopyScaled(const TRect& dest, const TBitmap& source, const TRect& sourceRect) {
  if (dest.IsEmpty() || sourceRect.IsEmpty()) return;
  // A copy within one bitmap reads from a snapshot, so overlapping areas
  // come out as GDI gives them.
  TBitmap snapshot;
  // From here on pixels must be read through src, since source may be the very bitmap being
  // written.
  const TBitmap* src = &source;
  if (&source == &bitmap_) {
    snapshot.Assign(source);
    src = &snapshot;
  }
  const int dw = dest.Width(), dh = dest.Height(), sw = sourceRect.Width(), sh = sourceRect.Height();
  const int x0 = std::max(dest.Left, 0), x1 = std::min(dest.Right, bitmap_.Width());
  if (x0 >= x1) return;
  // Destination column x shows source column sourceRect.Left + (x - dest.Left) * sw / dw.
  // A stretched copy finds them once, stepping by the quotient and carrying
  // the remainder, so no pixel costs a division; an unstretched one is an
  // offset. Either way only the columns that fall inside the source change.
  const bool stretched = dw != sw;
  std::vector<int> columns;
  int first = x0, last = x1;
  const int offset = sourceRect.Left - dest.Left;
  if (stretched) {
    columns.resize(static_cast<size_t>(x1 - x0));
    // The product is 64-bit as it can exceed an int; it is never negative, so quotient and
    // remainder are true floor values. Going from 5 columns to 3, step is 1 and remainder 2, which
    // yields source columns 0, 1 and 3.
    const int64_t start = static_cast<int64_t>(x0 - dest.Left) * sw;
    int column = sourceRect.Left + static_cast<int>(start / dw), carried = static_cast<int>(start % dw);
    const int step = sw / dw, remainder = sw % dw;
    for (int& c : columns) {
      c = column;
      column += step;
      carried += remainder;
      if (carried >= dw) carried -= dw, ++column;
    }
    // The columns only grow, so those inside the source are one range.
    while (first < last && columns[static_cast<size_t>(first - x0)] < 0) ++first;
    while (last > first && columns[static_cast<size_t>(last - 1 - x0)] >= src->Width()) --last;
  } else {
    // Keeps x + offset within 0 .. Width-1 of the source. With offset -12 and a source 8 wide,
    // only columns 12 to 19 are copied.
    first = std::max(first, -offset);
    last = std::min(last, src->Width() - offset);
  }
  if (first >= last) return;
  platform::PixelRowConverter convert(*src, bitmap_);
  const int sbpp = src->BytesPerPixel(), dbpp = bitmap_.BytesPerPixel();
  std::vector<std::pair<int, int>> spans;
  for (int y = std::max(dest.Top, 0); y < std::min(dest.Bottom, bitmap_.Height()); ++y) {
    const int sy = sourceRect.Top + static_cast<int>((static_cast<int64_t>(y - dest.Top) * sh) / dh);
    if (sy < 0 || sy >= src->Height()) continue;
    VisibleSpans(y, first, last, nullptr, spans);
    const uint8_t* srow = src->ScanLine(sy);
    uint8_t* drow = bitmap_.ScanLine(y);
    for (auto [a, b] : spans) {
      // columns is indexed from x0, not from first, and holds absolute source columns, so srow
      // goes in unshifted; the plain copy moves the source pointer instead.
      if (stretched)
        convert.Convert(drow + a * dbpp, srow, &columns[static_cast<size_t>(a - x0)], b - a);
      else
        convert.Convert(drow + a * dbpp, srow + (a + offset) * sbpp, nullptr, b - a);
    }
  }
}

// Both rectangles have the same size, so this takes the unstretched path of CopyScaled.
void TCanvas::Draw(int x, int y, const TBitmap& source) {
  const TRect dest = TRect{x, y, x + source.Width(), y + source.Height()}.Offset(origin_.X, origin_.Y);
  CopyScaled(dest, source, {0, 0, source.Width(), source.Height()});
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& source) {
  CopyScaled(dest.Offset(origin_.X, origin_.Y), source, {0, 0, source.Width(), source.Height()});
}

// Each rectangle is shifted by its own canvas's origin; the source's clip region is not consulted.
void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
  CopyScaled(dest.Offset(origin_.X, origin_.Y), source.bitmap_, sourceRect.Offset(source.origin_.X, source.origin_.Y));
}
