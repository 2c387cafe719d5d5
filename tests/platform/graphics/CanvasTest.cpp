// TCanvas drawing: rectangles, lines, frames and ellipses as GDI draws them,
// the origin and the clip, regions, and copies between pixel formats.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/FontEngine.h"

namespace {

// The picture as text, one character per pixel: '.' for the background
// (white) and '#' for anything else; rows separated by '|'.
std::string Picture(const TBitmap& b) {
  std::string s;
  for (int y = 0; y < b.Height(); ++y) {
    if (y) s += '|';
    for (int x = 0; x < b.Width(); ++x) s += b.GetPixel(x, y) == clWhite ? '.' : '#';
  }
  return s;
}

TBitmap* White(TBitmap& b) {
  b.Canvas()->Brush.Color = clWhite;
  b.Canvas()->FillRect({0, 0, b.Width(), b.Height()});
  return &b;
}

}  // namespace

// The toolkit insets the rectangle by the pen width; an inside-frame pen
// does the same by itself.
TEST(Canvas, RectangleOutlineOfAWidePenStaysInsideByTheToolkitsInset) {
  for (bool insideFrame : {false, true})
    for (int w = 1; w <= 4; ++w) {
      TBitmap b(12, 10, pf24bit);
      White(b);
      TCanvas& c = *b.Canvas();
      c.Pen.Color = clBlack;
      c.Pen.Width = w;
      c.Pen.Style = insideFrame ? psInsideFrame : psSolid;
      c.Brush.Style = bsClear;
      const TRect r{2, 1, 10, 9};
      if (insideFrame)
        c.Rectangle(r);
      else
        c.Rectangle(r.Left + w / 2, r.Top + w / 2, r.Right - (w - 1) / 2, r.Bottom - (w - 1) / 2);
      const TRect hole{r.Left + w, r.Top + w, r.Right - w, r.Bottom - w};
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
          EXPECT_EQ(b.GetPixel(x, y) == clBlack, r.Contains(x, y) && !hole.Contains(x, y))
              << "w " << w << " at " << x << "," << y;
    }
}

TEST(Canvas, RectangleFillsAndHollowPenLeavesOutTheLastRowAndColumn) {
  TBitmap b(5, 4, pf24bit);
  White(b);
  TCanvas& c = *b.Canvas();
  c.Brush.Color = clRed;
  c.Pen.Style = psClear;
  c.Rectangle(0, 0, 4, 3);
  EXPECT_EQ(Picture(b), "###..|###..|.....|.....");
  White(b);
  c.Brush.Color = clRed;
  c.Pen.Style = psSolid;
  c.Pen.Color = clBlack;
  c.Rectangle(0, 0, 4, 4);
  EXPECT_EQ(b.GetPixel(1, 1), clRed);
  EXPECT_EQ(b.GetPixel(3, 3), clBlack);
  EXPECT_EQ(b.GetPixel(4, 0), clWhite);
}

TEST(Canvas, LinesLeaveOutTheirEndPointAndFramesAreOnePixel) {
  TBitmap b(6, 3, pf24bit);
  White(b);
  TCanvas& c = *b.Canvas();
  c.MoveTo(0, 1);
  c.LineTo(5, 1);
  EXPECT_EQ(Picture(b), "......|#####.|......");
  EXPECT_EQ(c.PenPos(), (TPoint{5, 1}));
  White(b);
  const TPoint path[] = {{0, 0}, {2, 2}, {5, 2}};
  c.Polyline(path);
  EXPECT_EQ(Picture(b), "#.....|.#....|..###.");
  White(b);
  c.Brush.Color = clBlue;
  c.FrameRect({1, 0, 5, 3});
  EXPECT_EQ(Picture(b), ".####.|.#..#.|.####.");
}

