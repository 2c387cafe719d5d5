// Blending pictures with alpha: the channel formula, opacity, position, clip and
// background offset, tiles, nine-slice frames, and the in-place blend the canvas uses.
#include <gtest/gtest.h>

#include "shared/skin/Blend.h"
#include "tests/skin/Pixels.h"

using rivo::test::Bgr;
using rivo::test::MakeBitmap;
using rivo::test::PixelAt;
using rivo::test::Solid;

TEST(Blend, ChannelFormula) {
  struct Case {
    int u, s, n, expected;
  };
  for (const Case& c : {Case{0, 255, 129, 128}, Case{255, 0, 129, 127}, Case{0, 255, 255, 254}, Case{40, 200, 1, 40},
                        Case{40, 200, 256, 200}, Case{200, 40, 256, 40}, Case{90, 90, 77, 90}})
    EXPECT_EQ(BlendChannel(c.u, c.s, c.n), c.expected) << c.u << " " << c.s << " " << c.n;
}

TEST(Blend, OpacityAndAlphaCases) {
  struct Case {
    int alpha, opacity;
    int expectedFromBlack;  // background 0, picture 255
  };
  for (const Case& c : {Case{255, 0, 0}, Case{255, 255, 255}, Case{0, 255, 0}, Case{128, 255, 128},
                        Case{255, 254, 254}, Case{255, 400, 255}, Case{100, -3, 0}, Case{1, 100, 0},
                        Case{128, 128, (255 * (((128 * 129) >> 8) + 1)) >> 8}}) {
    auto destination = Solid(4, 4, pf24bit, {9, 9, 9});
    auto background = Solid(4, 4, pf24bit, {0, 0, 0});
    auto colour = Solid(4, 4, pf24bit, {255, 255, 255});
    auto alpha = Solid(4, 4, pf8bit, {c.alpha, 0, 0});
    BlendTransparent(destination.get(), 0, 0, colour.get(), alpha.get(), nullptr, background.get(), 0, 0, c.opacity);
    const int e = c.expectedFromBlack;
    EXPECT_EQ(PixelAt(*destination, 3, 3), (Bgr{e, e, e})) << c.alpha << " at " << c.opacity;
  }
}

TEST(Blend, PositionClipAndBackgroundOffset) {
  // Picture column x has blue x; the destination is its own background.
  auto colour = MakeBitmap(30, 4, pf24bit, [](int x, int) { return Bgr{x, 100, 0}; });
  auto alpha = Solid(30, 4, pf8bit, {255, 0, 0});
  auto destination = Solid(40, 4, pf32bit, {200, 200, 200});
  destination->ScanLine(0)[3] = 77;
  BlendTransparent(destination.get(), -5, 0, colour.get(), alpha.get(), nullptr, destination.get(), -5, 0, 255);
  EXPECT_EQ(PixelAt(*destination, 0, 0), (Bgr{5, 100, 0}));  // from the sixth column
  EXPECT_EQ(PixelAt(*destination, 24, 0), (Bgr{29, 100, 0}));
  EXPECT_EQ(PixelAt(*destination, 25, 0), (Bgr{200, 200, 200}));
  EXPECT_EQ(destination->ScanLine(0)[3], 77);  // the fourth byte is never written

  auto clipped = Solid(40, 4, pf24bit, {200, 200, 200});
  const TRect clip{10, 0, 20, 4};
  BlendTransparent(clipped.get(), 0, 0, colour.get(), alpha.get(), &clip, clipped.get(), 0, 0, 255);
  EXPECT_EQ(PixelAt(*clipped, 9, 1), (Bgr{200, 200, 200}));
  EXPECT_EQ(PixelAt(*clipped, 10, 1), (Bgr{10, 100, 0}));
  EXPECT_EQ(PixelAt(*clipped, 19, 1), (Bgr{19, 100, 0}));
  EXPECT_EQ(PixelAt(*clipped, 20, 1), (Bgr{200, 200, 200}));

  // Background pixels come from their own offset; the picture goes to (x, y).
  auto background = MakeBitmap(40, 8, pf24bit, [](int x, int y) { return Bgr{x, y, 1}; });
  auto out = Solid(40, 8, pf24bit, {0, 0, 0});
  auto clear = Solid(30, 4, pf8bit, {0, 0, 0});
  BlendTransparent(out.get(), 2, 3, colour.get(), clear.get(), nullptr, background.get(), 7, 1, 0);
  EXPECT_EQ(PixelAt(*out, 2, 3), (Bgr{7, 1, 1}));
  EXPECT_EQ(PixelAt(*out, 5, 4), (Bgr{10, 2, 1}));
}

