// CTByteBitmap: reading the glyph bitmap records and blending into bitmaps.
#include "plugins/caption/ByteBitmap.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Loads one glyph's coverage bytes from a stream and blends a colour through them. Read starts
// from an empty bitmap, picks the raw or packed layout by a four-byte tag, and lets ReadSize check
// the dimensions before Resize allocates the pixels that the payload then fills. Width, height and
// pixel buffer change together, since reading and Draw index rows by the width. A failed Read may
// leave a size and partly filled pixels behind, so its result decides whether the glyph is usable.
void CTByteBitmap::Clear() {
  pixels_.reset();
  width_ = height_ = 0;
}

void CTByteBitmap::Resize(int width, int height) {
  // The product is taken in 64 bits so that large sides cannot overflow before the limit is
  // tested.
  if (static_cast<int64_t>(width) * height > tfs::kMaxBitmapPixels) return;
  if (width == width_ && height == height_) return;
  if (width <= 0 || height <= 0) {
    pixels_.reset();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    return;
  }
  // The trailing parentheses zero the new buffer, so the area outside the copied part has no ink.
  std::unique_ptr<uint8_t[]> grown(new uint8_t[static_cast<size_t>(width) * static_cast<size_t>(height)]());
  if (pixels_) {
    const int rows = std::min(height, height_), columns = std::min(width, width_);
    // Rows are copied singly because the old and new widths give different row offsets.
    for (int y = 0; y < rows; ++y)
      std::memcpy(grown.get() + static_cast<ptrdiff_t>(y) * width, pixels_.get() + static_cast<ptrdiff_t>(y) * width_,
                  static_cast<size_t>(columns));
  }
  pixels_ = std::move(grown);
  width_ = width;
  height_ = height;
}

bool CTByteBitmap::ReadSize(TStream& stream, int64_t pixelLimit) {
  int32_t w = 0, h = 0;
  if (!tfs::ReadInt32(stream, w) || !tfs::kBitmapSide.Holds(w)) return false;
  if (!tfs::ReadInt32(stream, h) || !tfs::kBitmapSide.Holds(h)) return false;
  const int64_t pixels = static_cast<int64_t>(w) * h;
  if (pixels > tfs::kMaxBitmapPixels || pixels > pixelLimit) return false;
  Resize(w, h);
  return true;
}

bool CTByteBitmap::Read(TStream& stream, int64_t pixelLimit) {
  Clear();
  char tag[4];
  if (!tfs::ReadBytes(stream, tag, 4)) return false;
  if (std::memcmp(tag, tfs::kRawBitmapTag, 4) == 0) {
    if (!ReadSize(stream, pixelLimit)) return false;
    return tfs::ReadBytes(stream, pixels_.get(), static_cast<int64_t>(width_) * height_);
  }
  if (std::memcmp(tag, tfs::kPackedBitmapTag, 4) == 0) return ReadSize(stream, pixelLimit) && ReadPacked(stream);
  return false;
}

bool CTByteBitmap::ReadPacked(TStream& stream) {
  int32_t p = 0;
  if (!tfs::ReadInt32(stream, p) || !tfs::kPackedSize.Holds(p)) return false;
  const int64_t total = static_cast<int64_t>(width_) * height_;
  // An empty payload is valid only for a bitmap without pixels.
  if (p == 0) return total == 0;
  // A packed size beyond what the stream still holds is a short read: fail
  // before allocating for it.
  if (p > stream.Size() - stream.Position()) return false;
  std::vector<uint8_t> packed(static_cast<size_t>(p));
  if (!tfs::ReadBytes(stream, packed.data(), p)) return false;
  size_t used = 0;
  int64_t filled = 0;
  uint8_t* out = pixels_.get();
  while (used < packed.size() && filled < total) {
    const uint8_t b = packed[used];
    // A byte without the run flag is one pixel; with it, the remaining bits are the value and the
    // next byte is the run length less kShortestRun.
    if (!(b & tfs::kRunFlag)) {
      out[filled++] = b;
      ++used;
      continue;
    }
    if (used + 1 == packed.size()) break;  // a run marker without its count
    // Cutting the run to the pixels left keeps memset inside the buffer.
    const int64_t run = std::min<int64_t>(packed[used + 1] + tfs::kShortestRun, total - filled);
    std::memset(out + filled, b & ~tfs::kRunFlag, static_cast<size_t>(run));
    filled += run;
    used += 2;
  }
  for (int64_t i = 0; i < filled; ++i) out[i] = tfs::ExpandPacked(out[i]);
  // Both must come out even: leftover packed bytes fail just as missing pixels do.
  return used == packed.size() && filled == total;
}

void CTByteBitmap::Draw(TBitmap* target, int x, int y, TColor color, const TRect& clip, int opacity) const {
  if (!target) return;
  // A bitmap in the screen format is made a 24-bit one first.
  if (target->PixelFormat() == pfDevice) target->SetPixelFormat(pf24bit);
  const int bytes = target->BytesPerPixel();
  if (target->PixelFormat() != pf24bit && target->PixelFormat() != pf32bit) return;
  const int right = std::min(clip.Right, target->Width()), bottom = std::min(clip.Bottom, target->Height());
  const int left = std::max(clip.Left, 0), top = std::max(clip.Top, 0);
  // Glyph columns and rows that land inside the limits, in 64 bits so that
  // far-off positions cannot overflow.
  const int64_t x0 = std::max<int64_t>(0, static_cast<int64_t>(left) - x);
  // With x = 95, right = 100 and a width of 10, only glyph columns 0 to 4 are drawn.
  const int64_t x1 = std::min<int64_t>(width_, static_cast<int64_t>(right) - x);
  const int64_t y0 = std::max<int64_t>(0, static_cast<int64_t>(top) - y);
  const int64_t y1 = std::min<int64_t>(height_, static_cast<int64_t>(bottom) - y);
  if (x0 >= x1 || y0 >= y1 || !pixels_) return;
  opacity = std::clamp(opacity, 0, 255);
  const int q[3] = {(color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF};  // blue, green, red
  for (int64_t gy = y0; gy < y1; ++gy) {
    const uint8_t* coverage = pixels_.get() + gy * width_;
    uint8_t* row = target->ScanLine(static_cast<int>(y + gy));
    for (int64_t gx = x0; gx < x1; ++gx) {
      const int c = coverage[gx];
      // Adding 1 lets the shift stand in for a division: coverage 200 at opacity 127 gives 200 *
      // 128 >> 8 = 100.
      const int v = opacity == 255 ? c : (c * (opacity + 1)) >> 8;
      if (v == 0) continue;
      uint8_t* px = row + (x + gx) * bytes;
      if (opacity == 255 && c == 255) {
        for (int i = 0; i < 3; ++i) px[i] = static_cast<uint8_t>(q[i]);
        continue;
      }
      const int w = 256 - v;
      // Only three bytes are written, so the fourth byte of a 32-bit pixel keeps its value.
      for (int i = 0; i < 3; ++i) {
        const int p = px[i];
        // The smaller value is always subtracted, so the shift works on a non-negative number.
        // With v = 128, going from 200 to 100 gives 100 + (100 * 128 >> 8) = 150.
        px[i] = static_cast<uint8_t>(p >= q[i] ? q[i] + (((p - q[i]) * w) >> 8) : q[i] - (((q[i] - p) * w) >> 8));
      }
    }
  }
}
