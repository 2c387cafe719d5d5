// JPEG reader: any bytes either decode into a whole picture or raise
// EInvalidGraphic, never ending the process.
#include <vector>

#include "platform/graphics/Jpeg.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzJpegReader(const uint8_t* data, size_t size) {
  TMemoryStream in(std::vector<uint8_t>(data, data + size));
  TJPEGImage jpeg;
  TBitmap bitmap;
  try {
    jpeg.LoadFromStream(in);
    // Keep each run short: a header may claim a picture far larger than its data.
    if (static_cast<int64_t>(jpeg.Width()) * jpeg.Height() > 4'000'000) return 0;
    bitmap.Assign(jpeg);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  if (bitmap.Width() != jpeg.Width() || bitmap.Height() != jpeg.Height() || bitmap.PixelFormat() != pf24bit)
    __builtin_trap();
  return 0;
}
