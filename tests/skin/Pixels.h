// Small builders and readers of bitmap pixels for the skin tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/graphics/Bitmap.h"

namespace rivo::test {

// B, G, R of one pixel (the first byte only for an 8-bit bitmap, repeated).
using Bgr = std::array<int, 3>;

inline Bgr PixelAt(const TBitmap& b, int x, int y) {
  const uint8_t* p = b.ScanLine(y) + x * b.BytesPerPixel();
  if (b.BytesPerPixel() == 1) return {p[0], p[0], p[0]};
  return {p[0], p[1], p[2]};
}

inline void PutPixel(TBitmap& b, int x, int y, Bgr v) {
  uint8_t* p = b.ScanLine(y) + x * b.BytesPerPixel();
  for (int c = 0; c < (b.BytesPerPixel() == 1 ? 1 : 3); ++c) p[c] = static_cast<uint8_t>(v[static_cast<size_t>(c)]);
}

// A bitmap whose pixel (x, y) is f(x, y).
inline std::unique_ptr<TBitmap> MakeBitmap(int w, int h, TPixelFormat format, const std::function<Bgr(int, int)>& f) {
  auto b = std::make_unique<TBitmap>(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) PutPixel(*b, x, y, f(x, y));
  return b;
}

inline std::unique_ptr<TBitmap> Solid(int w, int h, TPixelFormat format, Bgr v) {
  auto b = std::make_unique<TBitmap>(w, h, format);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = b->ScanLine(y);
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < (b->BytesPerPixel() == 1 ? 1 : 3); ++c)
        row[x * b->BytesPerPixel() + c] = static_cast<uint8_t>(v[static_cast<size_t>(c)]);
  }
  return b;
}

}  // namespace rivo::test
