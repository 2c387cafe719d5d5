// The label's alignment, placement, colours and cut, and the group.
#include <gtest/gtest.h>

#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "tests/ui/ControlsFixture.h"

using rivo::test::ControlsTest;
using rivo::test::Picture;

namespace {

class Label : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    label = new CGraphicLabel(form.get());
    label->SetBounds(10, 10, 100, 40);
    label->Text = L"ab";
    label->TextColor = clRed;
    Show();
  }
  // Where the ink of the text starts; a glyph of the test face is inked from
  // 3 pixels below the top of its line.
  TPoint InkAt() {
    const TRect ink = Find(clRed, TRect{10, 10, 110, 50});
    return TPoint{ink.Left, ink.Top - 3};
  }
  CGraphicLabel* label = nullptr;
};

TEST_F(Label, AlignmentFillsTheMissingHalf) {
  const std::pair<int, int> cases[] = {{1, 0x21}, {0x40, 0x42}, {0, 0x22}, {0x14, 0x14}, {0x24, 0x24}};
  for (auto [in, stored] : cases) {
    label->SetAlignment(in);
    EXPECT_EQ(label->Alignment(), stored) << in;
  }
}

TEST_F(Label, TextIsPlacedByTheAlignmentFlags) {
  // "ab" is 16 × 16 in a 100 × 40 label at (10, 10).
  struct Case {
    int alignment;
    TPoint at;
  };
  const Case cases[] = {
      {0x22, {10, 10}}, {0x12, {10, 22}}, {0x42, {10, 34}}, {0x21, {52, 10}},
      {0x11, {52, 22}}, {0x24, {94, 10}}, {0x44, {94, 34}}, {0x14, {94, 22}},
  };
  for (const Case& c : cases) {
    label->SetAlignment(c.alignment);
    label->Invalidate();
    Run();
    EXPECT_EQ(InkAt(), c.at) << std::hex << c.alignment;
  }
}

// A text longer than its label shows its beginning and ends in "..."
// inside the label, whatever the alignment: the beginning is inked, the
// gap of spaces follows, then the dots at the label's end.
TEST_F(Label, ALongTextShowsItsBeginningCutWithAnEllipsis) {
  label->Text = L"abc                 xyz";  // 23 letters of 8: 184 in 100
  for (int alignment : {0x11, 0x14, 0x12, 0x21, 0x24, 0x22}) {
    label->SetAlignment(alignment);
    label->Invalidate();
    Run();
    const TRect ink = Find(clRed, TRect{10, 10, 110, 50});
    EXPECT_LE(ink.Left, 14) << std::hex << alignment;
    EXPECT_NE(Find(clRed, TRect{10, 10, 40, 50}), TRect{}) << std::hex << alignment << " the beginning";
    EXPECT_EQ(Find(clRed, TRect{40, 10, 80, 50}), TRect{}) << std::hex << alignment << " the spaces";
    EXPECT_NE(Find(clRed, TRect{84, 10, 110, 50}), TRect{}) << std::hex << alignment << " the dots";
  }
}

TEST_F(Label, ColourFollowsEnabledTextAndDisabledColours) {
  label->SetEnabled(false);
  Run();
  EXPECT_EQ(Find(clRed, TRect{10, 10, 110, 50}), TRect{});
  EXPECT_NE(Find(clGray, TRect{10, 10, 110, 50}), TRect{});
  label->DisabledTextColor = -1;  // keeps the normal colour
  label->Invalidate();
  Run();
  EXPECT_NE(Find(clRed, TRect{10, 10, 110, 50}), TRect{});
  label->SetEnabled(true);
  label->TextColor = -2;  // the font's (black)
  label->Invalidate();
  Run();
  EXPECT_NE(Find(clBlack, TRect{10, 10, 110, 50}), TRect{});
}

TEST_F(Label, FrameAndBackground) {
  label->SetBackgroundColor(clYellow);
  label->SetFrameColor(clBlue);
  label->SetBorderWidth(2);
  Run();
  EXPECT_EQ(Buffer(10, 10), clBlue);
  EXPECT_EQ(Buffer(11, 48), clBlue);
  EXPECT_EQ(Buffer(109, 49), clBlue);
  EXPECT_EQ(Buffer(12, 30), clYellow);
  EXPECT_EQ(InkAt(), (TPoint{12, 12}));  // the text starts inside the border
  label->SetTransparent(true);
  label->Invalidate();
  Run();
  EXPECT_EQ(Buffer(30, 40), clSilver);
}

