// BMP reader: any bytes either load into a whole picture or raise
// EInvalidGraphic; a picture that loads saves and loads again unchanged.
#include <cstring>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzBmpReader(const uint8_t* data, size_t size) {
  TMemoryStream in(std::vector<uint8_t>(data, data + size));
  TBitmap bitmap;
  try {
    bitmap.LoadFromStream(in);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  TMemoryStream out;
  bitmap.SaveToStream(out);
  out.SetPosition(0);
  TBitmap again;
  again.LoadFromStream(out);
  if (again.Width() != bitmap.Width() || again.Height() != bitmap.Height() || again.PixelFormat() != bitmap.PixelFormat())
    __builtin_trap();
  for (int y = 0; y < bitmap.Height() && bitmap.Width() > 0; ++y)
    if (std::memcmp(again.ScanLine(y), bitmap.ScanLine(y), static_cast<size_t>(bitmap.Width() * bitmap.BytesPerPixel())) != 0)
      __builtin_trap();
  return 0;
}
