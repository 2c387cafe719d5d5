// Plain versions of the skin's routines for the toolkit core (see the header).
#include "shared/ui/SkinStandIn.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// There is no bounds check here. BlendOne tests the destination and background points, and its
// callers keep sx and sy inside both source pictures.
uint8_t* Pixel(TBitmap* b, int x, int y) { return b->ScanLine(y) + static_cast<size_t>(x) * b->BytesPerPixel(); }
const uint8_t* Pixel(const TBitmap* b, int x, int y) {
  return b->ScanLine(y) + static_cast<size_t>(x) * b->BytesPerPixel();
}

// Mixes the colour into the background pixel and writes the result to the destination, whose old
// value is not read. Only the first three bytes are written, so a fourth byte keeps its value.
void BlendOne(TBitmap* d, int dx, int dy, const TBitmap* colour, const TBitmap* alpha, int sx, int sy,
              TBitmap* background, int bx, int by, int opacity) {
  if (dx < 0 || dy < 0 || dx >= d->Width() || dy >= d->Height()) return;
  if (bx < 0 || by < 0 || bx >= background->Width() || by >= background->Height()) return;
  const uint8_t* s = Pixel(colour, sx, sy);
  // Runs from 1 to 256, so that full alpha at full opacity gives exactly the colour and alpha 0
  // exactly the background.
  const int n = (Pixel(alpha, sx, sy)[0] * opacity) / 255 + 1;
  const uint8_t* u = Pixel(background, bx, by);
  uint8_t* p = Pixel(d, dx, dy);
  for (int c = 0; c < 3; ++c) {
    const int uu = u[c];
    const int ss = s[c];
    // The two branches keep the shifted difference from going negative. Background 100, colour 200
    // and alpha 128 at full opacity give n = 129 and 100 + (12900 >> 8) = 150.
    p[c] = static_cast<uint8_t>(uu < ss ? uu + (((ss - uu) * n) >> 8) : uu - (((uu - ss) * n) >> 8));
  }
}

}  // namespace

void ShiftBrightness(TBitmap* picture, int delta) {
  const int bpp = picture->BytesPerPixel();
  // Pictures with fewer than three bytes a pixel are left unchanged.
  if (bpp < 3) return;
  for (int y = 0; y < picture->Height(); ++y) {
    uint8_t* p = picture->ScanLine(y);
    for (int x = 0; x < picture->Width(); ++x, p += bpp)
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::clamp(p[c] + delta, 0, 255));
  }
}

void AdjustLightness(TBitmap* picture, int amount) {
  const int bpp = picture->BytesPerPixel();
  if (bpp < 3) return;
  const int b = std::min(std::abs(amount), 254);
  std::array<uint8_t, 256> table{};
  // A positive amount squeezes the range towards white, a negative one towards black: 100 maps 0
  // to 100 and keeps 255, while -100 maps 255 to 155 and keeps 0. An amount of 0 changes nothing.
  for (int i = 0; i < 256; ++i)
    table[static_cast<size_t>(i)] = static_cast<uint8_t>(amount > 0 ? b + i * (255 - b) / 255 : i * (255 - b) / 255);
  for (int y = 0; y < picture->Height(); ++y) {
    uint8_t* p = picture->ScanLine(y);
    for (int x = 0; x < picture->Width(); ++x, p += bpp)
      for (int c = 0; c < 3; ++c) p[c] = table[p[c]];
  }
}

void BlendTransparent(TBitmap* destination, int x, int y, const TBitmap* colour, const TBitmap* alpha,
                      const TRect* clip, TBitmap* background, int backgroundX, int backgroundY, int opacity) {
  if (!destination || !colour || !alpha || !background) return;
  opacity = std::clamp(opacity, 0, 255);
  TRect area{0, 0, std::min(colour->Width(), alpha->Width()), std::min(colour->Height(), alpha->Height())};
  // The clip is in the source picture's coordinates and does not shift the picture: source column
  // 5 still lands at x + 5.
  if (clip) area = area.Intersect(*clip);
  for (int sy = area.Top; sy < area.Bottom; ++sy)
    for (int sx = area.Left; sx < area.Right; ++sx)
      BlendOne(destination, x + sx, y + sy, colour, alpha, sx, sy, background, backgroundX + sx, backgroundY + sy,
               opacity);
}

void BlendTransparentRect(TBitmap* destination, const TRect* area, int phaseX, int phaseY, const TBitmap* colour,
                          const TBitmap* alpha, TBitmap* background, int backgroundX, int backgroundY) {
  if (!destination || !area || !colour || !alpha || !background) return;
  const int w = std::min(colour->Width(), alpha->Width());
  const int h = std::min(colour->Height(), alpha->Height());
  // An empty source would make the remainders below divide by zero.
  if (w <= 0 || h <= 0) return;
  for (int j = 0; j < area->Height(); ++j)
    for (int i = 0; i < area->Width(); ++i) {
      // C++ remainders keep the sign of the left side, so w is added to bring the result into 0 to
      // w - 1. With w = 8 and phase 3, column 0 takes source column 5 and column 3 takes source
      // column 0.
      const int sx = ((i - phaseX) % w + w) % w;
      const int sy = ((j - phaseY) % h + h) % h;
      BlendOne(destination, area->Left + i, area->Top + j, colour, alpha, sx, sy, background, backgroundX + i,
               backgroundY + j, 255);
    }
}
