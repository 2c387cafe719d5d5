// Drawing and measuring with a bitmap font, as a table of the edge cases:
// lines, glyphs without bitmaps, spacing, opacity, clipping, the target
// formats and the blend itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "plugins/caption/TransFont.h"
#include "tests/caption/SmallFont.h"

namespace {

using rivo::test::AddGlyph;

constexpr TColor kBackground = 0x00C08040;  // blue 0xC0, green 0x80, red 0x40

// Height 10, spacing 2, line gap 3; 'I' is a 2 x 3 block of full ink with
// before 1 and after 1, '_' a glyph without a bitmap (before 2, after 3).
void MakeDrawFont(CTransFont& font) {
  font.Clear();
  font.height = 10;
  font.spacing = 2;
  font.lineGap = 3;
  AddGlyph(font, 'I', 1, 1, 2, 3, std::vector<uint8_t>(6, 255));
  AddGlyph(font, '_', 2, 3);
}

std::unique_ptr<TBitmap> Target(TPixelFormat format, int w = 40, int h = 30) {
  auto b = std::make_unique<TBitmap>(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->SetPixel(x, y, kBackground);
  if (format == pf32bit)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b->ScanLine(y)[4 * x + 3] = 0x55;
  return b;
}

// The columns and rows that differ from the background: {left, top, right, bottom}.
TRect Inked(const TBitmap& b) {
  TRect r{b.Width(), b.Height(), -1, -1};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) != kBackground) r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
                                               std::max(r.Bottom, y + 1)};
  return r.Right < 0 ? TRect{} : r;
}

struct DrawCase {
  const char* what;
  std::string text;
  TRect rect;
  int opacity;
  TRect inked;  // all zero: nothing drawn
};

