// Transparency from the skin's key colour, and a keyed picture seated on
// what lies behind it.
#include "shared/skin/KeyColor.h"

#include "platform/graphics/Rect.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Blend.h"

// Derives a transparency plane from a picture's key-coloured pixels, and uses that plane to blend
// the picture over what lies behind it. Both functions return null when there is nothing to see
// through, which tells the caller to keep the picture as it is.
std::unique_ptr<TBitmap> AlphaFromKeyColor(const TBitmap* picture) {
  if (!picture || (picture->PixelFormat() != pf24bit && picture->PixelFormat() != pf32bit)) return nullptr;
  const int w = picture->Width(), h = picture->Height(), bytes = picture->BytesPerPixel();
  // Starts fully opaque, so only key pixels need writing.
  auto alpha = CreateGray8(w, h, 255);
  bool keyed = false;
  for (int y = 0; y < h; ++y) {
    const uint8_t* p = picture->ScanLine(y);
    uint8_t* a = alpha->ScanLine(y);
    // Bytes lie in blue, green, red order.
    for (int x = 0; x < w; ++x, p += bytes)
      if (IsSkinKeyColor(p[0], p[1], p[2])) a[x] = 0, keyed = true;
  }
  if (!keyed) return nullptr;
  return alpha;
}

std::unique_ptr<TBitmap> SeatOnPicture(const TBitmap* picture, TBitmap* behind, int x, int y) {
  if (!picture || !behind) return nullptr;
  const std::unique_ptr<TBitmap> alpha = AlphaFromKeyColor(picture);
  if (!alpha) return nullptr;
  // Needs no alpha plane of its own, as the background is already blended in.
  auto seated = std::make_unique<TBitmap>(picture->Width(), picture->Height(), pf24bit);
  const TRect whole{0, 0, picture->Width(), picture->Height()};
  BlendTransparent(seated.get(), 0, 0, picture, alpha.get(), &whole, behind, x, y, 255);
  return seated;
}