TEST(Blend, MismatchedPlanesAndFormatsDrawNothing) {
  auto destination = Solid(8, 8, pf24bit, {50, 50, 50});
  auto colour = Solid(4, 4, pf24bit, {255, 255, 255});
  auto smallAlpha = Solid(4, 3, pf8bit, {255, 0, 0});
  BlendTransparent(destination.get(), 0, 0, colour.get(), smallAlpha.get(), nullptr, destination.get(), 0, 0, 255);
  EXPECT_EQ(PixelAt(*destination, 0, 0), (Bgr{50, 50, 50}));
  auto grayColour = Solid(4, 4, pf8bit, {255, 0, 0});
  auto alpha = Solid(4, 4, pf8bit, {255, 0, 0});
  BlendTransparent(destination.get(), 0, 0, grayColour.get(), alpha.get(), nullptr, destination.get(), 0, 0, 255);
  EXPECT_EQ(PixelAt(*destination, 0, 0), (Bgr{50, 50, 50}));
  const TRect area{0, 0, 8, 8};
  BlendTransparentRect(destination.get(), &area, 0, 0, colour.get(), smallAlpha.get(), destination.get(), 0, 0);
  EXPECT_EQ(PixelAt(*destination, 0, 0), (Bgr{50, 50, 50}));
  // A 24-bit alpha plane (left so by a resampling) counts by its first byte.
  auto alpha24 = Solid(4, 4, pf24bit, {255, 0, 0});
  BlendTransparent(destination.get(), 0, 0, colour.get(), alpha24.get(), nullptr, destination.get(), 0, 0, 255);
  EXPECT_EQ(PixelAt(*destination, 0, 0), (Bgr{255, 255, 255}));
}

TEST(Blend, TilePhase) {
  // Tile column x has blue 10 × x; every tile pixel opaque.
  auto tile = MakeBitmap(5, 2, pf24bit, [](int x, int y) { return Bgr{10 * x, 100 * y, 0}; });
  auto alpha = Solid(5, 2, pf8bit, {255, 0, 0});
  struct Case {
    int phaseX, phaseY;
    int firstColumns[4];  // tile columns at area columns 0..3
    int firstRowGreen;
  };
  for (const Case& c : {Case{0, 0, {0, 1, 2, 3}, 0}, Case{3, 0, {2, 3, 4, 0}, 0}, Case{-1, 1, {1, 2, 3, 4}, 100},
                        Case{8, 0, {2, 3, 4, 0}, 0}}) {
    auto destination = Solid(20, 6, pf24bit, {1, 1, 1});
    const TRect area{2, 1, 14, 5};
    BlendTransparentRect(destination.get(), &area, c.phaseX, c.phaseY, tile.get(), alpha.get(), destination.get(), 2, 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelAt(*destination, 2 + i, 1)[0], 10 * c.firstColumns[i]) << c.phaseX;
    EXPECT_EQ(PixelAt(*destination, 2, 1)[1], c.firstRowGreen);
    EXPECT_EQ(PixelAt(*destination, 1, 1), (Bgr{1, 1, 1}));
    EXPECT_EQ(PixelAt(*destination, 14, 1), (Bgr{1, 1, 1}));
    EXPECT_EQ(PixelAt(*destination, 2, 5), (Bgr{1, 1, 1}));
  }
  // An empty tile draws nothing; an area left of the bitmap starts at its edge.
  TBitmap empty(0, 0, pf24bit), emptyAlpha(0, 0, pf8bit);
  auto destination = Solid(10, 2, pf24bit, {1, 1, 1});
  const TRect all{0, 0, 10, 2};
  BlendTransparentRect(destination.get(), &all, 0, 0, &empty, &emptyAlpha, destination.get(), 0, 0);
  EXPECT_EQ(PixelAt(*destination, 0, 0), (Bgr{1, 1, 1}));
  const TRect left{-3, 0, 4, 2};
  auto background = Solid(20, 2, pf24bit, {1, 1, 1});
  BlendTransparentRect(destination.get(), &left, 0, 0, tile.get(), alpha.get(), background.get(), 0, 0);
  EXPECT_EQ(PixelAt(*destination, 0, 0)[0], 30);  // tile column 3 lands on the bitmap's first column
  EXPECT_EQ(PixelAt(*destination, 3, 0)[0], 10);
  EXPECT_EQ(PixelAt(*destination, 4, 0), (Bgr{1, 1, 1}));
}

