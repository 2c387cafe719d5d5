// The bitmap functions: new bitmaps, grey conversions, brightness and lightness
// and the JPEG load.
#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/Stream.h"
#include "platform/graphics/Jpeg.h"
#include "shared/skin/BitmapFunctions.h"
#include "tests/support/TempDir.h"
#include "tests/skin/Pixels.h"

using rivo::test::Bgr;
using rivo::test::MakeBitmap;
using rivo::test::PixelAt;
using rivo::test::Solid;

namespace {

// Valid for pf32bit only: at four bytes a pixel, the same offset in a 24-bit row would hit another
// pixel or run past the row's end.
uint8_t FourthByte(const TBitmap& b, int x, int y) { return b.ScanLine(y)[x * 4 + 3]; }

void SetFourthByte(TBitmap& b, int x, int y, uint8_t v) { b.ScanLine(y)[x * 4 + 3] = v; }

}  // namespace

TEST(BitmapFunctions, NewBitmapsAreBlack24BitAndGrey8Bit) {
  auto colour = CreateBitmap24(3, 2);
  EXPECT_EQ(colour->PixelFormat(), pf24bit);
  EXPECT_EQ(PixelAt(*colour, 2, 1), (Bgr{0, 0, 0}));
  // 0x1C8 is 456; its low byte, 0xC8, is the level that fills the bitmap.
  auto gray = CreateGray8(3, 2, 0x1C8);  // the low byte counts
  EXPECT_EQ(gray->PixelFormat(), pf8bit);
  EXPECT_EQ(gray->GetPalette(), TBitmap::GrayPalette());
  EXPECT_EQ(PixelAt(*gray, 2, 1)[0], 0xC8);
  // Refilling discards the old content and size.
  FillGray8(gray.get(), 1, 1, 7);
  EXPECT_EQ(gray->Width(), 1);
  EXPECT_EQ(PixelAt(*gray, 0, 0)[0], 7);
}

TEST(BitmapFunctions, ConvertToGrayUsesTheWeightedLevelAndKeepsThirtyTwoBit) {
  // Pixels are given as blue, green, red, so this is pure red. The added 50 rounds to nearest:
  // 76.5 becomes 77, where plain division would give 76.
  auto red = Solid(2, 2, pf24bit, {0, 0, 255});
  ConvertToGray(red.get());
  EXPECT_EQ(PixelAt(*red, 1, 1), (Bgr{77, 77, 77}));  // (30 × 255 + 50) / 100

  auto backBuffer = Solid(2, 1, pf32bit, {255, 0, 0});
  SetFourthByte(*backBuffer, 0, 0, 99);
  ConvertToGray(backBuffer.get());
  EXPECT_EQ(backBuffer->PixelFormat(), pf32bit);
  EXPECT_EQ(PixelAt(*backBuffer, 0, 0), (Bgr{28, 28, 28}));  // (11 × 255 + 50) / 100
  EXPECT_EQ(FourthByte(*backBuffer, 0, 0), 99);

  // An 8-bit picture comes out as 24-bit, so callers cannot count on the format staying the same;
  // only 32-bit input keeps its own.
  auto gray8 = Solid(1, 1, pf8bit, {120, 0, 0});
  ConvertToGray(gray8.get());
  EXPECT_EQ(gray8->PixelFormat(), pf24bit);
  EXPECT_EQ(PixelAt(*gray8, 0, 0), (Bgr{120, 120, 120}));
}

TEST(BitmapFunctions, ConvertToGray8TakesTheFirstByteOfEachPixel) {
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    // The first byte at (2, 1) is 2 × 10 + 1 = 21. Green and red are filled with other values to
    // show that they play no part, unlike the weighted conversion above.
    auto plane = MakeBitmap(3, 2, format, [](int x, int y) { return Bgr{x * 10 + y, 200, 100}; });
    ConvertToGray8(plane.get());
    ASSERT_EQ(plane->PixelFormat(), pf8bit);
    EXPECT_EQ(plane->GetPalette(), TBitmap::GrayPalette());
    EXPECT_EQ(PixelAt(*plane, 2, 1)[0], 21);
  }
  auto gray = Solid(1, 1, pf8bit, {5, 0, 0});
  ConvertToGray8(gray.get());
  EXPECT_EQ(PixelAt(*gray, 0, 0)[0], 5);
}

