// The resources tab's trees: nesting and the groups left out, the order
// (negative ids first, Polish letters, case ignored), the group checks'
// cycles with "Zaznacz" and "Odznacz", the sections' layout, the
// templates' bound cells through a refill, the whole column shown, a long
// template name's three lines, and the partly checked look.
#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/StandardListLook.h"
#include "platform/graphics/Bitmap.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/setup/ResourcesTabFixture.h"

namespace rivo::test {
namespace {

using Texts = std::vector<std::string>;

TEST_F(ResourcesTabTest, GroupTreeNestsAndLeavesOutGroupsNoTopGroupReaches) {
  CGrupaExtended* animals = Group(1, L"Zwierzęta");
  Group(2, L"Ptaki", animals);
  Group(3, L"Ssaki", animals);
  Group(4, L"Owoce");
  CGrupaExtended* orphan = Group(5, L"Sierota");
  orphan->nadGrupa.SetInteger(99);
  CGrupaExtended* a = Group(6, L"Cykl A");
  CGrupaExtended* b = Group(7, L"Cykl B");
  a->nadGrupa.SetInteger(7);
  b->nadGrupa.SetInteger(6);
  CGrupaExtended* self = Group(8, L"Sam sobie");
  self->nadGrupa.SetInteger(8);
  Tab();
  EXPECT_EQ(TreeTexts(*tab->GroupTree()), (Texts{"Owoce", "Zwierzęta", "Ptaki", "Ssaki"}));
  auto* node = static_cast<CGraphicTreeNode*>(tab->GroupTree()->GetRow(2));
  EXPECT_EQ(node->level, 1);
  // Every group's cell is bound to it and shows its state.
  EXPECT_EQ(animals->cells.size(), 1u);
}

TEST_F(ResourcesTabTest, GroupOrderPutsNegativeIdsFirstAndFollowsPolishLettersCaseIgnored) {
  for (auto [id, name] : std::vector<std::pair<int, const wchar_t*>>{
           {1, L"Mleko"}, {2, L"Łódka"}, {3, L"lody"}, {-4, L"Zzz"}, {5, L"ŁAWKA"}, {-6, L"Aaa"}})
    Group(id, name);
  Tab();
  EXPECT_EQ(TreeTexts(*tab->GroupTree()), (Texts{"Aaa", "Zzz", "lody", "ŁAWKA", "Łódka", "Mleko"}));

  // Both ways round, and a strict weak order: names that differ only in
  // case are equivalent, neither before the other.
  CGrupaExtended* negative = lib.groups.at(-4).get();
  CGrupaExtended* plain = lib.groups.at(1).get();
  EXPECT_TRUE(setup::ResourcesTab::CompareGroupNodes(negative, plain));
  EXPECT_FALSE(setup::ResourcesTab::CompareGroupNodes(plain, negative));
  CGrupaExtended* upper = Group(7, L"KOT");
  CGrupaExtended* lower = Group(8, L"kot");
  EXPECT_FALSE(setup::ResourcesTab::CompareGroupNodes(upper, lower));
  EXPECT_FALSE(setup::ResourcesTab::CompareGroupNodes(lower, upper));
}

TEST_F(ResourcesTabTest, GroupChecksCycleAndCheckAllSelectsEveryTopGroup) {
  DemoTypes();
  CGrupaExtended* mixed = Group(1, L"Mieszana");
  CGrupaExtended* sub = Group(2, L"Podgrupa", mixed);
  CGrupaExtended* flat = Group(3, L"Płaska");
  CSlowoExtended* own = lib.Word(1, L"kot");
  CSlowoExtended* deep = lib.Word(2, L"pies");
  CSlowoExtended* other = lib.Word(3, L"jabłko");
  lib.Link(own, lib.Media(11, 1)).Link(deep, lib.Media(12, 1)).Link(other, lib.Media(13, 1));
  lib.Member(own, mixed).Member(deep, sub).Member(other, flat);
  Tab();
  auto cellOf = [](CGrupaExtended* g) { return static_cast<CGraphicListCellCheck*>(g->cells.begin()->first); };

  // Own words and subgroups: 0 → 1 → 2 (own words only) → 0.
  std::vector<int> states;
  for (int i = 0; i < 3; ++i) {
    tab->OnGroupCheckClick(cellOf(mixed));
    states.push_back(mixed->GetCheckState());
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 0}));
  tab->OnGroupCheckClick(cellOf(mixed));
  tab->OnGroupCheckClick(cellOf(mixed));
  EXPECT_NE(own->GetCheckState(), 0);
  EXPECT_EQ(deep->GetCheckState(), 0);
  tab->OnGroupCheckClick(cellOf(mixed));