TEST(Canvas, EllipseIsSymmetricAndInsideItsBox) {
  TBitmap b(13, 9, pf24bit);
  White(b);
  TCanvas& c = *b.Canvas();
  c.Brush.Color = clRed;
  c.Ellipse(1, 1, 12, 8);
  EXPECT_EQ(b.GetPixel(6, 4), clRed);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) {
      EXPECT_EQ(b.GetPixel(x, y), b.GetPixel(12 - x, y)) << x << "," << y;
      EXPECT_EQ(b.GetPixel(x, y), b.GetPixel(x, 8 - y)) << x << "," << y;
      if (!TRect{1, 1, 12, 8}.Contains(x, y)) {
        EXPECT_EQ(b.GetPixel(x, y), clWhite);
      }
    }
  EXPECT_EQ(b.GetPixel(6, 1), clBlack);
  EXPECT_EQ(b.GetPixel(1, 4), clBlack);
}

TEST(Canvas, OriginShiftsAllDrawing) {
  TBitmap b(6, 4, pf24bit);
  White(b);
  TCanvas& c = *b.Canvas();
  c.SetOrigin(2, 1);
  c.Brush.Color = clBlack;
  c.FillRect({0, 0, 2, 2});
  c.SetPixel(-2, -1, clBlack);
  EXPECT_EQ(Picture(b), "#.....|..##..|..##..|......");
  EXPECT_EQ(c.GetPixel(0, 0), clBlack);
}

TEST(Canvas, CopiesConvertFormatsAndKeepIndexesBetweenEightBitBitmaps) {
  TBitmap source(2, 2, pf8bit);
  source.ScanLine(0)[0] = 10;
  source.ScanLine(0)[1] = 200;
  source.ScanLine(1)[0] = 0;
  source.ScanLine(1)[1] = 255;
  TBitmap alpha(4, 4, pf8bit);
  alpha.Canvas()->StretchDraw({0, 0, 4, 4}, source);
  EXPECT_EQ(alpha.ScanLine(0)[1], 10);
  EXPECT_EQ(alpha.ScanLine(0)[2], 200);
  EXPECT_EQ(alpha.ScanLine(3)[3], 255);
  TBitmap colour(2, 2, pf24bit);
  colour.Canvas()->Draw(0, 0, source);
  EXPECT_EQ(colour.GetPixel(1, 0), RGB(200, 200, 200));
  TBitmap back(2, 2, pf32bit);
  back.Canvas()->CopyRect({0, 0, 1, 1}, *colour.Canvas(), {1, 0, 2, 1});
  EXPECT_EQ(back.GetPixel(0, 0), RGB(200, 200, 200));
  // Within one bitmap the copy reads the picture as it was.
  TBitmap row(4, 1, pf24bit);
  for (int x = 0; x < 4; ++x) row.SetPixel(x, 0, RGB(x, 0, 0));
  row.Canvas()->CopyRect({1, 0, 4, 1}, *row.Canvas(), {0, 0, 3, 1});
  EXPECT_EQ(row.GetPixel(3, 0), RGB(2, 0, 0));
}

TEST(Region, RoundRectangleUnionAndIntersection) {
  const TRegion round = TRegion::RoundRect({0, 0, 20, 10}, 8, 8);
  EXPECT_FALSE(round.Contains(0, 0));
  EXPECT_FALSE(round.Contains(19, 9));
  EXPECT_TRUE(round.Contains(0, 5));
  EXPECT_TRUE(round.Contains(10, 0));
  EXPECT_EQ(round.Bounds(), (TRect{0, 0, 20, 10}));
  TRegion u(TRect{0, 0, 10, 10});
  u.Union(TRect{5, 5, 15, 15});
  int area = 0;
  for (const TRect& r : u.Rects()) area += r.Width() * r.Height();
  EXPECT_EQ(area, 175);
  u.Intersect(TRect{8, 0, 12, 20});
  EXPECT_TRUE(u.Contains(9, 2));
  EXPECT_FALSE(u.Contains(11, 2));
  EXPECT_TRUE(u.Contains(11, 12));
}

