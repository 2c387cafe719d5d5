// Resampling pictures: copies, enlarging, area reduction and one-axis changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "shared/skin/Resample.h"
#include "tests/skin/Pixels.h"

using rivo::test::Bgr;
using rivo::test::MakeBitmap;
using rivo::test::PixelAt;
using rivo::test::Solid;

TEST(Resample, SameSizeIsAnExactCopyInTheSourceFormat) {
  auto source = MakeBitmap(5, 3, pf8bit, [](int x, int y) { return Bgr{x * 40 + y, 0, 0}; });
  TBitmap destination(5, 3, pf24bit);
  ResampleBitmap(&destination, source.get());
  ASSERT_EQ(destination.PixelFormat(), pf8bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelAt(destination, x, y), PixelAt(*source, x, y));
}

TEST(Resample, EnlargingTwoByTwoRepeatsTheBordersAndMixesThreeToOne) {
  // Blue carries the picture; green and red stay constant and must stay so.
  const int v[2][2] = {{0, 80}, {160, 240}};
  auto source = MakeBitmap(2, 2, pf24bit, [&](int x, int y) { return Bgr{v[y][x], 7, 200}; });
  TBitmap destination(4, 4, pf24bit);
  ResampleBitmap(&destination, source.get());
  const int expected[4][4] = {{0, 20, 60, 80}, {40, 60, 100, 120}, {120, 140, 180, 200}, {160, 180, 220, 240}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(destination, x, y), (Bgr{expected[y][x], 7, 200})) << x << "," << y;
}

TEST(Resample, ThreeByThreeIntoTwoByTwoAveragesCoveredAreas) {
  // 2 is not below (3 + 1) / 2, so ResampleBitmap itself would interpolate.
  auto p = [](int x, int y) { return 10 + 20 * x + 70 * y; };
  auto source = MakeBitmap(3, 3, pf24bit, [&](int x, int y) { return Bgr{p(x, y), 255 - p(x, y), 9}; });
  TBitmap destination(2, 2, pf24bit);
  ResampleBitmapByArea(&destination, source.get());
  const int d00 = (4 * p(0, 0) + 2 * p(1, 0) + 2 * p(0, 1) + p(1, 1)) / 9;
  const int d11 = (p(1, 1) + 2 * p(2, 1) + 2 * p(1, 2) + 4 * p(2, 2)) / 9;
  EXPECT_EQ(PixelAt(destination, 0, 0)[0], d00);
  EXPECT_EQ(PixelAt(destination, 1, 1)[0], d11);
  EXPECT_EQ(PixelAt(destination, 0, 0)[1], (4 * (255 - p(0, 0)) + 2 * (255 - p(1, 0)) + 2 * (255 - p(0, 1)) +
                                            (255 - p(1, 1))) / 9);
  EXPECT_EQ(PixelAt(destination, 1, 1)[2], 9);
}

// Every destination pixel of an area reduction is the covered source pixels
// weighted by their covered area, rounded down; on a detailed picture whose
// sides do not divide (rows and columns shared between neighbours).
TEST(Resample, AreaReductionWeighsEachSourcePixelByTheAreaItCovers) {
  const int sw = 37, sh = 23, dw = 11, dh = 7;
  auto p = [](int x, int y, int ch) { return (x * 53 + y * 97 + ch * 31 + x * y * 7) % 256; };
  auto source = MakeBitmap(sw, sh, pf24bit, [&](int x, int y) { return Bgr{p(x, y, 0), p(x, y, 1), p(x, y, 2)}; });
  TBitmap destination(dw, dh, pf24bit);
  ResampleBitmap(&destination, source.get());
  // The overlap of source pixel k with destination cell c, in 1/d of a pixel.
  auto covered = [](int k, int c, int s, int d) {
    return std::max(0, std::min((k + 1) * d, s * (c + 1)) - std::max(k * d, s * c));
  };
  for (int j = 0; j < dh; ++j)
    for (int i = 0; i < dw; ++i)
      for (int ch = 0; ch < 3; ++ch) {
        int64_t sum = 0;
        for (int y = 0; y < sh; ++y)
          for (int x = 0; x < sw; ++x) sum += int64_t{covered(x, i, sw, dw)} * covered(y, j, sh, dh) * p(x, y, ch);
        ASSERT_EQ(PixelAt(destination, i, j)[static_cast<size_t>(ch)], sum / (sw * sh)) << i << "," << j << "," << ch;
      }
}

TEST(Resample, TwelveMegapixelUniformPictureStaysUniformWhenReduced) {
  auto source = Solid(4000, 3000, pf24bit, {200, 100, 255});
  TBitmap destination(100, 75, pf24bit);
  ResampleBitmap(&destination, source.get());
  for (int y = 0; y < 75; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(PixelAt(destination, x, y), (Bgr{200, 100, 255})) << x << "," << y;
}

TEST(Resample, ReducingOneAxisWhileKeepingOrEnlargingTheOtherAveragesAndInterpolates) {
  // Columns alternate 0 and 100, rows are constant: every 10 columns average to 50.
  auto source = MakeBitmap(100, 100, pf24bit, [](int x, int) { return Bgr{x % 2 ? 100 : 0, 30, 60}; });
  for (int height : {100, 150}) {
    TBitmap destination(10, height, pf24bit);
    ResampleBitmap(&destination, source.get());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < 10; ++x) ASSERT_EQ(PixelAt(destination, x, y), (Bgr{50, 30, 60})) << height;
  }
  // And the other way round: rows averaged, columns interpolated.
  auto rows = MakeBitmap(4, 100, pf24bit, [](int x, int y) { return Bgr{y < 50 ? 0 : 200, x * 10, 0}; });
  TBitmap tall(8, 2, pf24bit);
  ResampleBitmap(&tall, rows.get());
  EXPECT_EQ(PixelAt(tall, 0, 0), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(tall, 7, 1), (Bgr{200, 30, 0}));
}

TEST(Resample, SourceOfWidthOneLeavesOtherSizesUnchanged) {
  auto source = Solid(1, 10, pf24bit, {1, 2, 3});
  TBitmap wider(3, 20, pf24bit);  // white
  ResampleBitmap(&wider, source.get());
  EXPECT_EQ(PixelAt(wider, 1, 5), (Bgr{255, 255, 255}));
  // Reducing to width 1 averages.
  auto two = MakeBitmap(2, 4, pf24bit, [](int x, int) { return Bgr{x ? 100 : 0, 0, 0}; });
  TBitmap one(1, 2, pf24bit);
  ResampleBitmap(&one, two.get());
  EXPECT_EQ(PixelAt(one, 0, 1), (Bgr{50, 0, 0}));
  // Missing bitmaps do nothing.
  ResampleBitmap(nullptr, two.get());
  ResampleBitmap(&one, nullptr);
}

TEST(Resample, NonTwentyFourBitPicturesAreConvertedWhenResized) {
  auto source = MakeBitmap(4, 4, pf8bit, [](int x, int) { return Bgr{x * 50, 0, 0}; });
  TBitmap destination(8, 8, pf32bit);
  ResampleBitmap(&destination, source.get());
  EXPECT_EQ(destination.PixelFormat(), pf24bit);
  EXPECT_EQ(source->PixelFormat(), pf24bit);
  EXPECT_EQ(PixelAt(destination, 0, 0), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(destination, 7, 7), (Bgr{150, 150, 150}));
}
