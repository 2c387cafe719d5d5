#include <gtest/gtest.h>

#include "app/shell/FontStyles.h"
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
  EXPECT_EQ(fonts.Count(), 34);
  EXPECT_EQ(fonts.FindStyle(L"multimedia.zasoby.check.label"), label);
  EXPECT_EQ(label->Font().Height, 15);
  EXPECT_EQ(fonts.FindStyle(L"def.label")->Font().Height, 13);
  EXPECT_EQ(fonts.FindStyle(L"msg.label.caption")->Font().Height, 24);
}

TEST(FontStyles, TableOrderFacesColoursAndStyles) {
  CScreen screen;
  screen.scaleX = 1.0f;
  screen.scaleY = 1.0f;
  CFontsContainer fonts;
  shell::RegisterFontStyles(fonts, screen);
  ASSERT_EQ(fonts.Count(), 34);  // "default" first, then the 33 styles
  EXPECT_EQ(fonts.FirstStyle()->Name(), L"default");
  const CFontStyleDef* orange = fonts.FindStyle(L"wyniki.orange.label");
  ASSERT_NE(orange, nullptr);
  EXPECT_EQ(orange->Font().Color, TColor{0x0AA4CB});
  EXPECT_EQ(orange->Font().Style, TFontStyles{fsBold});
  EXPECT_EQ(fonts.FindStyle(L"pacjent.label")->Font().Name, L"Tekton Pro Ext");
  EXPECT_EQ(fonts.FindStyle(L"liczba.label")->Font().Name, L"Times New Roman");
  EXPECT_EQ(fonts.FindStyle(L"def.listview.header")->Font().Color, TColor{clWhite});
  EXPECT_EQ(fonts.FindStyle(L"def.videoplayer")->Font().Style, TFontStyles{0});
  // Used by components but never registered: they fall back to "default".
  EXPECT_EQ(fonts.FindStyle(L"def.checkbox"), nullptr);
  EXPECT_EQ(fonts.FindStyle(L"def.listview.cell"), nullptr);
}

}  // namespace