// Random primitives under random clip regions never change a pixel outside
// the clip, in any pixel format.
TEST(Canvas, DrawingNeverChangesPixelsOutsideTheClip) {
  std::mt19937 random(1234);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto rect = [&] {
    const int l = pick(-10, 50), t = pick(-10, 40);
    return TRect{l, t, l + pick(0, 40), t + pick(0, 30)};
  };
  TBitmap sprite(7, 5, pf24bit);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) sprite.SetPixel(x, y, RGB(x * 30, y * 40, 9));
  for (int round = 0; round < 60; ++round) {
    const TPixelFormat format = round % 3 == 0 ? pf8bit : round % 3 == 1 ? pf24bit : pf32bit;
    TBitmap b(48, 36, format);
    for (int y = 0; y < 36; ++y) std::fill_n(b.ScanLine(y), b.Stride(), static_cast<uint8_t>(0xA5));
    TBitmap before;
    before.Assign(b);
    TRegion clip(rect());
    if (pick(0, 1)) clip.Union(rect());
    if (pick(0, 1)) clip.Union(TRegion::RoundRect(rect(), pick(0, 20), pick(0, 20)));
    if (pick(0, 2) == 0) clip.Intersect(rect());
    TCanvas& c = *b.Canvas();
    c.SetClipRegion(clip);
    c.SetOrigin(pick(-5, 5), pick(-5, 5));
    c.Font.Name = pick(0, 1) ? UnicodeString(L"Tahoma") : UnicodeString(platform::kFixedTestFace);
    c.Font.Height = pick(-20, 20);
    for (int i = 0; i < 25; ++i) {
      c.Pen.Width = pick(0, 6);
      c.Pen.Style = static_cast<TPenStyle>(pick(0, 6));
      c.Pen.EndCap = pick(0, 1) ? pecRound : pecSquare;
      c.Pen.Color = static_cast<TColor>(random() & 0xFFFFFF);
      c.Brush.Color = static_cast<TColor>(random() & 0xFFFFFF);
      c.Brush.Style = pick(0, 3) ? bsSolid : bsClear;
      c.Font.Color = static_cast<TColor>(random() & 0xFFFFFF);
      const TRect r = rect();
      switch (pick(0, 9)) {
        case 0: c.FillRect(r); break;
        case 1: c.Rectangle(r); break;
        case 2: c.Ellipse(r); break;
        case 3: c.MoveTo(r.Left, r.Top); c.LineTo(r.Right, r.Bottom); break;
        case 4: { const TPoint pts[] = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Left, r.Bottom}}; c.Polyline(pts); break; }
        case 5: c.FrameRect(r); break;
        case 6: c.StretchDraw(r, sprite); break;
        case 7: c.TextOut(r.Left, r.Top, L"Zażółć gęślą"); break;
        case 8: { TRect t = r; c.DrawText(L"Ala ma kota & psa", t, DT_WORDBREAK | DT_CENTER | DT_NOCLIP); break; }
        case 9: c.SetPixel(r.Left, r.Top, clBlack); break;
      }
    }
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 48; ++x)
        if (!clip.Contains(x, y)) {
          ASSERT_EQ(std::memcmp(b.ScanLine(y) + x * b.BytesPerPixel(), before.ScanLine(y) + x * b.BytesPerPixel(),
                                static_cast<size_t>(b.BytesPerPixel())), 0)
              << "round " << round << " pixel " << x << "," << y;
        }
  }
}

