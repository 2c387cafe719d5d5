// Alpha blending of picture planes and nine-slice frames. The blending runs
// for every visible picture on every repaint: scan lines, byte pointers and a
// multiply and a shift per channel. Blended in place (the canvas's case), a
// transparent pixel leaves its pixel as it is, so runs of them are passed
// over; the frames of the drills are mostly such runs.
#include "shared/skin/Blend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/graphics/Canvas.h"
#include "shared/skin/TransBitmap.h"

namespace {

bool IsColorFormat(const TBitmap& b) { return b.PixelFormat() == pf24bit || b.PixelFormat() == pf32bit; }

// The common preparation and checks of both blends.
bool Prepare(TBitmap& destination, const TBitmap& colour, const TBitmap& alpha, TBitmap& background) {
  if (destination.PixelFormat() == pfDevice) destination.SetPixelFormat(pf24bit);
  if (background.PixelFormat() == pfDevice) background.SetPixelFormat(pf24bit);
  if (colour.Width() != alpha.Width() || colour.Height() != alpha.Height()) return false;
  if (!IsColorFormat(destination) || !IsColorFormat(colour) || !IsColorFormat(background)) return false;
  return alpha.PixelFormat() == pf8bit || IsColorFormat(alpha);
}

inline void CopyPixel(uint8_t* d, const uint8_t* s) { d[0] = s[0], d[1] = s[1], d[2] = s[2]; }

inline void BlendPixel(uint8_t* d, const uint8_t* u, const uint8_t* s, int n) {
  d[0] = BlendChannel(u[0], s[0], n);
  d[1] = BlendChannel(u[1], s[1], n);
  d[2] = BlendChannel(u[2], s[2], n);
}

// The pixel of one alpha byte at full opacity.
inline void BlendByAlpha(uint8_t* d, const uint8_t* u, const uint8_t* s, int a) {
  if (a == 0)
    CopyPixel(d, u);
  else if (a == 255)
    CopyPixel(d, s);
  else
    BlendPixel(d, u, s, a + 1);
}

// One row at full opacity where destination and background are the same
// pixels: a zero alpha changes nothing, so such a pixel is passed over.
void BlendRowAnyInPlace(uint8_t* d, const uint8_t* s, const uint8_t* a, int columns, int db, int cb, int ab) {
  for (int i = 0; i < columns; ++i)
    if (const int alpha = a[i * ab]; alpha != 0) BlendByAlpha(d + i * db, d + i * db, s + i * cb, alpha);
}

// Eight opaque pixels copied: into 32-bit pixels as whole words, each
// keeping its fourth byte.
template <int DB, int CB>
inline void CopyEightPixels(uint8_t* d, const uint8_t* s) {
  if constexpr (DB == 4) {
    for (int k = 0; k < 8; ++k, d += 4, s += CB) {
      // The last source pixel of a 24-bit run is read bytewise: its fourth
      // byte may lie past the row.
      uint32_t from = 0, to = 0;
      if (CB == 4 || k < 7)
        std::memcpy(&from, s, 4);
      else
        from = static_cast<uint32_t>(s[0]) | static_cast<uint32_t>(s[1]) << 8 | static_cast<uint32_t>(s[2]) << 16;
      std::memcpy(&to, d, 4);
      to = (to & 0xFF000000u) | (from & 0x00FFFFFFu);
      std::memcpy(d, &to, 4);
    }
  } else {
    for (int k = 0; k < 8; ++k, d += DB, s += CB) CopyPixel(d, s);
  }
}

// The same with an 8-bit alpha plane and the pixel sizes known: eight alpha
// bytes are tested at once, eight transparent pixels passed over and eight
// opaque ones copied without a test each.
template <int DB, int CB>
void BlendRowInPlace(uint8_t* d, const uint8_t* s, const uint8_t* a, int columns) {
  const uint8_t* const end = a + columns;
  for (; end - a >= 8; a += 8, d += 8 * DB, s += 8 * CB) {
    uint64_t eight = 0;
    std::memcpy(&eight, a, 8);
    if (eight == 0) continue;
    if (eight == ~uint64_t{0}) {
      CopyEightPixels<DB, CB>(d, s);
      continue;
    }
    for (int k = 0; k < 8; ++k)
      if (a[k] != 0) BlendByAlpha(d + k * DB, d + k * DB, s + k * CB, a[k]);
  }
  for (; a < end; ++a, d += DB, s += CB)
    if (*a != 0) BlendByAlpha(d, d, s, *a);
}

void BlendRowInPlace(uint8_t* d, const uint8_t* s, const uint8_t* a, int columns, int db, int cb, int ab) {
  if (ab == 1 && db == 4 && cb == 3) return BlendRowInPlace<4, 3>(d, s, a, columns);
  if (ab == 1 && db == 4 && cb == 4) return BlendRowInPlace<4, 4>(d, s, a, columns);
  if (ab == 1 && db == 3 && cb == 3) return BlendRowInPlace<3, 3>(d, s, a, columns);
  BlendRowAnyInPlace(d, s, a, columns, db, cb, ab);
}

}  // namespace

