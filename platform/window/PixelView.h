// Stands in for the 32-bit device-independent bitmap a Windows window was
// painted from: a plain view of pixels in memory that a back buffer hands to
// a window to present.
// Supports: 32-bit pixels in memory order B, G, R, A, as in a 32-bit DIB (so a
// colour value 0x00BBGGRR, red in the low byte, is stored with its red byte
// third), rows top-down, any stride in bytes. Leaves out: other pixel formats
// and bottom-up rows.
// The view owns nothing; whoever hands it out keeps the pixels alive while it
// is used.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct PixelView {
  uint8_t* data = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next

  uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride); }
  // One pixel as 0xAARRGGBB (the little-endian reading of B, G, R, A).
  uint32_t At(int x, int y) const { return Row(y)[x]; }
  bool Empty() const { return data == nullptr || width <= 0 || height <= 0; }
};

}  // namespace platform
