// What the control tests share: the controls' font styles in the
// fixed-metrics test face (16 pixels high, 8 wide), generated one-colour
// state pictures, and a probe for where a colour shows in the back buffer.
#pragma once

#include <memory>

#include "platform/graphics/FontEngine.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/FontsContainer.h"
#include "tests/ui/UiFixture.h"

namespace rivo::test {

inline constexpr int kTestFontHeight = 16;

// Registers the styles once per process; components made afterwards use them.
inline void RegisterControlStyles() {
  CFontsContainer& fonts = GetFontsContainer();
  for (const wchar_t* name : {L"def.label", L"def.group", L"def.button", L"def.checkbox", L"def.radiobutton",
                              L"def.edit", L"def.tabcontrol"}) {
    if (!fonts.FindStyle(name)) fonts.AddStyle(name, platform::kFixedTestFace, kTestFontHeight, clBlack, {});
  }
}

// A picture of one colour; alpha 0..255 adds an alpha plane of that value.
inline std::unique_ptr<CTransBitmap> Picture(int width, int height, TColor colour, int alpha = -1) {
  auto picture = std::make_unique<CTransBitmap>();
  if (alpha >= 0) {
    picture->CreateBlank(width, height, alpha);
  } else {
    picture->CreateColor(width, height);
  }
  TCanvas* c = picture->Color()->Canvas();
  c->Brush.Color = colour;
  c->FillRect(TRect{0, 0, width, height});
  return picture;
}

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterControlStyles();
    UiTest::SetUp();
    form->SetBackgroundColor(clSilver);
  }
  // The bounding box of the pixels of that colour inside the area of the
  // back buffer (empty when there are none).
  TRect Find(TColor colour, TRect area) {
    return FindWhere([colour](TColor c) { return c == colour; }, area);
  }
  // The bounds of the pixels `match` takes.
  template <typename Match>
  TRect FindWhere(Match match, TRect area) {
    TRect box{0x7FFFFFFF, 0x7FFFFFFF, -1, -1};
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x)
        if (match(Buffer(x, y))) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box.Right < 0 ? TRect{} : box;
  }
};

}  // namespace rivo::test
