// The back buffer, dirty regions and presenting of the display manager.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "shared/ui/ClipRegions.h"
#include "tests/ui/UiFixture.h"

using namespace platform;
using rivo::test::Box;
using rivo::test::UiTest;

namespace {

class DisplayManager : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form->SetBackgroundColor(clSilver);
    group = new Box(form.get(), "group", nullptr, TRect{20, 20, 120, 100}, clBlue);
    label = new Box(group, "label", nullptr, TRect{10, 10, 50, 30}, clYellow);
    Show();
  }
  void ResetPaints() {
    formPaints = PaintsOf();
    group->paints = 0;
    label->paints = 0;
  }
  int PaintsOf() { return 0; }
  Box* group = nullptr;
  Box* label = nullptr;
  int formPaints = 0;
};

TEST_F(DisplayManager, FirstPaintDrawsEverythingAndTheWindowShowsIt) {
  EXPECT_EQ(group->paints, 1);
  EXPECT_EQ(label->paints, 1);
  EXPECT_EQ(Shown(5, 5), clSilver);
  EXPECT_EQ(Shown(25, 25), clBlue);
  EXPECT_EQ(Shown(35, 35), clYellow);
  EXPECT_EQ(form->DisplayManager()->PendingRect().Left, 0x7FFFFFFF);
}

TEST_F(DisplayManager, InvalidatingALabelInAGroupPaintsAndPresentsOnlyTheLabel) {
  ResetPaints();
  // Something the window must not get: a change in the back buffer outside the label.
  form->DisplayManager()->BackBuffer()->SetPixel(5, 5, clRed);
  label->SetBackgroundColor(clLime);
  EXPECT_EQ(host->Window().UpdateRect(), (TRect{30, 30, 70, 50}));
  EXPECT_FALSE(group->IsClean());
  Run();
  EXPECT_EQ(label->paints, 1);
  EXPECT_EQ(group->paints, 0);
  EXPECT_EQ(Shown(35, 35), clLime);
  EXPECT_EQ(Shown(5, 5), clSilver);  // not copied
  EXPECT_TRUE(form->IsClean());
}

TEST_F(DisplayManager, ATransparentChildRepaintsItsParentUnderItClippedToItsArea) {
  label->SetTransparent(true);
  label->SetBackgroundColor(clBlack);
  Run();
  ResetPaints();
  TBitmap* buffer = form->DisplayManager()->BackBuffer();
  buffer->SetPixel(32, 32, clRed);  // under the label, not on its frame or cross
  buffer->SetPixel(90, 90, clRed);  // on the group, outside the label
  label->Invalidate();
  Run();
  EXPECT_EQ(group->paints, 1);
  EXPECT_EQ(label->paints, 1);
  EXPECT_EQ(Buffer(32, 32), clBlue);  // the group shows through again
  EXPECT_EQ(Buffer(30, 30), clBlack);  // the label's frame on top
  EXPECT_EQ(Buffer(90, 90), clRed);  // the group's repaint stayed inside the label's area
}

TEST_F(DisplayManager, FreezeKeepsThePictureUntilUnfreezeRepaintsEverything) {
  ResetPaints();
  form->DisplayManager()->Freeze(true);
  label->SetBackgroundColor(clLime);
  group->SetBounds(0, 0, kKeepCoordinate, kKeepCoordinate);
  host->Repaint();
  Run();
  EXPECT_EQ(label->paints + group->paints, 0);
  EXPECT_EQ(Shown(35, 35), clYellow);
  form->DisplayManager()->Freeze(false);
  Run();
  EXPECT_EQ(group->paints, 1);
  EXPECT_EQ(label->paints, 1);
  EXPECT_EQ(Shown(15, 15), clLime);
}

TEST_F(DisplayManager, AChildIsCutAtItsParentsEdgeAndAGrandchildByItsOwnParentOnly) {
  Box* wide = new Box(group, "wide", nullptr, TRect{80, 60, 160, 120}, clRed);
  Box* grand = new Box(wide, "grand", nullptr, TRect{10, 10, 200, 200}, clGreen);
  Run();
  EXPECT_EQ(Buffer(105, 85), clRed);     // inside the group
  EXPECT_EQ(Buffer(125, 85), clSilver);  // beyond the group's right edge
  EXPECT_EQ(Buffer(115, 95), clGreen);   // the grandchild inside the group and its parent
  EXPECT_EQ(Buffer(130, 95), clGreen);   // beyond the group: only its own parent cuts it
  (void)grand;
}