TEST(TransFontDraw, PlacesGlyphsByTheirTopEdgeAndThePen) {
  CTransFont font;
  MakeDrawFont(font);
  const DrawCase cases[] = {
      {"empty text", "", {5, 5, 40, 30}, 255, {}},
      {"one glyph: before 1", "I", {5, 5, 40, 30}, 255, {6, 5, 8, 8}},
      {"two glyphs: after 1 + spacing 2 + before 1 between", "II", {5, 5, 40, 30}, 255, {6, 5, 14, 8}},
      {"a glyph without a bitmap advances before + after + spacing", "_I", {5, 5, 40, 30}, 255, {13, 5, 15, 8}},
      {"line feed: back to rect.left, height + line gap down", "II\nI", {5, 5, 40, 30}, 255, {6, 5, 14, 21}},
      {"carriage return: back to rect.left on the same line", "__I\rI", {5, 5, 40, 30}, 255, {6, 5, 22, 8}},
      {"an unmapped byte is the cleared font's blank glyph", "\xB9I", {5, 5, 40, 30}, 255, {9, 5, 11, 8}},
      {"opacity 0 draws nothing", "I", {5, 5, 40, 30}, 0, {}},
      {"opacity -5 acts as 0", "I", {5, 5, 40, 30}, -5, {}},
      {"clipped at the right and bottom of the rect", "II", {5, 5, 13, 7}, 255, {6, 5, 13, 7}},
      {"clipped at the target's edge", "I", {38, 28, 80, 80}, 255, {39, 28, 40, 30}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto target = Target(pf24bit);
    font.DrawText(target.get(), c.rect, c.text, clBlack, c.opacity);
    EXPECT_EQ(Inked(*target), c.inked);
  }
}

TEST(TransFontDraw, ClipsAtTheLeftAndTopLimit) {
  CTransFont font;
  font.Clear();
  AddGlyph(font, 'X', 0, 0, 4, 4, std::vector<uint8_t>(16, 255));
  // The glyph's own origin at (-2, -1): only the part inside the target.
  auto target = Target(pf24bit);
  font.glyphs[1].bitmap->Draw(target.get(), -2, -1, clBlack, TRect{-10, -10, 40, 30}, 255);
  EXPECT_EQ(Inked(*target), (TRect{0, 0, 2, 3}));
  // A clip rectangle inside the glyph cuts it from the limit on.
  target = Target(pf24bit);
  font.glyphs[1].bitmap->Draw(target.get(), 10, 10, clBlack, TRect{12, 11, 40, 30}, 255);
  EXPECT_EQ(Inked(*target), (TRect{12, 11, 14, 14}));
}

TEST(TransFontDraw, MeasuresSpacingBetweenGlyphsOnly) {
  CTransFont font;
  MakeDrawFont(font);
  struct Case {
    std::string text;
    int width, height;
  } cases[] = {
      {"", 0, 10}, {"I", 4, 10}, {"II", 10, 10}, {"_", 5, 10}, {"II\nI", 10, 23}, {"I\n", 4, 23}, {"II\rI", 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int w = -1, h = -1;
    font.MeasureText(c.text, &w, &h);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    font.MeasureText(c.text, nullptr, nullptr);  // either output may be absent
  }
  // Drawing advances the pen by the measured width plus one spacing: a
  // glyph drawn after the text starts there (plus its own before).
  for (const std::string text : {"I", "I_I", "_"}) {
    SCOPED_TRACE(text);
    int w = 0;
    font.MeasureText(text, &w, nullptr);
    auto probe = Target(pf24bit);
    font.DrawText(probe.get(), TRect{0, 0, 40, 30}, text + "I", clBlack, 255);
    EXPECT_EQ(Inked(*probe).Right, w + font.spacing + 1 + 2);  // before 1, width 2
  }
}

TEST(TransFontDraw, TargetFormats) {
  CTransFont font;
  MakeDrawFont(font);
  {
    auto target = Target(pf32bit);
    font.DrawText(target.get(), TRect{0, 0, 40, 30}, "I", 0x00332211, 255);
    const uint8_t* px = target->ScanLine(0) + 4 * 1;
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{0x33, 0x22, 0x11, 0x55}));
  }
  {
    auto target = Target(pf8bit);
    const std::vector<uint8_t> before(target->ScanLine(0), target->ScanLine(0) + target->Stride());
    font.DrawText(target.get(), TRect{0, 0, 40, 30}, "I", clBlack, 255);
    EXPECT_EQ(std::vector<uint8_t>(target->ScanLine(0), target->ScanLine(0) + target->Stride()), before);
    EXPECT_EQ(target->PixelFormat(), pf8bit);
  }
  {
    TBitmap device(10, 10, pfDevice);
    font.DrawText(&device, TRect{0, 0, 10, 10}, "I", clBlack, 255);
    EXPECT_EQ(device.PixelFormat(), pf24bit);  // a screen-format target becomes 24-bit
  }
  font.DrawText(nullptr, TRect{0, 0, 10, 10}, "I", clBlack, 255);  // no target: nothing
}

struct BlendCase {
  int background;  // every channel
  int colour;      // every channel
  int coverage;
  int opacity;
  int expected;
};

TEST(TransFontDraw, BlendFollowsTheFormula) {
  const BlendCase cases[] = {
      {200, 0, 128, 255, 100},   // v 128, w 128: 0 + (200 * 128 >> 8)
      {0, 200, 64, 255, 50},     // v 64, w 192: 200 - (200 * 192 >> 8)
      {10, 250, 255, 255, 250},  // full ink at full opacity: the colour exactly
      {200, 0, 255, 128, 100},   // v = 255 * 129 >> 8 = 128
      {200, 0, 255, 300, 0},     // 300 acts as 255
      {77, 0, 1, 100, 77},       // v = 101 >> 8 = 0: untouched
      {255, 0, 2, 255, 253},     // v 2, w 254: 255 * 254 >> 8
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.background << " " << c.colour << " " << c.coverage << " " << c.opacity);
    CTByteBitmap glyph;
    glyph.Resize(1, 1);
    glyph.Pixels()[0] = static_cast<uint8_t>(c.coverage);
    for (TPixelFormat format : {pf24bit, pf32bit}) {
      TBitmap target(1, 1, format);
      const TColor grey = c.background * 0x010101, colour = c.colour * 0x010101;
      target.SetPixel(0, 0, grey);
      glyph.Draw(&target, 0, 0, colour, TRect{0, 0, 1, 1}, c.opacity);
      EXPECT_EQ(target.GetPixel(0, 0), c.expected * 0x010101);
    }
  }
}

}  // namespace