void BlendTransparent(TBitmap* destination, int x, int y, const TBitmap* colour, const TBitmap* alpha,
                      const TRect* clip, TBitmap* background, int backgroundX, int backgroundY, int opacity) {
  if (!destination || !colour || !alpha || !background) return;
  if (!Prepare(*destination, *colour, *alpha, *background)) return;
  const int64_t noClipLow = INT32_MIN, noClipHigh = INT32_MAX;
  const int64_t x0 = std::max({int64_t{0}, -int64_t{backgroundX}, -int64_t{x}, clip ? clip->Left : noClipLow});
  const int64_t x1 = std::min({int64_t{colour->Width()}, int64_t{background->Width()} - backgroundX,
                               int64_t{destination->Width()} - x, clip ? clip->Right : noClipHigh});
  const int64_t y0 = std::max({int64_t{0}, -int64_t{backgroundY}, -int64_t{y}, clip ? clip->Top : noClipLow});
  const int64_t y1 = std::min({int64_t{colour->Height()}, int64_t{background->Height()} - backgroundY,
                               int64_t{destination->Height()} - y, clip ? clip->Bottom : noClipHigh});
  if (x0 >= x1 || y0 >= y1) return;
  opacity = std::clamp(opacity, 0, 255);
  const bool inPlace = destination == background && x == backgroundX && y == backgroundY;
  if (inPlace && opacity == 0) return;
  const int db = destination->BytesPerPixel(), cb = colour->BytesPerPixel(), ab = alpha->BytesPerPixel(),
            ub = background->BytesPerPixel();
  const int columns = static_cast<int>(x1 - x0);
  for (int64_t sy = y0; sy < y1; ++sy) {
    uint8_t* d = destination->ScanLine(static_cast<int>(y + sy)) + (x + x0) * db;
    const uint8_t* u = background->ScanLine(static_cast<int>(backgroundY + sy)) + (backgroundX + x0) * ub;
    const uint8_t* s = colour->ScanLine(static_cast<int>(sy)) + x0 * cb;
    const uint8_t* a = alpha->ScanLine(static_cast<int>(sy)) + x0 * ab;
    // Three loops: zero opacity is a plain copy of the background, full
    // opacity takes the alpha byte as it is.
    if (opacity == 0) {
      for (int i = 0; i < columns; ++i, d += db, u += ub) CopyPixel(d, u);
    } else if (opacity == 255 && inPlace) {
      BlendRowInPlace(d, s, a, columns, db, cb, ab);
    } else if (opacity == 255) {
      for (int i = 0; i < columns; ++i, d += db, u += ub, s += cb, a += ab) BlendByAlpha(d, u, s, *a);
    } else {
      for (int i = 0; i < columns; ++i, d += db, u += ub, s += cb, a += ab) {
        const int n = ((*a * (opacity + 1)) >> 8) + 1;
        if (n == 1)
          CopyPixel(d, u);
        else
          BlendPixel(d, u, s, n);
      }
    }
  }
}