TEST_F(DisplayManager, ResizingTheWindowRepaintsAllInABufferOfTheNewSize) {
  ResetPaints();
  host->SetBounds(100, 50, 250, 180);
  Run();
  EXPECT_EQ(form->Width(), 250);
  EXPECT_EQ(form->DisplayManager()->BackBuffer()->Width(), 250);
  EXPECT_EQ(form->DisplayManager()->BackBuffer()->Height(), 180);
  EXPECT_EQ(group->paints, 1);
  EXPECT_EQ(Shown(240, 170), clSilver);
}

// A form built hidden and sized, as each plug-in window is at start-up,
// keeps a buffer of one pixel until it is shown; what it was given while
// hidden is painted whole when it is, in a buffer of its size.
TEST(DisplayManagerHidden, AHiddenFormHasNoFullBufferAndPaintsEverythingOnShow) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  TForm host(platform::WindowOptions{L"hidden", {0, 0, 200, 150}, false});
  CGraphicForm form(&host);
  form.SetBackgroundColor(clSilver);
  auto* box = new Box(&form, "box", nullptr, TRect{10, 10, 60, 40}, clBlue);
  host.SetBounds(0, 0, 400, 300);
  box->SetBackgroundColor(clLime);
  platform::ProcessMessages();
  EXPECT_EQ(form.Width(), 400);
  EXPECT_EQ(form.DisplayManager()->MeasuringCanvas()->Bitmap().Width(), 1);
  EXPECT_EQ(box->paints, 0);

  host.Show();
  platform::ProcessMessages();
  EXPECT_EQ(form.DisplayManager()->BackBuffer()->Width(), 400);
  EXPECT_EQ(form.DisplayManager()->BackBuffer()->Height(), 300);
  EXPECT_EQ(box->paints, 1);
  const platform::PixelView shown = host.Window().Surface();
  ASSERT_EQ(shown.width, 400);
  EXPECT_EQ(shown.At(20, 20) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(shown.At(390, 290) & 0xFFFFFF, 0xC0C0C0u);
}

// The form's 24-bit background picture is made 32-bit at the first paint
// (a hidden form leaves it as it is) and shows the same pixels, the bands
// round it in the form's colour.
TEST(DisplayManagerHidden, ABackgroundPictureTakesTheBuffersFormatAtTheFirstPaint) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  TForm host(platform::WindowOptions{L"background", {0, 0, 200, 150}, false});
  CGraphicForm form(&host);
  form.SetBackgroundColor(clSilver);
  TBitmap picture(101, 60, pf24bit);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, RGB(x * 2, y * 4, (x + y) % 256));
  form.SetBackgroundBitmap(&picture);
  form.SetBackgroundOffset(30, 20);
  platform::ProcessMessages();
  EXPECT_EQ(picture.PixelFormat(), pf24bit);

  host.Show();
  platform::ProcessMessages();
  EXPECT_EQ(picture.PixelFormat(), pf32bit);
  const TBitmap& buffer = *form.DisplayManager()->BackBuffer();
  for (const TPoint p : {TPoint{0, 0}, TPoint{100, 59}, TPoint{57, 31}})
    EXPECT_EQ(buffer.GetPixel(30 + p.X, 20 + p.Y), RGB(p.X * 2, p.Y * 4, (p.X + p.Y) % 256)) << p.X << "," << p.Y;
  for (const TPoint p : {TPoint{29, 20}, TPoint{131, 79}, TPoint{60, 19}, TPoint{60, 80}})
    EXPECT_EQ(buffer.GetPixel(p.X, p.Y), clSilver) << p.X << "," << p.Y;
}

TEST_F(DisplayManager, SetBoundsKeepsCoordinatesAndRepaintsOldAndNewRectangle) {
  ResetPaints();
  EXPECT_TRUE(label->SetBounds(kKeepCoordinate, kKeepCoordinate, 60, kKeepCoordinate));
  EXPECT_EQ(label->Width(), 60);
  EXPECT_EQ(label->Left(), 10);
  EXPECT_EQ(host->Window().UpdateRect(), (TRect{30, 30, 90, 50}));
  Run();
  EXPECT_FALSE(label->SetBounds(kKeepCoordinate, kKeepCoordinate, 60, kKeepCoordinate));
  EXPECT_TRUE(host->Window().UpdateRect().IsEmpty());
  // Moving to another parent moves the absolute position of the subtree.
  Box* inner = new Box(label, "inner", nullptr, TRect{1, 2, 5, 5});
  label->SetParent(form.get());
  EXPECT_EQ(inner->AbsoluteX(), 11);
  EXPECT_EQ(inner->AbsoluteY(), 12);
  EXPECT_EQ(inner->Left(), 1);
}

