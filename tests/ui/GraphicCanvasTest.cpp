// The component canvas: drawing clipped to the component and its parent,
// frames, opacity, partial repaints, two canvases in turn and text sizes.
#include <gtest/gtest.h>

#include "platform/graphics/FontEngine.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/ui/ClipRegions.h"
#include "shared/ui/FontsContainer.h"
#include "tests/ui/UiFixture.h"

using namespace platform;
using rivo::test::UiTest;

namespace {

// A component whose Paint runs whatever the test gives it.
class Painter : public CGraphicComponent {
 public:
  Painter(CGraphicComponent* parent, TRect r) : CGraphicComponent(parent) {
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
  }
  void Paint(CGraphicCanvas& canvas) override {
    if (paint) paint(canvas);
  }
  std::function<void(CGraphicCanvas&)> paint;
};

class GraphicCanvas : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form->SetBackgroundColor(clBlack);
    Show();
  }
};

TEST_F(GraphicCanvas, DrawingStaysInsideTheComponentAndItsParent) {
  Painter* parent = new Painter(form.get(), TRect{10, 10, 60, 60});
  Painter* child = new Painter(parent, TRect{40, 40, 80, 80});
  child->paint = [](CGraphicCanvas& c) {
    c.SetBrushColor(clWhite);
    c.GetCanvas()->FillRect(TRect{-20, -20, 200, 200});
  };
  Run();
  EXPECT_EQ(Buffer(50, 50), clWhite);  // inside both
  EXPECT_EQ(Buffer(49, 49), clBlack);  // left of and above the child
  EXPECT_EQ(Buffer(60, 60), clBlack);  // beyond the parent
}

TEST_F(GraphicCanvas, FrameRectDrawsNestedOnePixelFrames) {
  Painter* p = new Painter(form.get(), TRect{0, 0, 20, 20});
  int width = 3;
  p->paint = [&](CGraphicCanvas& c) { c.FrameRect(TRect{0, 0, 20, 20}, width, clWhite); };
  Run();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Buffer(i, 10), clWhite) << i;
  EXPECT_EQ(Buffer(3, 10), clBlack);
  EXPECT_EQ(Buffer(19, 19), clWhite);
  width = 0;
  form->Invalidate();
  Run();
  EXPECT_EQ(Buffer(0, 10), clBlack);
}

TEST_F(GraphicCanvas, APictureWithoutAlphaIsDrawnOpaqueFromOpacity128) {
  TBitmap picture(4, 4, pf24bit);
  picture.Canvas()->Brush.Color = clRed;
  picture.Canvas()->FillRect(TRect{0, 0, 4, 4});
  Painter* p = new Painter(form.get(), TRect{0, 0, 20, 20});
  int opacity = 127;
  p->paint = [&](CGraphicCanvas& c) { c.DrawTransBitmap(2, 2, opacity, nullptr, &picture); };
  Run();
  EXPECT_EQ(Buffer(3, 3), clBlack);
  opacity = 128;
  p->Invalidate();
  Run();
  EXPECT_EQ(Buffer(3, 3), clRed);
  EXPECT_EQ(Buffer(6, 6), clBlack);
}

