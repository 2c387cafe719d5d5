// The program's font styles: their heights on three screens, registering again
// for another screen, and how the styles draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/FontStyles.h"
#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"

namespace {

struct Expect {
  const wchar_t* name;
  int height;
};

struct ScreenCase {
  int width, height;
  std::vector<Expect> expected;
};

TEST(FontStyles, HeightsOnTheThreeScreens) {
  const ScreenCase cases[] = {
      {1280, 1024, {{L"def.label", 18}, {L"msg.label.napis", 200}, {L"pacjent.label", 30}, {L"msg.label.caption", 24},
                    {L"splash.label", 14}}},
      {1024, 768, {{L"def.label", 13}, {L"msg.label.napis", 150}, {L"msg.label.caption", 24}, {L"def.button", 15},
                   {L"msg.label.napis6", 60}, {L"def.videoplayer", 40}}},
      {1920, 1080, {{L"def.label", 18}, {L"msg.label.napis", 210}, {L"msg.label.caption", 24}, {L"pacjent.label", 31},
                    {L"splash.label", 14}}},
  };
  for (const auto& c : cases) {
    CScreen screen;
    screen.scaleX = static_cast<float>(c.width) / 1280.0f;
    screen.scaleY = static_cast<float>(c.height) / 1024.0f;
    CFontsContainer fonts;
    shell::RegisterFontStyles(fonts, screen);
    for (const auto& e : c.expected) {
      const CFontStyleDef* style = fonts.FindStyle(e.name);
      ASSERT_NE(style, nullptr) << e.name;
      EXPECT_EQ(style->Font().Height, e.height) << c.width << "x" << c.height << " " << e.name;
    }
  }
}

// A table registered for one screen and then for another has the second
// screen's heights, also in a font already using a style, and no style twice.
TEST(FontStyles, RegisteredAgainForAnotherScreenTheStylesTakeItsHeights) {
  CScreen large;
  large.scaleX = 1.0f;
  large.scaleY = 1.0f;
  CScreen small;
  small.scaleX = 0.8f;
  small.scaleY = 0.75f;
  CFontsContainer fonts;
  shell::RegisterFontStyles(fonts, large);
  const CFontStyleDef* label = fonts.FindStyle(L"multimedia.zasoby.check.label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Font().Height, 20);
  shell::RegisterFontStyles(fonts, small);
  EXPECT_EQ(fonts.Count(), 35);
  EXPECT_EQ(fonts.FindStyle(L"multimedia.zasoby.check.label"), label);
  EXPECT_EQ(label->Font().Height, 15);
  EXPECT_EQ(fonts.FindStyle(L"def.label")->Font().Height, 13);
  EXPECT_EQ(fonts.FindStyle(L"msg.label.caption")->Font().Height, 24);
}

// What a text drawn in a style shows on a grey page: how many pixels are
// inked, whether its own colour shows at full coverage, and the ink itself.
struct Ink {
  int pixels = 0;
  bool ownColour = false;
  std::vector<TColor> picture;
};

Ink Draw(const TFont& font) {
  constexpr int kWidth = 320;
  constexpr int kHeight = 80;
  TBitmap page(kWidth, kHeight, pf24bit);
  TCanvas& c = *page.Canvas();
  c.Brush.Color = clGray;
  c.FillRect(TRect{0, 0, kWidth, kHeight});
  c.Font = font;
  c.TextOut(4, 4, L"Wyniki");
  Ink ink;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const TColor p = c.GetPixel(x, y);
      ink.picture.push_back(p);
      if (p == clGray) continue;
      ++ink.pixels;
      if (p == font.Color) ink.ownColour = true;
    }
  return ink;
}

// The program's styles drawn: each text shows in its style's colour, a bold
// style inks more than the same face drawn plain, and a style of another
// face than Tahoma draws another picture than Tahoma would. A component
// whose style the program never registers draws in "default".
TEST(FontStyles, TextsDrawInTheColourBoldnessAndFaceOfTheirStyle) {
  CScreen screen;
  screen.scaleX = 1.0f;
  screen.scaleY = 1.0f;
  CFontsContainer fonts;
  shell::RegisterFontStyles(fonts, screen);
  struct Case {
    const wchar_t* style;
    TColor colour;
    bool bold;
    const wchar_t* face;
  };
  const Case cases[] = {
      {L"wyniki.orange.label", TColor{0x0AA4CB}, true, L"Tahoma"},
      {L"pacjent.label", clBlack, false, L"Tekton Pro Ext"},
      {L"liczba.label", clBlack, true, L"Times New Roman"},
      {L"def.listview.header", clWhite, false, L"Tahoma"},
      {L"def.videoplayer", clWhite, false, L"Tahoma"},
  };
  for (const Case& c : cases) {
    const CFontStyleDef* style = fonts.FindStyle(c.style);
    ASSERT_NE(style, nullptr) << platform::WideToUtf8(c.style);
    const TFont& font = style->Font();
    const Ink drawn = Draw(font);
    EXPECT_GT(drawn.pixels, 0) << platform::WideToUtf8(c.style);
    EXPECT_EQ(font.Color, c.colour) << platform::WideToUtf8(c.style);
    EXPECT_TRUE(drawn.ownColour) << platform::WideToUtf8(c.style);
    TFont plain = font;
    plain.Style = 0;
    if (c.bold) {
      EXPECT_GT(drawn.pixels, Draw(plain).pixels) << platform::WideToUtf8(c.style) << " is bold";
    } else {
      EXPECT_EQ(drawn.picture, Draw(plain).picture) << platform::WideToUtf8(c.style) << " is plain";
    }
    TFont tahoma = font;
    tahoma.Name = L"Tahoma";
    EXPECT_EQ(drawn.picture == Draw(tahoma).picture, std::wstring(c.face) == L"Tahoma")
        << platform::WideToUtf8(c.style) << " is drawn in " << platform::WideToUtf8(c.face);
  }
  // "default" is the first style, the one an unknown name falls back to.
  ASSERT_EQ(fonts.Count(), 35);
  EXPECT_EQ(fonts.FirstStyle()->Name(), L"default");
  EXPECT_EQ(fonts.FindStyle(L"def.checkbox"), nullptr);
  EXPECT_EQ(fonts.FindStyle(L"def.listview.cell"), nullptr);
}

}  // namespace
