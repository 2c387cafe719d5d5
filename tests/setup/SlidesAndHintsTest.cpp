// The resources tab's slides and bubbles: each of the six slide steps ends
// at the rest layout of its mode on two screen sizes, the collapse's ticks
// and narrow trees, the list's step on a narrow tree column, the template
// description after 1000 ms on the fake clock, the bubble's pointer room
// near the screen's edges, and the header cells' counts texts.
#include <string>
#include <vector>

#include "platform/forms/Timer.h"
#include "platform/window/Headless.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/Screen.h"
#include "shared/ui/Counter.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/setup/ResourcesTabFixture.h"

namespace rivo::test {
namespace {

// What a slide leaves on the screen: the list's bounds, the trees' shown
// widths and whether the preview is shown.
struct Geometry {
  int left, top, width, height, groups, templates;
  bool preview;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.left << "," << g.top << " " << g.width << "x" << g.height << " trees " << g.groups << "/"
             << g.templates << (g.preview ? " preview" : "");
}

class Slides : public ResourcesTabTest {
 protected:
  Geometry Now() const {
    auto shown = [](const CGraphicComponent* c) { return c->Visible() ? c->Width() : 0; };
    const CGraphicListView& list = *tab->WordList();
    return {list.Left(),
            list.Top(),
            list.Width(),
            list.Height(),
            shown(tab->GroupTree()),
            shown(tab->TemplateTree()),
            tab->PreviewPanel()->Visible()};
  }
  // Ticks until the slide stops; the number of ticks.
  int Run() {
    int ticks = 0;
    while (tab->TimerShow()->Enabled() && ticks < 200) {
      tab->TimerShowTick();
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(Slides, EachStepEndsAtTheRestLayoutOfItsMode) {
  for (TRect monitor : {TRect{0, 0, 1280, 1024}, TRect{0, 0, 1024, 768}}) {
    platform::headless::SetMonitors({monitor});
    CScreen sized;
    CScreen* saved = screen;
    screen = &sized;
    page->SetBounds(0, 76, monitor.Right - 20, monitor.Bottom - 124);
    Tab();
    screen = saved;
    struct Step {
      bool roll;
      int mode;
    };
    // 1→3, 3→1, 1→0, 0→2, 2→0, 0→1.
    for (Step step : {Step{true, 3}, Step{true, 1}, Step{false, 0}, Step{true, 2}, Step{true, 0}, Step{false, 1}}) {
      if (step.roll)
        tab->TogglePreview();
      else
        tab->SwitchWordListMode();
      ASSERT_EQ(tab->Mode(), step.mode);
      const int ticks = Run();
      EXPECT_GT(ticks, 1) << step.mode;
      EXPECT_LT(ticks, 200) << step.mode;
      const Geometry slid = Now();
      tab->Layout();
      EXPECT_EQ(slid, Now()) << monitor.Right << " mode " << step.mode;
    }
  }
  platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
}

TEST_F(Slides, TheCollapseEndsOnTheFifthTickWithTheTreesVisibleAndNarrowTreesGoAtOnce) {
  Tab();
  ASSERT_EQ(tab->GroupTree()->Width(), 270);
  tab->SwitchWordListMode();
  EXPECT_EQ(Run(), 5);
  EXPECT_EQ(tab->GroupTree()->Width(), 0);
  EXPECT_TRUE(tab->GroupTree()->Visible());
  EXPECT_TRUE(tab->TemplateTree()->Visible());
  EXPECT_EQ(tab->WordList()->Left(), tab->SelectionArea().left);

  for (auto [width, visible] : std::vector<std::pair<int, bool>>{{40, true}, {21, true}, {20, false}, {0, false}}) {
    tab->Layout();
    tab->GroupTree()->SetVisible(true);
    tab->GroupTree()->SetBounds(kKeepCoordinate, kKeepCoordinate, width, kKeepCoordinate);
    tab->StepCollapseTrees();
    EXPECT_EQ(tab->GroupTree()->Width(), 0) << width;
    EXPECT_EQ(tab->GroupTree()->Visible(), visible) << width;
  }
}

TEST_F(Slides, TheListStepNeverDividesByZeroAndNeverStops) {
  EXPECT_EQ(setup::ResourcesTab::ListStep(270, 900), 100);
  EXPECT_EQ(setup::ResourcesTab::ListStep(29, 900), 900);
  EXPECT_EQ(setup::ResourcesTab::ListStep(0, 900), 900);
  EXPECT_EQ(setup::ResourcesTab::ListStep(270, 5), 1);
}

TEST_F(Slides, ADescriptionShowsOnceAfterASecondAndABriefHoverOrNoNotesShowNothing) {
  Template(1, L"Z opisem")->opis.SetString(L"Do ćwiczeń");
  Template(2, L"Bez opisu");
  Tab();
  CGraphicListRow* described = tab->TemplateTree()->GetRow(1);
  CGraphicListRow* bare = tab->TemplateTree()->GetRow(0);
  ASSERT_EQ(Utf8(described->Cell(0)->text), "Z opisem");

  tab->OnTemplateRowEnter(bare);
  EXPECT_EQ(tab->DescriptionTimer(), nullptr);
  tab->OnTemplateRowEnter(described);
  platform::headless::RunFor(500);
  tab->OnTemplateRowLeave(described);
  platform::headless::RunFor(1500);
  EXPECT_FALSE(tab->HintPanel()->Visible());

  tab->OnTemplateRowEnter(described);
  platform::headless::RunFor(990);
  EXPECT_FALSE(tab->HintPanel()->Visible());
  platform::headless::RunFor(20);
  ASSERT_TRUE(tab->HintPanel()->Visible());
  EXPECT_EQ(Utf8(tab->HintLabel()->Text), "Do ćwiczeń");
  EXPECT_FALSE(tab->DescriptionTimer()->Enabled());
  // The pointer points at the row: the box's middle is the row's middle.
  const int rowMiddle = tab->TemplateTree()->Top() + tab->TemplateTree()->GetRowTop(described) + described->height / 2;
  EXPECT_NEAR(tab->HintPanel()->Top() + tab->HintPanel()->Height() / 2, rowMiddle, 1);
  tab->HintPanel()->SetVisible(false);
  platform::headless::RunFor(2000);
  EXPECT_FALSE(tab->HintPanel()->Visible());

  // A row deleted while its timer runs never fires.
  tab->OnTemplateRowEnter(described);
  tab->FillTemplateList();
  platform::headless::RunFor(1500);
  EXPECT_FALSE(tab->HintPanel()->Visible());
}

TEST_F(Slides, ThePointerIsCentredOrAgainstTheNearEdge) {
  struct Case {
    int at;
    int before, after;
    int pointer;  // where the pointer's middle stands
  };
  // A bubble 100 long with a pointer 20 long on a screen 1000 long; at 995
  // (the last column's middle, near the edge) the pointer moves in.
  for (const Case& c : std::vector<Case>{
           {500, 40, 40, 500}, {980, 70, 10, 980}, {30, 20, 60, 30}, {995, 80, 0, 990}, {4, 0, 80, 10}}) {
    int before = -1;
    int after = -1;
    const int pointer = setup::ResourcesTab::PointerRoom(100, c.at, 1000, 20, before, after);
    EXPECT_EQ(before, c.before) << c.at;
    EXPECT_EQ(after, c.after) << c.at;
    EXPECT_EQ(pointer, c.pointer) << c.at;
    // The bubble keeps its length and stays whole on the screen.
    EXPECT_EQ(before + 20 + after, 100) << c.at;
    EXPECT_GE(pointer - before - 10, 0) << c.at;
    EXPECT_LE(pointer + after + 10, 1000) << c.at;
  }
}

TEST_F(Slides, TheHeaderCountsTexts) {
  CCounter words(4, 3, 10, 12, 0, 0, 0);
  EXPECT_EQ(Utf8(setup::ResourcesTab::HeaderCountsText(words)), "Zaznaczone: [ 3 - 12 ] ");
  CTypMultimediaExtended* type = Type(1, L"Obr", 1);
  type->nazwaWyswietlana.SetString(L"Obrazki");
  CCounter pictures(4, 1, 2, 5, 0, 0, 0);
  pictures.owner = type;
  EXPECT_EQ(Utf8(setup::ResourcesTab::HeaderCountsText(pictures)), "Obrazki [ 1 - 5 ] ");

  // Entering the word column's cell shows its counts above the list.
  Tab();
  tab->ShowHeaderCellCounts(HeaderCell(0), 0);
  ASSERT_TRUE(tab->HintPanel()->Visible());
  // No room above the list on this page: the bubble stays on it.
  EXPECT_GE(tab->HintPanel()->Top(), 0);
  tab->OnHeaderCellLeave();
  EXPECT_FALSE(tab->HintPanel()->Visible());
}

}  // namespace
}  // namespace rivo::test