TEST(BitmapFunctions, ShiftBrightnessClampsAndCoversTheBackBuffer) {
  struct Case {
    int delta;
    Bgr before, after;
  };
  // Each channel is clamped by itself: with 60, 200 becomes 260 and stops at 255, while 0 becomes
  // 60. With -23, 10 stops at 0 and 200 becomes 177. Deltas far outside a byte must clamp too, not
  // wrap.
  for (const Case& c : {Case{60, {0, 200, 250}, {60, 255, 255}}, Case{-23, {10, 23, 200}, {0, 0, 177}},
                        Case{1000, {0, 1, 2}, {255, 255, 255}}, Case{-1000, {255, 254, 0}, {0, 0, 0}}}) {
    auto picture = Solid(5, 3, pf24bit, c.before);  // odd width: padded rows
    ShiftBrightness(picture.get(), c.delta);
    // The last pixel of the last row. Five pixels take 15 bytes in a row padded to 16, so a loop
    // that ignored the padding would drift and miss it.
    EXPECT_EQ(PixelAt(*picture, 4, 2), c.after) << c.delta;

    auto backBuffer = Solid(2, 2, pf32bit, c.before);
    SetFourthByte(*backBuffer, 1, 1, 42);
    ShiftBrightness(backBuffer.get(), c.delta);
    EXPECT_EQ(PixelAt(*backBuffer, 1, 1), c.after) << c.delta;
    EXPECT_EQ(FourthByte(*backBuffer, 1, 1), 42);
  }
  // An 8-bit picture is left as it is: 100 stays 100 in spite of the delta of 50.
  auto gray = Solid(1, 1, pf8bit, {100, 0, 0});
  ShiftBrightness(gray.get(), 50);
  EXPECT_EQ(PixelAt(*gray, 0, 0)[0], 100);
}

TEST(BitmapFunctions, AdjustLightnessMapsValuesThroughItsTable) {
  struct Case {
    int amount;
    int value, expected;
  };
  // A positive amount a maps v to a + v × (255 - a) / 255, so 128 at 100 gives 100 + 77 = 177. A
  // negative one scales down: 200 at -100 gives 155 × 200 / 255 = 121. The extreme cases fit an
  // amount held to ±254, which leaves a scale of 1 / 255: at -255, 255 gives 1 and 254 gives 0.
  for (const Case& c : {Case{100, 0, 100}, Case{100, 255, 255}, Case{100, 128, 100 + 128 * 155 / 255},
                        Case{300, 0, 254}, Case{300, 254, 254}, Case{300, 255, 255}, Case{-255, 255, 1},
                        Case{-255, 254, 0}, Case{-100, 200, 155 * 200 / 255}, Case{0, 77, 77}}) {
    for (TPixelFormat format : {pf8bit, pf24bit, pf32bit}) {
      auto picture = Solid(3, 1, format, {c.value, c.value, c.value});
      if (format == pf32bit) SetFourthByte(*picture, 0, 0, 9);
      AdjustLightness(picture.get(), c.amount);
      EXPECT_EQ(PixelAt(*picture, 0, 0), (Bgr{c.expected, c.expected, c.expected}))
          << c.amount << " " << c.value << " format " << format;
      if (format == pf32bit) {
        EXPECT_EQ(FourthByte(*picture, 0, 0), 9);
      }
    }
  }
}

TEST(BitmapFunctions, LoadJpegBitmapReadsTwentyFourBitAndRaisesPlainExceptions) {
  rivo::test::TempDir dir;
  TJPEGImage jpeg;
  jpeg.Assign(*Solid(12, 7, pf24bit, {0, 0, 0}));
  jpeg.SaveToFile(dir.Path() / "tlo.jpg");
  auto picture = LoadJpegBitmap(platform::PathToWide(dir.Path() / "tlo.jpg"));
  EXPECT_EQ(picture->PixelFormat(), pf24bit);
  // Format and width are compared, not pixels, because JPEG is lossy.
  EXPECT_EQ(picture->Width(), 12);

  const UnicodeString missing = platform::PathToWide(dir.Path() / "brak.jpg");
  // Filled by opening the same missing file directly, so the expected text follows the system's
  // own wording instead of being fixed here.
  UnicodeString openMessage;
  try {
    TFileStream open(platform::WideToPath(missing), TFileStream::fmOpenRead);
  } catch (const EFOpenError& e) {
    openMessage = e.Message();
  }
  try {
    LoadJpegBitmap(missing);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    // The handler also accepts classes derived from Exception, such as EFOpenError, so the exact
    // class needs its own check.
    EXPECT_EQ(e.ClassName(), L"Exception");
    EXPECT_EQ(e.Message(), openMessage);
  }
  // This file exists and opens, so the failure comes from decoding and not from the open tested
  // above.
  dir.Write("zly.jpg", "not a jpeg");
  EXPECT_THROW(
      {
        try {
          LoadJpegBitmap(platform::PathToWide(dir.Path() / "zly.jpg"));
        } catch (const Exception& e) {
          EXPECT_EQ(e.ClassName(), L"Exception");
          // Passes the exception on to EXPECT_THROW, which would otherwise see none and fail.
          throw;
        }
      },
      Exception);
}
