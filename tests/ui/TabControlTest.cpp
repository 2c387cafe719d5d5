// The tab control: widths and hits, selection and pages, clicks, and the plain
// and skinned looks.
#include <gtest/gtest.h>

#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicTabControl.h"
#include "tests/ui/ControlsFixture.h"

using rivo::test::ControlsTest;
using rivo::test::Picture;

namespace {

class TabControl : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    tabs = new CGraphicTabControl(form.get());
    tabs->SetBounds(0, 0, 300, 30);
    tabs->SetBackgroundColor(clWhite);
    tabs->OnChange = [this](TObject*) { ++changes; };
    for (int i = 0; i < 3; ++i) {
      pages[i] = new CGraphicGroup(form.get());
      pages[i]->SetBounds(0, 40, 100, 50);
    }
  }
  void AddThree(int spacing) {
    tabs->SetSpacing(spacing);
    // 0 … 50, 50 … 110 and 110 … 140 with no spacing, in the 200-wide window.
    tabs->AddTab(L"a", nullptr, 50, pages[0]);
    tabs->AddTab(L"b", nullptr, 60, pages[1]);
    tabs->AddTab(L"c", nullptr, 30, pages[2]);
  }
  CGraphicTabControl* tabs = nullptr;
  CGraphicGroup* pages[3] = {};
  int changes = 0;
};

TEST_F(TabControl, AutomaticWidthsPositionsAndOverlapHits) {
  auto icon = Picture(40, 20, clRed);
  tabs->SetMargin(16);
  EXPECT_EQ(tabs->AddTab(L"", icon.get(), kAutoCoordinate, nullptr)->Width(), 72);
  EXPECT_EQ(tabs->AddTab(L"abc", nullptr, kAutoCoordinate, nullptr)->Width(), 32 + 24);
  auto* other = new CGraphicTabControl(form.get());
  other->SetBounds(0, 100, 300, 30);
  other->SetSpacing(-8);
  other->AddTab(L"a", nullptr, 100, nullptr);
  other->AddTab(L"b", nullptr, 120, nullptr);
  EXPECT_EQ(other->TabX(1), 92);
  const std::pair<int, int> hits[] = {{0, 0}, {95, 0}, {99, 0}, {100, 1}, {211, 1}, {212, -1}};
  for (auto [x, tab] : hits) EXPECT_EQ(other->HitTest(x, 5), tab) << x;
  EXPECT_EQ(other->HitTest(10, -1), -1);
  EXPECT_EQ(other->HitTest(10, 30), -1);
  other->Tab(0)->SetVisible(false);  // takes no room
  EXPECT_EQ(other->TabX(1), 0);
  EXPECT_EQ(other->HitTest(50, 5), 1);
  other->Tab(1)->SetEnabled(false);
  EXPECT_EQ(other->HitTest(50, 5), -1);
}

TEST_F(TabControl, SelectionClampsSwapsPagesAndReportsChanges) {
  AddThree(0);
  EXPECT_FALSE(pages[0]->Visible());
  struct Case {
    int request, selected, changes;
    bool visible[3];
  };
  const Case cases[] = {
      {5, 2, 1, {false, false, true}},  {-7, -1, 2, {false, false, false}}, {0, 0, 3, {true, false, false}},
      {0, 0, 3, {true, false, false}},  // the same: nothing
  };
  for (const Case& c : cases) {
    tabs->SetTabIndex(c.request);
    EXPECT_EQ(tabs->TabIndex(), c.selected) << c.request;
    EXPECT_EQ(changes, c.changes) << c.request;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pages[i]->Visible(), c.visible[i]) << c.request << " page " << i;
  }
  tabs->Tab(1)->SetEnabled(false);
  tabs->SetTabIndex(1);  // a disabled tab deselects
  EXPECT_EQ(tabs->TabIndex(), -1);
  EXPECT_EQ(changes, 4);
  EXPECT_FALSE(pages[0]->Visible());
  // A page given later shows only on the selected tab.
  tabs->SetTabIndex(2);
  tabs->Tab(2)->SetPage(pages[0]);
  EXPECT_TRUE(pages[0]->Visible());
  EXPECT_FALSE(pages[2]->Visible());
}

TEST_F(TabControl, ClicksSelectAndTheSelectedTabHasNoHover) {
  AddThree(0);
  Show();
  Move(80, 10);
  EXPECT_EQ(tabs->HoverIndex(), 1);
  Press(80, 10);
  Release(80, 10);
  EXPECT_EQ(tabs->TabIndex(), 1);
  Move(81, 10);
  EXPECT_EQ(tabs->HoverIndex(), -1);
  Move(20, 10);
  EXPECT_EQ(tabs->HoverIndex(), 0);
  Move(150, 140);
  EXPECT_EQ(tabs->HoverIndex(), -1);
}

TEST_F(TabControl, PlainLookShadesTabsAndOpensTheSelectedOne) {
  tabs->SetBackgroundColor(0x808080);
  AddThree(0);
  tabs->SetTabIndex(1);
  Show();
  EXPECT_EQ(Buffer(10, 15), 0x606060);   // an unselected tab
  EXPECT_EQ(Buffer(0, 0), 0x404040);     // its outline
  EXPECT_EQ(Buffer(80, 29), 0x808080);   // no base line under the selected tab
  EXPECT_EQ(Buffer(180, 29), 0x404040);  // the base line elsewhere
  EXPECT_EQ(Buffer(50, 15), 0x404040);   // the selected tab's outline
  EXPECT_EQ(Buffer(160, 15), 0x808080);  // beyond the tabs
  Move(10, 10);
  EXPECT_EQ(Buffer(10, 15), 0xA0A0A0);   // hover
  // The captions, centred: "b" is 8 wide in a tab 60 wide at 50.
  EXPECT_EQ(Find(clBlack, TRect{50, 0, 110, 30}).Left, 50 + 26);
}

TEST_F(TabControl, SkinLookDrawsDisabledTabsAtHalfOpacityAndLeavesTheGapInTheLine) {
  auto normal = Picture(10, 10, clRed, 255), hover = Picture(10, 10, clLime, 255), active = Picture(10, 10, clBlue, 255),
       line = Picture(4, 2, clYellow, 255);
  const TRect centre{3, 3, 7, 7};
  tabs->SetBitmaps(false, line.get(), normal.get(), &centre, hover.get(), &centre, active.get(), &centre, 6, 0, 0);
  AddThree(0);
  tabs->SetTabIndex(0);
  tabs->Tab(2)->SetEnabled(false);
  Show();
  EXPECT_EQ(Buffer(25, 10), clBlue);     // active
  EXPECT_EQ(Buffer(80, 10), clRed);      // normal
  EXPECT_EQ(Buffer(25, 29), clBlue);     // over the line: the gap
  EXPECT_EQ(Buffer(180, 29), clYellow);  // the line beyond the tabs
  EXPECT_EQ(Buffer(180, 27), clWhite);
  const TColor half = Buffer(125, 10);   // red at half over white
  EXPECT_EQ(half & 0xFF, 0xFF);
  EXPECT_NEAR((half >> 8) & 0xFF, 0x80, 2);
  Move(125, 10);  // ignores the pointer
  EXPECT_EQ(tabs->HoverIndex(), -1);
  Move(80, 10);
  EXPECT_EQ(Buffer(80, 10), clLime);
}

}  // namespace
