// CTByteBitmap: one glyph of the caption exercise's bitmap fonts, a coverage
// bitmap of one byte per pixel (0 no ink, 255 full ink), rows from the top.
// It reads itself from a glyph bitmap record and blends a colour through its
// coverage into 24- and 32-bit bitmaps.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Stream.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "plugins/caption/TfsFormat.h"

class CTByteBitmap {
 public:
  CTByteBitmap() = default;
  CTByteBitmap(const CTByteBitmap&) = delete;
  CTByteBitmap& operator=(const CTByteBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // width * height bytes, or null for an empty bitmap.
  uint8_t* Pixels() { return pixels_.get(); }
  const uint8_t* Pixels() const { return pixels_.get(); }

  void Clear();
  // Does nothing above kMaxBitmapPixels or for the same size; a side of 0
  // or less frees the pixels; otherwise new pixels are 0 and the old
  // top-left part is kept.
  void Resize(int width, int height);
  // Reads one glyph bitmap record at the stream's position; false for bad
  // or short data. A bitmap of more than `pixelLimit` pixels is refused
  // before anything is allocated (the font passes what its budget has left).
  bool Read(TStream& stream, int64_t pixelLimit = tfs::kMaxBitmapPixels);
  // Blends `color` through the coverage into the target, the top-left pixel
  // at (x, y), touching only pixels inside `clip` and the target.
  void Draw(TBitmap* target, int x, int y, TColor color, const TRect& clip, int opacity) const;

 private:
  bool ReadSize(TStream& stream, int64_t pixelLimit);
  bool ReadPacked(TStream& stream);

  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<uint8_t[]> pixels_;
};