TEST(Blend, NineSliceKeepsCornersStretchesEdgesAndFillsTheMiddle) {
  auto source = MakeBitmap(30, 30, pf24bit, [](int x, int y) { return Bgr{x * 8, y * 8, 50}; });
  rivo::test::PutPixel(*source, 10, 10, {1, 2, 3});
  const TRect centre{10, 10, 20, 20};
  auto destination = Solid(120, 60, pf24bit, {255, 255, 255});
  const TRect target{10, 5, 110, 55};  // 100 × 50
  DrawNineSlice(destination.get(), &target, source.get(), &centre);
  auto at = [&](int x, int y) { return PixelAt(*destination, target.Left + x, target.Top + y); };
  EXPECT_EQ(at(0, 0), PixelAt(*source, 0, 0));
  EXPECT_EQ(at(9, 9), PixelAt(*source, 9, 9));
  EXPECT_EQ(at(95, 3), PixelAt(*source, 25, 3));    // top-right corner
  EXPECT_EQ(at(4, 45), PixelAt(*source, 4, 25));    // bottom-left corner
  EXPECT_EQ(at(99, 49), PixelAt(*source, 29, 29));  // bottom-right corner
  EXPECT_EQ(at(50, 5), PixelAt(*source, 15, 5));    // top edge: 80 columns from 10
  EXPECT_EQ(at(5, 25), PixelAt(*source, 5, 15));    // left edge: 30 rows from 10
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 90; ++x) ASSERT_EQ(at(x, y), (Bgr{1, 2, 3})) << x << "," << y;
  EXPECT_EQ(PixelAt(*destination, 9, 5), (Bgr{255, 255, 255}));
  EXPECT_EQ(PixelAt(*destination, 110, 54), (Bgr{255, 255, 255}));

  // On an 8-bit alpha plane as well.
  auto alphaSource = MakeBitmap(30, 30, pf8bit, [](int x, int y) { return Bgr{x < 10 || y < 10 ? 0 : 255, 0, 0}; });
  auto alphaPlane = Solid(100, 50, pf8bit, {7, 0, 0});
  const TRect whole{0, 0, 100, 50};
  DrawNineSlice(alphaPlane.get(), &whole, alphaSource.get(), &centre);
  EXPECT_EQ(PixelAt(*alphaPlane, 0, 0)[0], 0);
  EXPECT_EQ(PixelAt(*alphaPlane, 50, 25)[0], 255);
}