TEST_F(DisplayManager, AComponentOfWidthZeroIsNeverPainted) {
  Box* empty = new Box(group, "empty", nullptr, TRect{0, 0, 0, 10});
  Run();
  EXPECT_EQ(empty->paints, 0);
  EXPECT_TRUE(empty->IsClean());
}

// Random changes painted incrementally must give the same picture as a
// forced repaint of everything.
class DisplayManagerProperty : public UiTest {};

TEST_F(DisplayManagerProperty, IncrementalPaintingEqualsAFullRepaint) {
  auto& f = *this;
  f.form->SetBackgroundColor(clSilver);
  f.Show();
  for (unsigned seed = 1; seed <= 8; ++seed) {
    f.form->DeleteChildren();
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<Box*> boxes;
    const TColor colours[] = {clRed, clGreen, clBlue, clYellow, clAqua, clFuchsia, clBlack, clWhite};
    for (int i = 0; i < 12; ++i) {
      CGraphicComponent* parent = boxes.empty() || pick(3) == 0 ? static_cast<CGraphicComponent*>(f.form.get())
                                                                : boxes[static_cast<size_t>(pick(static_cast<int>(boxes.size())))];
      // Children lie inside their parents, overlapping their siblings freely.
      const int w = 4 + pick(std::max(1, parent->Width() / 2)), h = 4 + pick(std::max(1, parent->Height() / 2));
      const int x = pick(std::max(1, parent->Width() - w)), y = pick(std::max(1, parent->Height() - h));
      Box* b = new Box(parent, std::string("b").append(std::to_string(i)), nullptr, TRect{x, y, x + w, y + h}, colours[pick(8)]);
      b->SetTransparent(pick(4) == 0);
      boxes.push_back(b);
    }
    f.Run();
    for (int step = 0; step < 150; ++step) {
      Box* b = boxes[static_cast<size_t>(pick(static_cast<int>(boxes.size())))];
      switch (pick(6)) {
        case 0: {
          const CGraphicComponent* p = b->Parent();
          b->SetBounds(pick(std::max(1, p->Width() - b->Width())), pick(std::max(1, p->Height() - b->Height())),
                       kKeepCoordinate, kKeepCoordinate);
          break;
        }
        case 1:
          if (b->ChildCount() == 0)  // containers keep their size, so children stay inside
            b->SetBounds(kKeepCoordinate, kKeepCoordinate, pick(b->Parent()->Width() - b->Left() + 1),
                         pick(b->Parent()->Height() - b->Top() + 1));
          break;
        case 2:
          b->SetVisible(!b->Visible());
          break;
        case 3:
          b->SetBackgroundColor(colours[pick(8)]);
          break;
        case 4:
          b->BringToFront();
          break;
        case 5:
          b->SetTransparent(!b->Transparent());
          b->Invalidate();
          break;
      }
      if (pick(3) != 0) continue;  // several changes may wait for one paint
      f.Run();
      TBitmap incremental;
      incremental.Assign(*f.form->DisplayManager()->BackBuffer());
      f.form->Invalidate();
      f.Run();
      TBitmap* full = f.form->DisplayManager()->BackBuffer();
      int differing = 0;
      const size_t rowBytes = static_cast<size_t>(full->Width()) * 4;
      for (int y = 0; y < full->Height(); ++y)
        differing += std::memcmp(incremental.ScanLine(y), full->ScanLine(y), rowBytes) != 0;
      ASSERT_EQ(differing, 0) << "differing rows, seed " << seed << " step " << step;
      // The window shows the same picture.
      EXPECT_EQ(f.Shown(0, 0), full->GetPixel(0, 0));
    }
  }
}

TEST(ClipRegions, RectanglesGrowTheBoundsAndReuseTheirStorage) {
  CClipRegions r(false);
  r.AddRect(TRect{10, 10, 20, 20});
  r.AddRect(TRect{50, 0, 60, 5});
  EXPECT_EQ(r.Count(), 2);
  EXPECT_EQ(r.Bounds(), (TRect{10, 0, 60, 20}));
  r.Reset();
  r.AddRect(TRect{1, 1, 2, 2});
  EXPECT_EQ(r.Count(), 1);
  EXPECT_EQ(r.Bounds(), (TRect{1, 1, 2, 2}));
  r.SetWhole(true);
  r.AddRect(TRect{0, 0, 5, 5});
  EXPECT_EQ(r.Count(), 1);
}

}  // namespace