  // Words only: 0 → 1 → 0. The click also picks the group's row.
  tab->OnGroupCheckClick(cellOf(flat));
  EXPECT_EQ(flat->GetCheckState(), 1);
  EXPECT_EQ(cellOf(flat)->state, 1);
  EXPECT_EQ(tab->GroupTree()->selectedRow, cellOf(flat)->row);
  tab->OnGroupCheckClick(cellOf(flat));
  EXPECT_EQ(flat->GetCheckState(), 0);

  tab->CheckAllGroups();
  EXPECT_EQ(mixed->GetCheckState(), 1);
  EXPECT_EQ(flat->GetCheckState(), 1);
  EXPECT_EQ(deep->GetCheckState(), 1);
  tab->UncheckAllGroups();
  EXPECT_EQ(mixed->GetCheckState(), 0);
  EXPECT_EQ(flat->GetCheckState(), 0);
  EXPECT_EQ(CSlowoExtended::selectionHead, nullptr);
}

TEST_F(ResourcesTabTest, SectionsShareTheAreaByTheirStates) {
  Tab();
  const auto& area = tab->SelectionArea();
  const int H = area.bottom - area.top;
  const int h = tab->GroupTree()->headerRow->height;
  CGraphicListCellCheck* groups = tab->GroupsHeaderCell();
  CGraphicListCellCheck* sections = tab->TemplatesHeaderCell();
  struct Case {
    uint8_t g, t;
    int groupHeight, templateHeight;
  };
  for (const Case& c : std::vector<Case>{{1, 1, H / 3 * 2, H - H / 3 * 2}, {1, 0, H - h, h}, {0, 1, h, H - h},
                                          {0, 0, h, h}}) {
    groups->SetChecked(c.g);
    sections->SetChecked(c.t);
    tab->LayoutSelectionTrees();
    EXPECT_EQ(tab->GroupTree()->Height(), c.groupHeight) << int(c.g) << int(c.t);
    EXPECT_EQ(tab->TemplateTree()->Height(), c.templateHeight) << int(c.g) << int(c.t);
    EXPECT_EQ(tab->TemplateTree()->Top(), area.top + c.groupHeight);
  }
  // A stored 2 keeps the layout; the next clicks give 0 and 1.
  groups->SetChecked(2);
  EXPECT_EQ(tab->GroupTree()->Height(), h);
  tab->ToggleGroupsSection(groups);
  EXPECT_EQ(groups->state, 0);
  groups->SetChecked(1);
  sections->SetChecked(2);
  tab->ToggleTemplatesSection(sections);
  EXPECT_EQ(sections->state, 1);
  EXPECT_EQ(tab->GroupTree()->Height(), H / 3 * 2);
  // Clicks on "Grupy" go 0 → 1 → 0, on "Szablony" 1 → 0 → 1.
  tab->ToggleGroupsSection(groups);
  EXPECT_EQ(groups->state, 0);
  tab->ToggleGroupsSection(groups);
  EXPECT_EQ(groups->state, 1);
}