TEST_F(GraphicCanvas, APartialRepaintBlendsAPictureOnlyIntoTheDirtyRectangles) {
  TBitmap colour(100, 100, pf24bit);
  colour.Canvas()->Brush.Color = clWhite;
  colour.Canvas()->FillRect(TRect{0, 0, 100, 100});
  std::unique_ptr<TBitmap> alpha = CreateGray8(100, 100, 255);
  Painter* p = new Painter(form.get(), TRect{10, 10, 110, 110});
  bool draw = false;
  p->paint = [&](CGraphicCanvas& c) {
    if (draw) c.DrawTransBitmap(0, 0, 255, alpha.get(), &colour);
  };
  Run();
  // A component's first dirty rectangle makes its regions, whole-dirty; from then on they count.
  p->InvalidateRect(TRect{0, 0, 1, 1}, kInvalidateOwnAndUnderneath);
  Run();
  ASSERT_NE(p->ClipRegions(), nullptr);
  draw = true;
  p->InvalidateRect(TRect{0, 0, 10, 10}, kInvalidateOwnAndUnderneath);
  p->InvalidateRect(TRect{50, 50, 60, 60}, kInvalidateOwnAndUnderneath);
  Run();
  EXPECT_EQ(Buffer(15, 15), clWhite);
  EXPECT_EQ(Buffer(65, 65), clWhite);
  EXPECT_EQ(Buffer(30, 30), clBlack);  // inside the bounds of both squares, outside each
  EXPECT_EQ(Buffer(25, 15), clBlack);
  // One dirty rectangle: blended straight into the back buffer, with half the opacity.
  colour.Canvas()->FillRect(TRect{0, 0, 100, 100});
  p->paint = [&](CGraphicCanvas& c) { c.DrawTransBitmap(0, 0, 128, alpha.get(), &colour); };
  p->InvalidateRect(TRect{80, 80, 90, 90}, kInvalidateOwnAndUnderneath);
  Run();
  const int grey = GetRValue(Buffer(95, 95));
  EXPECT_GT(grey, 100);
  EXPECT_LT(grey, 160);
  EXPECT_EQ(Buffer(80, 80), clBlack);  // outside the rectangle (component (70, 70))
}

TEST_F(GraphicCanvas, TwoCanvasesInTurnKeepTheirOwnOriginAndClip) {
  Painter* a = new Painter(form.get(), TRect{0, 0, 10, 10});
  Painter* b = new Painter(form.get(), TRect{50, 50, 60, 60});
  CGraphicCanvas ca(a);
  CGraphicCanvas cb(b);
  // The brush belongs to the shared platform canvas: each sets its own before drawing.
  ca.SetBrushColor(clRed);
  ca.GetCanvas()->FillRect(TRect{0, 0, 100, 100});
  cb.SetBrushColor(clGreen);
  cb.GetCanvas()->FillRect(TRect{0, 0, 100, 100});
  ca.SetBrushColor(clBlue);
  ca.GetCanvas()->FillRect(TRect{5, 5, 100, 100});
  EXPECT_EQ(Buffer(0, 0), clRed);
  EXPECT_EQ(Buffer(7, 7), clBlue);
  EXPECT_EQ(Buffer(55, 55), clGreen);
  EXPECT_EQ(Buffer(20, 20), clBlack);
}

TEST_F(GraphicCanvas, TextSizeWrapsWithinTheGivenWidth) {
  GetFontsContainer().AddStyle(L"test.fixed", kFixedTestFace, 10, clBlack, 0);
  CGraphicFont font(L"test.fixed");
  Painter* p = new Painter(form.get(), TRect{0, 0, 100, 100});
  CGraphicCanvas c(p);
  c.SetFont(font);
  TSize size;
  c.TextSize(L"ala ma kota", size, false, false, false);
  EXPECT_EQ(size, (TSize{55, 10}));  // 11 characters of 5 pixels, one line of 10
  size = TSize{100, 0};
  c.TextSize(L"ala ma kota i psa oraz bardzo wiele innych zwierzat", size, true, true, false);
  EXPECT_LE(size.cx, 100);
  EXPECT_GT(size.cy, 10);
  EXPECT_EQ(size.cy % 10, 0);
}

TEST(GraphicCanvasErrors, AComponentOutsideAFormHasNoCanvas) {
  class Loose : public CGraphicComponent {
   public:
    Loose() : CGraphicComponent(nullptr) {}
    void Paint(CGraphicCanvas&) override {}
  } loose;
  try {
    CGraphicCanvas c(&loose);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"Komponent nie posiada DisplayManager'a!");
  }
}

}  // namespace