// An unstretched copy moves whole runs of a row at once; each pixel must
// still land where the pixel-by-pixel copy puts it, cut by the bitmap's
// edges, the clip and a source rectangle reaching past the source.
TEST(Canvas, UnstretchedCopiesPutEveryPixelWhereItBelongs) {
  TBitmap sprite(9, 4, pf24bit);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 9; ++x) sprite.SetPixel(x, y, RGB(x * 25 + 1, y * 60 + 2, x + y + 3));
  struct Case {
    TRect dest, from;
    bool clipped;
  };
  const Case cases[] = {
      {{2, 1, 11, 5}, {0, 0, 9, 4}, false},   // wholly inside
      {{-4, -1, 5, 3}, {0, 0, 9, 4}, false},  // over the left and top edges
      {{10, 2, 19, 6}, {0, 0, 9, 4}, false},  // over the right and bottom edges
      {{1, 0, 10, 4}, {0, 0, 9, 4}, true},    // through a clip with a hole
      {{0, 0, 6, 4}, {-2, 0, 4, 4}, false},   // the source rectangle starts left of the source
  };
  for (const TPixelFormat format : {pf24bit, pf32bit})
    for (const Case& c : cases) {
      TBitmap b(14, 7, format);
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 14; ++x) b.SetPixel(x, y, RGB(200, 100, 50));
      TRegion clip(TRect{0, 0, 14, 7});
      if (c.clipped) clip.Intersect(TRect{3, 0, 8, 7});
      b.Canvas()->SetClipRegion(clip);
      b.Canvas()->CopyRect(c.dest, *sprite.Canvas(), c.from);
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 14; ++x) {
          const int sx = c.from.Left + x - c.dest.Left, sy = c.from.Top + y - c.dest.Top;
          const bool copied = clip.Contains(x, y) && x >= c.dest.Left && x < c.dest.Right && y >= c.dest.Top &&
                              y < c.dest.Bottom && sx >= 0 && sx < 9 && sy >= 0 && sy < 4;
          ASSERT_EQ(b.GetPixel(x, y), copied ? sprite.GetPixel(sx, sy) : RGB(200, 100, 50))
              << "case " << (&c - cases) << " format " << format << " pixel " << x << "," << y;
        }
    }
}

namespace {

// A small picture in the format with distinct pixels (for pf8bit a palette
// that is not grey, so copies go through colours, not indices).
std::unique_ptr<TBitmap> Sprite(TPixelFormat format, bool ownPalette) {
  auto b = std::make_unique<TBitmap>(7, 5, format);
  if (format == pf8bit && ownPalette) {
    TBitmap::Palette p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = RGB(255 - i, (i * 7) & 0xFF, i / 2);
    b->SetPalette(p);
  }
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      if (format == pf8bit) {
        b->ScanLine(y)[x] = static_cast<uint8_t>(x * 31 + y * 7);
      } else {
        b->SetPixel(x, y, RGB(x * 30 + 5, y * 50 + 3, x * y + 1));
        if (format == pf32bit) b->ScanLine(y)[x * 4 + 3] = static_cast<uint8_t>(0x10 + x + y);
      }
    }
  return b;
}

}  // namespace