void BlendTransparentRect(TBitmap* destination, const TRect* area, int phaseX, int phaseY, const TBitmap* colour,
                          const TBitmap* alpha, TBitmap* background, int backgroundX, int backgroundY) {
  if (!destination || !area || !colour || !alpha || !background) return;
  if (!Prepare(*destination, *colour, *alpha, *background)) return;
  const int tw = colour->Width(), th = colour->Height();
  if (tw <= 0 || th <= 0) return;
  const int64_t w = std::min({int64_t{area->Width()}, int64_t{background->Width()} - backgroundX,
                              int64_t{destination->Width()} - area->Left});
  const int64_t h = std::min({int64_t{area->Height()}, int64_t{background->Height()} - backgroundY,
                              int64_t{destination->Height()} - area->Top});
  const int64_t i0 = std::max({int64_t{0}, -int64_t{backgroundX}, -int64_t{area->Left}});
  const int64_t j0 = std::max({int64_t{0}, -int64_t{backgroundY}, -int64_t{area->Top}});
  if (i0 >= w || j0 >= h) return;
  const int db = destination->BytesPerPixel(), cb = colour->BytesPerPixel(), ab = alpha->BytesPerPixel(),
            ub = background->BytesPerPixel();
  const int firstColumn = static_cast<int>((((i0 - phaseX) % tw) + tw) % tw);
  int tileRow = static_cast<int>((((j0 - phaseY) % th) + th) % th);
  for (int64_t j = j0; j < h; ++j) {
    uint8_t* d = destination->ScanLine(static_cast<int>(area->Top + j)) + (area->Left + i0) * db;
    const uint8_t* u = background->ScanLine(static_cast<int>(backgroundY + j)) + (backgroundX + i0) * ub;
    const uint8_t* sRow = colour->ScanLine(tileRow);
    const uint8_t* aRow = alpha->ScanLine(tileRow);
    int tileColumn = firstColumn;
    for (int64_t i = i0; i < w; ++i, d += db, u += ub) {
      BlendByAlpha(d, u, sRow + tileColumn * cb, aRow[tileColumn * ab]);
      if (++tileColumn == tw) tileColumn = 0;
    }
    if (++tileRow == th) tileRow = 0;
  }
}

void DrawNineSlice(TBitmap* destination, const TRect* target, TBitmap* source, const TRect* centre) {
  if (!destination || !target || !source || !centre) return;
  const int sw = source->Width(), sh = source->Height();
  const TRect& c = *centre;
  const TRect& t = *target;
  // The centre must lie in the source, and its first pixel gives the middle's colour.
  if (c.Left < 0 || c.Top < 0 || c.Left > c.Right || c.Top > c.Bottom || c.Right > sw || c.Bottom > sh) return;
  if (c.Left >= sw || c.Top >= sh) return;
  const TRect inner{t.Left + c.Left, t.Top + c.Top, t.Right + c.Right - sw, t.Bottom + c.Bottom - sh};
  // A target smaller than the corners would need mirrored copies.
  if (inner.Left > inner.Right || inner.Top > inner.Bottom) return;
  TCanvas& canvas = *destination->Canvas();
  TCanvas& from = *source->Canvas();
  canvas.CopyRect({t.Left, t.Top, inner.Left, inner.Top}, from, {0, 0, c.Left, c.Top});
  canvas.CopyRect({inner.Right, t.Top, t.Right, inner.Top}, from, {c.Right, 0, sw, c.Top});
  canvas.CopyRect({t.Left, inner.Bottom, inner.Left, t.Bottom}, from, {0, c.Bottom, c.Left, sh});
  canvas.CopyRect({inner.Right, inner.Bottom, t.Right, t.Bottom}, from, {c.Right, c.Bottom, sw, sh});
  canvas.CopyRect({inner.Left, t.Top, inner.Right, inner.Top}, from, {c.Left, 0, c.Right, c.Top});
  canvas.CopyRect({inner.Left, inner.Bottom, inner.Right, t.Bottom}, from, {c.Left, c.Bottom, c.Right, sh});
  canvas.CopyRect({t.Left, inner.Top, inner.Left, inner.Bottom}, from, {0, c.Top, c.Left, c.Bottom});
  canvas.CopyRect({inner.Right, inner.Top, t.Right, inner.Bottom}, from, {c.Right, c.Top, sw, c.Bottom});
  // The middle is one solid colour, not stretched.
  canvas.Brush.Color = source->GetPixel(c.Left, c.Top);
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(inner);
}

void FrameWholePicture(CTransBitmap* target, const CTransBitmap* frame, const TRect& centre) {
  if (!target || !frame) return;
  const TSize size = PictureSize(target);
  const TRect whole{0, 0, size.cx, size.cy};
  if (target->Color() && frame->Color()) DrawNineSlice(target->Color(), &whole, frame->Color(), &centre);
  if (target->Alpha() && frame->Alpha()) DrawNineSlice(target->Alpha(), &whole, frame->Alpha(), &centre);
}