TEST_F(Label, AutoSizeMeasuresTheTextWithTheBorders) {
  label->SetBorderWidth(1);
  label->Text = L"abc def";
  label->AutoSize(false);
  EXPECT_EQ(label->Width(), 7 * 8 + 2);
  EXPECT_EQ(label->Height(), 16 + 2);
  EXPECT_EQ(label->Left(), 10);
  label->SetBounds(kKeepCoordinate, kKeepCoordinate, 40, 10);  // wraps in 38: two lines of 24
  label->AutoSize(true);
  EXPECT_EQ(label->Height(), 2 * 16 + 2);
  EXPECT_LE(label->Width(), 40);
}

class Group : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    group = new CGraphicGroup(form.get());
    group->SetBounds(10, 10, 100, 60);
    group->SetBackgroundColor(clLime);
    group->SetFrameColor(clBlue);
    group->SetBorderWidth(1);
    Show();
  }
  CGraphicGroup* group = nullptr;
};

TEST_F(Group, CaptionIsCutToTheGroupAndTheFrameLeavesAGapAroundIt) {
  group->Caption = L"abcdefghijklmnop";  // 128 wide: cut at 100 - 2 × (1 + 6)
  group->Invalidate();
  Run();
  const TRect ink = Find(clBlack, TRect{10, 10, 110, 30});
  EXPECT_EQ(ink.Left, 17);
  EXPECT_EQ(ink.Right, 17 + 86);
  // The top line runs at half the caption's height, broken around it.
  const int y = 10 + 8;
  EXPECT_EQ(Buffer(13, y), clBlue);
  EXPECT_NE(Buffer(15, y), clBlue);
  EXPECT_NE(Buffer(10 + 95, y), clBlue);
  EXPECT_EQ(Buffer(10 + 97, y), clBlue);
  EXPECT_EQ(Buffer(10, 40), clBlue);   // left side, below the top line
  EXPECT_EQ(Buffer(109, 40), clBlue);  // right side
  EXPECT_EQ(Buffer(60, 69), clBlue);   // bottom
  EXPECT_EQ(Buffer(60, 11), clLime);   // above the top line
}

TEST_F(Group, FrameWithoutCaptionAndTheDisabledCaption) {
  EXPECT_EQ(Buffer(10, 10), clBlue);
  EXPECT_EQ(Buffer(60, 10), clBlue);
  EXPECT_EQ(Buffer(60, 40), clLime);
  group->Caption = L"ab";
  group->SetEnabled(false);
  Run();
  EXPECT_EQ(Find(clBlack, TRect{10, 10, 110, 30}), TRect{});
  EXPECT_NE(Find(clGray, TRect{10, 10, 110, 30}), TRect{});
}

TEST_F(Group, BackgroundPictureCoversOrLetsTheFillShow) {
  auto small = Picture(50, 30, clRed).release();
  group->SetBorderWidth(0);
  group->SetBackground(false, small, false, true);
  group->Invalidate();
  Run();
  EXPECT_EQ(Buffer(15, 15), clRed);
  EXPECT_EQ(Buffer(80, 50), clLime);  // around the smaller picture
  // Half-transparent: the fill shows through.
  group->SetBackground(false, Picture(200, 200, clRed, 0).release(), false, true);
  group->Invalidate();
  Run();
  EXPECT_EQ(Buffer(15, 15), clLime);
  // A larger picture is cut at the group's edges without auto size ...
  auto* big = Picture(150, 90, clRed).release();
  group->SetBackground(false, big, false, true);
  group->Invalidate();
  Run();
  EXPECT_EQ(Buffer(100, 60), clRed);
  EXPECT_EQ(Buffer(115, 75), clSilver);
  EXPECT_EQ(group->Width(), 100);
  // ... and sizes the group with it; the same picture again is not deleted.
  group->SetBackground(false, big, true, true);
  EXPECT_EQ(group->Width(), 150);
  EXPECT_EQ(group->Height(), 90);
  EXPECT_EQ(group->Background(), big);
}

}  // namespace