TEST(Blend, NineSliceRefusesTargetsSmallerThanTheCornersAndBadCentres) {
  auto source = Solid(30, 30, pf24bit, {0, 0, 0});
  const TRect centre{10, 10, 20, 20};
  for (const TRect& target : {TRect{0, 0, 15, 40}, TRect{0, 0, 40, 19}, TRect{5, 5, 0, 0}}) {
    auto destination = Solid(50, 50, pf24bit, {9, 9, 9});
    DrawNineSlice(destination.get(), &target, source.get(), &centre);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) ASSERT_EQ(PixelAt(*destination, x, y), (Bgr{9, 9, 9}));
  }
  for (const TRect& bad : {TRect{-1, 10, 20, 20}, TRect{10, 10, 31, 20}, TRect{20, 10, 10, 20}, TRect{30, 30, 30, 30}}) {
    auto destination = Solid(50, 50, pf24bit, {9, 9, 9});
    const TRect target{0, 0, 50, 50};
    DrawNineSlice(destination.get(), &target, source.get(), &bad);
    EXPECT_EQ(PixelAt(*destination, 25, 25), (Bgr{9, 9, 9}));
  }
  // A target exactly the corners' size draws them with an empty middle.
  auto destination = Solid(50, 50, pf24bit, {9, 9, 9});
  const TRect exact{0, 0, 20, 20};
  DrawNineSlice(destination.get(), &exact, source.get(), &centre);
  EXPECT_EQ(PixelAt(*destination, 19, 19), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelAt(*destination, 20, 20), (Bgr{9, 9, 9}));
}

// Blended in place, transparent runs are passed over and opaque runs copied
// eight at a time: the result must be what blending over a separate copy of
// the same pixels gives, in every format pair, with the fourth byte of a
// 32-bit destination left as it was and rows that end inside a run of eight.
TEST(Blend, InPlaceEqualsBlendingOverACopy) {
  struct Case {
    TPixelFormat destination, colour, alpha;
    int width;
  };
  for (const Case& c : {Case{pf32bit, pf24bit, pf8bit, 37}, Case{pf32bit, pf32bit, pf8bit, 40},
                        Case{pf24bit, pf24bit, pf8bit, 29}, Case{pf24bit, pf32bit, pf8bit, 16},
                        Case{pf32bit, pf24bit, pf24bit, 21}, Case{pf32bit, pf24bit, pf8bit, 8}}) {
    // The last row of the 8-pixel picture is opaque: its last pixel ends the
    // 24-bit colour plane's memory.
    const int w = c.width, h = 4;
    // Alpha by column: runs of 0 and 255 longer than eight, and partial values.
    const auto alphaAt = [](int x, int y) {
      const int band = (x + 3 * y) % 24;
      return band < 9 ? 0 : band < 19 ? 255 : 40 * (band - 18);
    };
    auto colour = MakeBitmap(w, h, c.colour, [](int x, int y) { return Bgr{x * 7 % 256, y * 50, 255 - x}; });
    auto alpha = MakeBitmap(w, h, c.alpha, [&](int x, int y) { const int a = alphaAt(x, y); return Bgr{a, a, a}; });
    const auto behind = [](int x, int y) { return Bgr{200 - x, 13 * y, 90}; };
    auto inPlace = MakeBitmap(w + 6, h + 2, c.destination, behind);
    auto background = MakeBitmap(w + 6, h + 2, c.destination, behind);
    auto separate = MakeBitmap(w + 6, h + 2, c.destination, behind);
    if (c.destination == pf32bit) {
      for (int y = 0; y < h + 2; ++y)
        for (int x = 0; x < w + 6; ++x) inPlace->ScanLine(y)[x * 4 + 3] = static_cast<uint8_t>(x + y);
    }
    BlendTransparent(inPlace.get(), 3, 1, colour.get(), alpha.get(), nullptr, inPlace.get(), 3, 1, 255);
    BlendTransparent(separate.get(), 3, 1, colour.get(), alpha.get(), nullptr, background.get(), 3, 1, 255);
    for (int y = 0; y < h + 2; ++y) {
      for (int x = 0; x < w + 6; ++x) {
        ASSERT_EQ(PixelAt(*inPlace, x, y), PixelAt(*separate, x, y)) << c.width << " at " << x << "," << y;
        if (c.destination == pf32bit) {
          ASSERT_EQ(inPlace->ScanLine(y)[x * 4 + 3], x + y) << c.width;
        }
      }
    }
  }
}
