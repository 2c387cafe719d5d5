// Creating, greying, brightening and darkening bitmaps.
#include "platform/Paths.h"
#include "shared/skin/BitmapFunctions.h"

#include <algorithm>
#include <array>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Jpeg.h"
#include "shared/db/SystemUtilities.h"

namespace {

// Applies f to the blue, green and red byte of every pixel of a 24-bit or
// 32-bit picture, or to every pixel byte of an 8-bit one.
template <typename F>
void ForEachChannel(TBitmap& picture, F f) {
  const int bpp = picture.BytesPerPixel();
  const int channels = bpp == 1 ? 1 : 3;
  for (int y = 0; y < picture.Height(); ++y) {
    uint8_t* p = picture.ScanLine(y);
    // The end comes from the width, not the stride, so padding bytes after the last pixel of a row
    // are never touched.
    uint8_t* const end = p + static_cast<size_t>(picture.Width()) * static_cast<size_t>(bpp);
    for (; p != end; p += bpp)
      for (int c = 0; c < channels; ++c) p[c] = f(p[c]);
  }
}

// A 256-entry table covers every byte value, so callers work out their clamping or division once
// per level instead of once per pixel.
void ApplyTable(TBitmap& picture, const std::array<uint8_t, 256>& table) {
  ForEachChannel(picture, [&table](uint8_t v) { return table[v]; });
}

}  // namespace

std::unique_ptr<TBitmap> CreateBitmap24(int width, int height) {
  auto bitmap = std::make_unique<TBitmap>(0, 0, pf24bit);
  // The brush is set while the bitmap is still 0 x 0, because the pixels that SetSize creates take
  // the brush's colour.
  bitmap->Canvas()->Brush.Color = clBlack;
  bitmap->SetSize(width, height);
  return bitmap;
}

void MakeBitmap24(TBitmap* picture) {
  if (!picture) return;
  picture->SetPixelFormat(pf24bit);
  picture->SetHandleType(bmDIB);
}

void SetGrayPalette(TBitmap* picture) {
  if (picture) picture->SetPalette(TBitmap::GrayPalette());
}

void FillGray8(TBitmap* picture, int width, int height, int value) {
  if (!picture) return;
  // Shrinking to nothing first discards the old pixels, so the later SetSize creates all of them
  // anew in one colour. The test of a single pixel below relies on that.
  picture->SetSize(0, 0);
  picture->SetPixelFormat(pf8bit);
  picture->SetPalette(TBitmap::GrayPalette());
  picture->SetSize(width, height);
  // Only the low byte counts: 256 gives 0 and -1 gives 255.
  const uint8_t v = static_cast<uint8_t>(value & 0xFF);
  // Made from nothing, every pixel has the brush's colour: when that is the
  // value already (white, an opaque plane), there is nothing to write again.
  if (picture->Empty() || picture->ScanLine(0)[0] == v) return;
  for (int y = 0; y < picture->Height(); ++y) std::fill_n(picture->ScanLine(y), picture->Width(), v);
}

std::unique_ptr<TBitmap> CreateGray8(int width, int height, int value) {
  auto bitmap = std::make_unique<TBitmap>();
  FillGray8(bitmap.get(), width, height, value);
  return bitmap;
}

void ConvertToGray8(TBitmap* picture) {
  if (!picture || picture->PixelFormat() == pf8bit) return;
  // After this a pixel has three or four bytes, so the first byte can be picked with a fixed step.
  if (picture->PixelFormat() != pf32bit) MakeBitmap24(picture);
  const int bpp = picture->BytesPerPixel();
  TBitmap gray;
  FillGray8(&gray, picture->Width(), picture->Height(), 0);
  for (int y = 0; y < gray.Height(); ++y) {
    const uint8_t* src = picture->ScanLine(y);
    uint8_t* dst = gray.ScanLine(y);
    for (int x = 0; x < gray.Width(); ++x) dst[x] = src[static_cast<size_t>(x) * static_cast<size_t>(bpp)];
  }
  picture->Assign(gray);
}

void ConvertToGray(TBitmap* picture) {
  if (!picture) return;
  if (picture->PixelFormat() != pf32bit) MakeBitmap24(picture);
  const int bpp = picture->BytesPerPixel();
  for (int y = 0; y < picture->Height(); ++y) {
    uint8_t* p = picture->ScanLine(y);
    for (int x = 0; x < picture->Width(); ++x, p += bpp) {
      // The weights add up to 100, so white stays 255, while pure red gives (30 * 255 + 50) / 100
      // = 77.
      const uint8_t g = static_cast<uint8_t>(GrayLevel(p[0], p[1], p[2]));
      p[0] = p[1] = p[2] = g;
    }
  }
}

void ShiftBrightness(TBitmap* picture, int delta) {
  if (!picture) return;
  picture->SetHandleType(bmDIB);
  if (picture->PixelFormat() != pf24bit && picture->PixelFormat() != pf32bit) return;
  // Beyond 255 either way every level is saturated already, so the clamp changes no result and
  // keeps i + delta from overflowing.
  delta = std::clamp(delta, -255, 255);
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = static_cast<uint8_t>(std::clamp(i + delta, 0, 255));
  if (picture->PixelFormat() == pf24bit) {
    // Rows of a 24-bit bitmap lie back to back: one flat pass, padding included.
    if (picture->Empty()) return;
    uint8_t* p = picture->ScanLine(0);
    uint8_t* const end = p + static_cast<size_t>(picture->Stride()) * static_cast<size_t>(picture->Height());
    for (; p != end; ++p) *p = table[*p];
    return;
  }
  // A 32-bit picture goes channel by channel, since a flat pass would shift its fourth bytes too.
  ApplyTable(*picture, table);
}

void AdjustLightness(TBitmap* picture, int amount) {
  if (!picture || amount == 0) return;
  const TPixelFormat format = picture->PixelFormat();
  if (format != pf8bit && format != pf24bit && format != pf32bit) return;
  // The negation is done in 64 bits because the lowest int has no positive counterpart. The cap of
  // 254 keeps at least two output levels.
  const int b = static_cast<int>(std::min<int64_t>(amount > 0 ? amount : -static_cast<int64_t>(amount), 254));
  std::array<uint8_t, 256> table{};
  // With amount 100, level 0 becomes 100, 128 becomes 100 + 77 = 177 and 255 stays; with -100, 128
  // becomes 77 and 255 becomes 155.
  for (int i = 0; i < 256; ++i)
    table[static_cast<size_t>(i)] = static_cast<uint8_t>(amount > 0 ? b + i * (255 - b) / 255 : (255 - b) * i / 255);
  ApplyTable(*picture, table);
}

std::unique_ptr<TBitmap> LoadJpegBitmap(const UnicodeString& fileName) {
  try {
    TJPEGImage jpeg;
    jpeg.LoadFromFile(platform::ResolveFileName(fileName));
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(jpeg);
    MakeBitmap24(bitmap.get());
    return bitmap;
  } catch (const Exception& e) {
    // Throwing a new object instead of rethrowing drops the derived type, so callers can tell
    // failures apart only by the message.
    throw Exception(e.Message());
  }
}