// Copies between every pair of formats, stretched and not, partly past the
// source and the target: each target pixel is the source pixel the GDI rule
// picks (column Left + (x - dest.Left) * sw / dw), in the target's format,
// and a 32-bit target's fourth byte changes only under a 32-bit source.
TEST(Canvas, CopiesBetweenFormatsPutTheRulesSourcePixelEverywhere) {
  struct Case {
    TRect dest, from;
  };
  const Case cases[] = {
      {{1, 1, 8, 6}, {0, 0, 7, 5}},     // same size
      {{0, 0, 17, 11}, {0, 0, 7, 5}},   // enlarged
      {{2, 1, 6, 4}, {0, 0, 7, 5}},     // shrunk
      {{-5, -2, 12, 9}, {1, 1, 6, 4}},  // enlarged over the target's left and top edges
      {{3, 2, 15, 9}, {-2, -1, 9, 6}},  // a source rectangle wider than the source
  };
  const TPixelFormat formats[] = {pf8bit, pf24bit, pf32bit, pfDevice};
  for (const TPixelFormat from : formats)
    for (const TPixelFormat to : formats)
      for (const bool ownPalette : {false, true})
        for (const Case& c : cases) {
          const std::unique_ptr<TBitmap> sprite = Sprite(from, ownPalette);
          TBitmap b(16, 10, to);
          for (int y = 0; y < 10; ++y) std::fill_n(b.ScanLine(y), b.Stride(), static_cast<uint8_t>(0xA5));
          TBitmap before;
          before.Assign(b);
          b.Canvas()->CopyRect(c.dest, *sprite->Canvas(), c.from);
          const int dw = c.dest.Width(), dh = c.dest.Height(), sw = c.from.Width(), sh = c.from.Height();
          for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 16; ++x) {
              const int sx = c.from.Left + (x - c.dest.Left) * sw / dw, sy = c.from.Top + (y - c.dest.Top) * sh / dh;
              const bool copied = x >= c.dest.Left && x < c.dest.Right && y >= c.dest.Top && y < c.dest.Bottom &&
                                  sx >= 0 && sx < 7 && sy >= 0 && sy < 5;
              SCOPED_TRACE(testing::Message() << "from " << from << " to " << to << " palette " << ownPalette
                                              << " case " << (&c - cases) << " pixel " << x << "," << y);
              const int bpp = b.BytesPerPixel();
              if (!copied) {
                ASSERT_EQ(std::memcmp(b.ScanLine(y) + x * bpp, before.ScanLine(y) + x * bpp, static_cast<size_t>(bpp)), 0);
                continue;
              }
              const TColor colour = sprite->GetPixel(sx, sy);
              if (to == pf8bit) {
                const uint8_t index = from == pf8bit && !ownPalette ? sprite->ScanLine(sy)[sx] : b.NearestIndex(colour);
                ASSERT_EQ(b.ScanLine(y)[x], index);
              } else {
                ASSERT_EQ(b.GetPixel(x, y), colour);
              }
              if (bpp == 4) {
                const bool fourBytes = sprite->BytesPerPixel() == 4;
                ASSERT_EQ(b.ScanLine(y)[x * 4 + 3], fourBytes ? sprite->ScanLine(sy)[sx * 4 + 3] : 0xA5);
              }
            }
        }
}

// A change of format keeps every pixel's colour (to pf8bit: the nearest entry).
TEST(Bitmap, AChangeOfFormatKeepsEveryPixel) {
  const TPixelFormat formats[] = {pf8bit, pf24bit, pf32bit};
  for (const TPixelFormat from : formats)
    for (const TPixelFormat to : formats) {
      const std::unique_ptr<TBitmap> b = Sprite(from, true);
      TBitmap copy;
      copy.Assign(*b);
      copy.SetPixelFormat(to);
      ASSERT_EQ(copy.PixelFormat(), to);
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
          const TColor colour = b->GetPixel(x, y);
          ASSERT_EQ(copy.GetPixel(x, y), to == pf8bit && from != pf8bit ? copy.GetPalette()[copy.NearestIndex(colour)] : colour)
              << from << " to " << to << " at " << x << "," << y;
        }
    }
}

// A fill of a 32-bit bitmap writes the colour and leaves each pixel's
// fourth byte as it was.
TEST(Canvas, AFillOfThirtyTwoBitsKeepsTheFourthBytes) {
  TBitmap b(9, 3, pf32bit);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 9; ++x) b.ScanLine(y)[x * 4 + 3] = static_cast<uint8_t>(x * 20 + y);
  b.Canvas()->Brush.Color = RGB(10, 20, 30);
  b.Canvas()->FillRect({1, 0, 8, 3});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 9; ++x) {
      EXPECT_EQ(b.GetPixel(x, y), x >= 1 && x < 8 ? RGB(10, 20, 30) : clWhite) << x << "," << y;
      EXPECT_EQ(b.ScanLine(y)[x * 4 + 3], x * 20 + y) << x << "," << y;
    }
}