TEST_F(ResourcesTabTest, TemplateCellsAreBoundAtPositionsZeroAndOneAfterEveryFill) {
  CSzablonExtended* b = Template(1, L"Zwierzęta domowe");
  CSzablonExtended* a = Template(2, L"dom");
  Tab();
  EXPECT_EQ(TreeTexts(*tab->TemplateTree()), (Texts{"dom", "Zwierzęta domowe"}));
  for (int pass = 0; pass < 2; ++pass) {
    for (CSzablonExtended* t : {a, b}) {
      ASSERT_EQ(t->cells.size(), 2u);
      EXPECT_EQ(t->cells[0]->GetListView(), tab->TemplateTree());
      EXPECT_EQ(t->cells[1]->GetListView(), tab->TemplateList());
    }
    tab->FillTemplateList();
  }
  // The template's state reaches only live cells; clicks on the box check
  // and uncheck it (with no database there is nothing to apply).
  a->SetCheckState(1);
  EXPECT_EQ(static_cast<CGraphicListCellCheck*>(a->cells[0])->state, 1);
  a->SetCheckState(0);
  tab->OnTemplateCheckClick(static_cast<CGraphicListCellCheck*>(a->cells[0]));
  EXPECT_EQ(a->checkState, 1);
  tab->OnTemplateCheckClick(static_cast<CGraphicListCellCheck*>(a->cells[0]));
  EXPECT_EQ(a->checkState, 0);
  tab.reset();
  EXPECT_TRUE(a->cells.empty());
  a->SetCheckState(1);
}


TEST_F(ResourcesTabTest, EachTreeShowsItsWholeColumnAsWideAsItsHeader) {
  Group(1, L"Zwierzęta");
  Template(1, L"Owoce i pojazdy: zdjęcia i podpisy");
  Tab();
  for (const CGraphicTreeView* tree : {tab->GroupTree(), tab->TemplateTree()}) {
    // The rows are shown as wide as the column, beside the scroll bar's
    // strip, and the header spans no more than the column and that strip.
    EXPECT_GE(tree->rowsArea.Width(), tree->GetColumnWidth(0)) << Utf8(DumpName(tree));
    EXPECT_LE(tree->headerArea.Width(), tree->GetColumnWidth(0) + shell::kListScrollBarWidth)
        << Utf8(DumpName(tree));
  }
}

// A name longer than three of its cell's lines gets a three-line row that
// shows its first three lines, the last ending in the ellipsis.
TEST_F(ResourcesTabTest, ATemplateNameLongerThanThreeLinesShowsThreeEndingInItsEllipsis) {
  const std::wstring name =
      L"Zwierzęta domowe i gospodarskie: obrazki, zdjęcia, odgłosy, podpisy, lektor i filmy z wiejskiego podwórka "
      L"oraz z łąki, lasu i pola, do ćwiczeń słuchowych";
  Template(1, name);
  Tab();
  host->Show();
  form->RepaintNow();
  const CGraphicListRow& row = *tab->TemplateTree()->GetRow(0);
  const UnicodeString& shown = row.Cell(0)->shown;
  EXPECT_EQ(std::count(shown.begin(), shown.end(), L'\n'), 2) << Utf8(shown);
  EXPECT_EQ(shown.rfind(name.substr(0, 20), 0), 0u) << Utf8(shown);
  EXPECT_TRUE(shown.ends_with(L"...")) << Utf8(shown);
}

TEST_F(ResourcesTabTest, APartlyCheckedCellHasItsOwnLookUnlikeAnEmptyOrTickedBox) {
  constexpr TColor kNoPicture = static_cast<TColor>(0x1000000);
  // The middle of a box: white when empty, marked when partly checked.
  auto middle = [](const CTransBitmap* picture) {
    const TBitmap* colour = picture ? picture->Color() : nullptr;
    return colour ? colour->GetPixel(colour->Width() / 2, colour->Height() / 2) : kNoPicture;
  };
  for (const CGraphicListCellCheck::CCheckBitmaps* set : {skin->checkCells.get(), skin->checkCellsLight.get()}) {
    const TColor empty = middle(set->pictures[1]);
    for (int partly : {4, 5}) {
      EXPECT_NE(middle(set->pictures[partly]), empty) << partly;
      EXPECT_NE(middle(set->pictures[partly]), kNoPicture) << partly;
    }
  }
  // The check boxes' disabled third-state picture is marked too, their
  // disabled unchecked one is not.
  EXPECT_NE(middle(skin->c7.get()), middle(skin->c9.get()));
  // The group tree's cells are drawn from that set.
  Group(1, L"Zwierzęta");
  Tab();
  auto* cell = static_cast<CGraphicListCellCheck*>(tab->GroupTree()->GetRow(0)->Cell(0));
  EXPECT_EQ(cell->bitmaps, skin->checkCells.get());
}

}  // namespace
}  // namespace rivo::test
