// The font style table: exact lookup and the fallback to the first style,
// a style put again in place, counted references and scaled heights.
#include <gtest/gtest.h>

#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"

namespace {

TEST(FontStyles, LookupIsExactAndFallsBackToTheFirstStyle) {
  CFontsContainer& styles = GetFontsContainer();
  static CFontStyleDef* label = styles.AddStyle(L"test.label", L"Tahoma", 18, clNavy, fsBold);
  styles.AddStyle(L"test.label", L"Arial", 30, clRed, 0);  // a later one of the same name is never found
  EXPECT_EQ(styles.FindStyle(L"test.label"), label);
  EXPECT_EQ(styles.FindStyle(L""), nullptr);
  EXPECT_EQ(styles.FirstStyle()->Name(), L"default");

  CGraphicFont font;
  EXPECT_EQ(font.Style(), styles.FirstStyle());
  int changes = 0;
  font.OnChange = [&](CGraphicFont* sender) { changes += sender == &font; };
  EXPECT_TRUE(font.SetStyle(L"test.label"));
  EXPECT_EQ(font.Font().Height, 18);
  EXPECT_EQ(font.Font().Color, clNavy);
  EXPECT_TRUE(font.SetStyle(L"test.label"));  // the same style: no change
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(font.SetStyle(L"TEST.LABEL"));  // names are case-sensitive
  EXPECT_EQ(font.Style(), styles.FirstStyle());
  EXPECT_EQ(changes, 2);
}

// Put again, a style takes the new font in place: a font already using it
// draws in it at once, and no second style of that name is made.
TEST(FontStyles, APutStyleTakesTheNewFontInPlace) {
  CFontsContainer& styles = GetFontsContainer();
  CFontStyleDef* put = styles.PutStyle(L"test.put", L"Tahoma", 30, clBlack, 0);
  EXPECT_EQ(styles.FindStyle(L"test.put"), put);
  const int count = styles.Count();
  CGraphicFont font(L"test.put");
  EXPECT_EQ(styles.PutStyle(L"test.put", L"Arial", 22, clRed, fsBold), put);
  EXPECT_EQ(styles.Count(), count);
  const TFont& now = font.Font();
  EXPECT_EQ(now.Name, L"Arial");
  EXPECT_EQ(now.Height, 22);
  EXPECT_EQ(now.Color, clRed);
  EXPECT_EQ(now.Style, fsBold);
}

TEST(FontStyles, ReferencesAreCountedAndCopiesDoNotCarryOnChange) {
  CFontStyleDef* style = GetFontsContainer().AddStyle(L"test.counted", L"Tahoma", 12, clBlack, 0);
  {
    CGraphicFont a(L"test.counted");
    bool fired = false;
    a.OnChange = [&](CGraphicFont*) { fired = true; };
    CGraphicFont b(a);
    EXPECT_EQ(style->ReferenceCount(), 2);
    b.SetStyle(L"default");
    EXPECT_FALSE(fired);
    EXPECT_EQ(style->ReferenceCount(), 1);
    b.Assign(a);
    EXPECT_EQ(b.Style(), style);
  }
  EXPECT_EQ(style->ReferenceCount(), 0);
  EXPECT_EQ(GetFontsContainer().FindStyle(L"test.counted"), style);  // kept at 0
}

TEST(FontStyles, ScaledHeightsAreCutTowardZero) {
  struct Case {
    int design;
    float scale;
    int height;
  };
  const Case cases[] = {{18, 0.75f, 13}, {18, 1.0f, 18}, {24, 0.8f, 19}, {20, 1.5f, 30}, {11, 0.6f, 6}};
  for (const Case& c : cases) EXPECT_EQ(ScaledFontHeight(c.design, c.scale), c.height) << c.design << " " << c.scale;
  CScreen screen;
  screen.scaleX = 0.8f;
  screen.scaleY = 0.75f;
  EXPECT_EQ(ScaledFontHeight(18, screen), 13);
}

}  // namespace
