// The chosen-words list: a word's rows and continuation rows, the header's
// title, counts and three-state checks, the clicks on word, item and header
// cells, the mode-0 re-insert, drag reordering, the mode radios, and the
// rebuild after an options change.
#include <string>
#include <vector>

#include "shared/model/GrupaExtended.h"
#include "shared/model/MediaTypeCounters.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/ui/Counter.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/setup/ResourcesTabFixture.h"

namespace rivo::test {
namespace {

using Texts = std::vector<std::string>;

std::vector<std::string> Selection() {
  std::vector<std::string> names;
  for (CSlowoExtended* w = CSlowoExtended::selectionHead; w; w = w->next) names.push_back(Utf8(w->napis.AsString()));
  return names;
}

class ChosenWords : public ResourcesTabTest {
 protected:
  // A word with `pictures` pictures (type 1) and one narrator recording
  // (type 4) when `recording`.
  CSlowoExtended* Word(int32_t id, const UnicodeString& napis, int pictures = 1, bool recording = false) {
    CSlowoExtended* word = lib.Word(id, napis);
    for (int i = 0; i < pictures; ++i) lib.Link(word, lib.Media(id * 100 + i, 1));
    if (recording) lib.Link(word, lib.Media(id * 100 + 50, 4));
    return word;
  }
  // The tab in mode 0 on the current selection.
  void SelectionMode() {
    if (!tab) Tab();
    tab->SwitchWordListMode();
    ASSERT_EQ(tab->Mode(), 0);
  }
  int Column(int32_t idTypu) const { return 1 + tab->TypeColumns().at(idTypu); }
};

TEST_F(ChosenWords, TwoPicturesAndARecordingGiveAMainAndAContinuationRow) {
  DemoTypes();
  CSlowoExtended* kot = Word(1, L"kot", 2, true);
  CGrupaExtended* group = Group(1, L"Zwierzęta");
  lib.Member(kot, group);
  Tab();
  tab->OnGroupNodeSelected(0, 0);
  ASSERT_EQ(WordColumn(), (Texts{"kot", ""}));
  EXPECT_EQ(CheckAt(0, Column(1))->data, static_cast<TObject*>(kot->mediaItems[0]));
  EXPECT_EQ(CheckAt(0, Column(4))->data, static_cast<TObject*>(kot->mediaItems[2]));
  EXPECT_EQ(CheckAt(1, Column(1))->data, static_cast<TObject*>(kot->mediaItems[1]));
  EXPECT_EQ(CheckAt(1, Column(4)), nullptr);  // an empty text cell
  EXPECT_EQ(tab->WordList()->GetRow(1)->Cell(0)->data, static_cast<TObject*>(kot));
  EXPECT_EQ(kot->cells.size(), 2u);
  // The continuation row counts the word once.
  EXPECT_EQ(lib.selectionCounter.counter2, 1);
  EXPECT_EQ(HeaderText(), "Słowa z grupy [ 0 - 0 ]");
  EXPECT_EQ(HeaderText(Column(1)), "Obr");
}

TEST_F(ChosenWords, NoShownMediaTypeLeavesTheWordColumnAlone) {
  Type(10, L"Fon", 1);
  excluded = {10};
  Word(1, L"kot", 0);
  Tab();
  EXPECT_EQ(tab->WordList()->columns.size(), 1u);
  EXPECT_FALSE(tab->IsMediaTypeShown(10));
  EXPECT_FALSE(tab->IsMediaTypeShown(77));
}

TEST_F(ChosenWords, HeaderCountsAndStates) {
  DemoTypes();
  CGrupaExtended* group = Group(1, L"Grupa");
  std::vector<CSlowoExtended*> words;
  for (int i = 0; i < 4; ++i) {
    words.push_back(Word(i + 1, L"w" + std::to_wstring(i)));
    lib.Member(words.back(), group);
  }
  Tab();
  tab->OnGroupNodeSelected(0, 0);
  EXPECT_EQ(HeaderText(), "Słowa z grupy [ 0 - 0 ]");
  EXPECT_EQ(HeaderCell(0)->state, 0);
  struct Case {
    int selected;
    uint8_t state;
  };
  for (const Case& c : std::vector<Case>{{4, 1}, {2, 2}, {0, 0}}) {
    for (int i = 0; i < 4; ++i) words[static_cast<size_t>(i)]->SetCheckState(i < c.selected ? 1 : 0);
    tab->FillChosenWordsList();
    EXPECT_EQ(HeaderCell(0)->state, c.state) << c.selected;
    EXPECT_EQ(HeaderCell(Column(1))->state, c.state) << c.selected;
    EXPECT_EQ(HeaderText(), "Słowa z grupy [ " + std::to_string(c.selected) + " - " + std::to_string(c.selected) + " ]");
  }
  // The captions are cut back before each fill, never grown.
  EXPECT_EQ(HeaderText(Column(1)), "Obr");

  // Selected words beyond the list count in the third count only.
  for (int i = 0; i < 9; ++i) Word(100 + i, L"x" + std::to_wstring(i))->SetCheckState(1);
  for (int i = 0; i < 3; ++i) words[static_cast<size_t>(i)]->SetCheckState(1);
  SelectionMode();
  EXPECT_EQ(HeaderText(), "Wybrane słowa [ 12 - 12 ]");
  // A stored task's continuation lists some of the selection in mode 0.
  tab->ClearChosenWords();
  for (int i = 0; i < 3; ++i) tab->AddWordRows(words[static_cast<size_t>(i)]);
  tab->FillChosenWordsList();
  EXPECT_EQ(HeaderText(), "Wybrane słowa [ 3 - 12 ]");
  EXPECT_EQ(HeaderCell(0)->state, 1);

  // No rows: unchecked, 0 of the whole selection.
  tab->ClearChosenWords();
  tab->FillChosenWordsList();
  EXPECT_EQ(HeaderText(), "Wybrane słowa [ 0 - 12 ]");
  EXPECT_EQ(HeaderCell(0)->state, 0);
}

TEST_F(ChosenWords, HeaderClicksCheckEveryListedItemOnce) {
  DemoTypes();
  CSlowoExtended* kot = Word(1, L"kot", 2, true);
  CSlowoExtended* pies = Word(2, L"pies", 1);
  CGrupaExtended* group = Group(1, L"Zwierzęta");
  lib.Member(kot, group).Member(pies, group);
  Tab();
  tab->OnGroupNodeSelected(0, 0);
  ASSERT_EQ(WordColumn(), (Texts{"kot", "", "pies"}));

  // Unchecked word header: every word and with it every item.
  tab->OnWordHeaderClicked(HeaderCell(0));
  EXPECT_EQ(Selection(), (Texts{"kot", "pies"}));
  EXPECT_EQ(HeaderText(), "Słowa z grupy [ 2 - 2 ]");
  EXPECT_EQ(HeaderCell(Column(1))->state, 1);
  EXPECT_EQ(MediaTypeCounters.at(1)->counter3, 3);

  // One picture of kot off: its type header is partly checked; a click
  // unchecks every listed picture.
  tab->OnWordCellClicked(CheckAt(1, Column(1)));
  EXPECT_EQ(HeaderCell(Column(1))->state, 2);
  EXPECT_EQ(kot->GetCheckState(), 2);
  tab->OnWordHeaderClicked(HeaderCell(Column(1)));
  EXPECT_EQ(HeaderCell(Column(1))->state, 0);
  for (CMultimediaExtended* item : {kot->mediaItems[0], kot->mediaItems[1], pies->mediaItems[0]})
    EXPECT_EQ(item->GetStateForWord(item == pies->mediaItems[0] ? pies : kot), 0);
  EXPECT_EQ(kot->mediaItems[2]->GetStateForWord(kot), 1);
}

TEST_F(ChosenWords, ModeZeroPutsARecheckedWordBackBesideItsNeighbours) {
  DemoTypes();
  for (auto [id, name] : std::vector<std::pair<int, const wchar_t*>>{{1, L"a"}, {2, L"b"}, {3, L"c"}})
    Word(id, name)->SetCheckState(1);
  SelectionMode();
  ASSERT_EQ(WordColumn(), (Texts{"a", "b", "c"}));
  tab->OnWordCellClicked(CheckAt(1, 0));
  EXPECT_EQ(Selection(), (Texts{"a", "c"}));
  EXPECT_EQ(WordColumn(), (Texts{"a", "b", "c"}));  // the row stays
  tab->OnWordCellClicked(CheckAt(1, 0));
  EXPECT_EQ(Selection(), (Texts{"a", "b", "c"}));
  // With no checked word above, before the first checked one below.
  tab->OnWordCellClicked(CheckAt(0, 0));
  tab->OnWordCellClicked(CheckAt(0, 0));
  EXPECT_EQ(Selection(), (Texts{"a", "b", "c"}));
  tab->OnWordCellClicked(CheckAt(2, 0));
  CSlowoExtended::MoveInSelection(lib.words.at(1).get(), lib.words.at(2).get(), 1);
  tab->OnWordCellClicked(CheckAt(2, 0));
  EXPECT_EQ(Selection(), (Texts{"b", "c", "a"}));
}

TEST_F(ChosenWords, ThreeRowsDraggedOntoTwoLandAfterTheTargetsLastRow) {
  DemoTypes();
  Word(1, L"trzy", 3)->SetCheckState(1);
  Word(2, L"dwa", 2)->SetCheckState(1);
  Word(3, L"jeden", 1)->SetCheckState(1);
  SelectionMode();
  ASSERT_EQ(WordColumn(), (Texts{"trzy", "", "", "dwa", "", "jeden"}));
  auto drag = [this](int from, int onto) {
    tab->WordList()->OnRowMouseDown(tab->WordList()->GetRow(from), 0, 0, 0, 0);
    tab->WordList()->OnRowEnter(tab->WordList()->GetRow(onto));
    tab->WordList()->OnRowMouseUp(tab->WordList()->GetRow(onto), 0, 0, 0, 0);
  };
  // Pressed on a continuation row, dropped on the target's main row.
  drag(1, 3);
  EXPECT_EQ(WordColumn(), (Texts{"dwa", "", "trzy", "", "", "jeden"}));
  EXPECT_EQ(Selection(), (Texts{"dwa", "trzy", "jeden"}));
  // Upwards onto a word of two rows: before its main row.
  drag(5, 1);
  EXPECT_EQ(WordColumn(), (Texts{"jeden", "dwa", "", "trzy", "", ""}));
  EXPECT_EQ(Selection(), (Texts{"jeden", "dwa", "trzy"}));
  // Onto a row of the same word, or released with no target: nothing.
  drag(3, 4);
  tab->WordList()->OnRowMouseDown(tab->WordList()->GetRow(0), 0, 0, 0, 0);
  tab->WordList()->OnRowMouseUp(tab->WordList()->GetRow(0), 0, 0, 0, 0);
  EXPECT_EQ(WordColumn(), (Texts{"jeden", "dwa", "", "trzy", "", ""}));

  // After the preview on and off the rows still drag.
  tab->TogglePreview();
  EXPECT_EQ(tab->Mode(), 2);
  tab->TogglePreview();
  EXPECT_EQ(tab->Mode(), 0);
  ASSERT_TRUE(tab->WordList()->OnRowMouseDown);
  drag(0, 3);
  EXPECT_EQ(WordColumn(), (Texts{"dwa", "", "trzy", "", "", "jeden"}));
  // In the group modes nothing drags.
  tab->SwitchWordListMode();
  EXPECT_FALSE(tab->WordList()->OnRowMouseDown);
}

TEST_F(ChosenWords, RadiosFollowTheModes) {
  DemoTypes();
  Word(1, L"kot")->SetCheckState(1);
  Tab();
  struct Step {
    void (setup::ResourcesTab::*action)();
    int mode;
    const char* title;
  };
  auto radios = [this] {
    return std::vector<int>{tab->GroupModeRadio()->Checked(), tab->SelectionModeRadio()->Checked(),
                            tab->PreviewCheck()->Checked()};
  };
  EXPECT_EQ(radios(), (std::vector<int>{1, 0, 0}));
  const std::vector<Step> steps = {{&setup::ResourcesTab::SwitchWordListMode, 0, "Wybrane słowa [ 1 - 1 ]"},
                                   {&setup::ResourcesTab::TogglePreview, 2, "Wybrane słowa [ 1 - 1 ]"},
                                   {&setup::ResourcesTab::SwitchWordListMode, 3, "Słowa z grupy [ 0 - 1 ]"},
                                   {&setup::ResourcesTab::TogglePreview, 1, "Słowa z grupy [ 0 - 1 ]"}};
  const std::vector<std::vector<int>> expected = {{0, 1, 0}, {0, 1, 1}, {1, 0, 1}, {1, 0, 0}};
  for (size_t i = 0; i < steps.size(); ++i) {
    (tab.get()->*steps[i].action)();
    EXPECT_EQ(tab->Mode(), steps[i].mode);
    EXPECT_EQ(radios(), expected[i]) << i;
    EXPECT_EQ(HeaderText(), steps[i].title) << i;
  }
  // A click on the radio already on changes nothing.
  tab->GroupModeRadio()->OnClick(tab->GroupModeRadio());
  EXPECT_EQ(tab->Mode(), 1);
  EXPECT_EQ(radios(), (std::vector<int>{1, 0, 0}));
}

TEST_F(ChosenWords, RebuildKeepsSectionsAndCountsAndLeavesNoCellDangling) {
  DemoTypes();
  CSlowoExtended* kot = Word(1, L"kot", 2, true);
  CSlowoExtended* pies = Word(2, L"pies", 1);
  CGrupaExtended* group = Group(1, L"Zwierzęta");
  lib.Member(kot, group).Member(pies, group);
  CSzablonExtended* t = Template(1, L"Szablon");
  Tab();
  tab->OnGroupNodeSelected(0, 0);
  tab->OnWordCellClicked(CheckAt(0, 0));
  tab->OnWordCellClicked(CheckAt(1, Column(1)));
  tab->GroupsHeaderCell()->SetChecked(1);
  tab->TemplatesHeaderCell()->SetChecked(0);
  const int words = lib.selectionCounter.counter3;
  const int pictures = MediaTypeCounters.at(1)->counter3;
  int changes = 0;
  tab->ReloadDisplays();
  EXPECT_EQ(tab->GroupsHeaderCell()->state, 1);
  EXPECT_EQ(tab->TemplatesHeaderCell()->state, 0);
  // The restored states laid the trees out (their change closures ran).
  EXPECT_EQ(tab->TemplateTree()->Height(), tab->TemplateTree()->headerRow->height);
  tab->GroupsHeaderCell()->OnChange = [&changes](CGraphicListCellCheck*) { ++changes; };
  tab->ToggleGroupsSection(tab->GroupsHeaderCell());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(lib.selectionCounter.counter3, words);
  EXPECT_EQ(MediaTypeCounters.at(1)->counter3, pictures);
  EXPECT_EQ(HeaderText(), "Słowa z grupy [ 0 - 1 ]");
  // Only the new cells are bound: one per group and word row, two per
  // template.
  EXPECT_EQ(group->cells.size(), 1u);
  EXPECT_EQ(t->cells.size(), 2u);
  EXPECT_TRUE(kot->cells.empty());

  // Every kind of cell of the new page, clicked.
  tab->OnGroupCheckClick(static_cast<CGraphicListCellCheck*>(group->cells.begin()->first));
  tab->OnGroupNodeSelected(0, 0);
  tab->OnWordCellClicked(CheckAt(0, 0));
  tab->OnWordCellClicked(CheckAt(0, Column(1)));
  tab->OnWordHeaderClicked(HeaderCell(0));
  tab->OnWordHeaderClicked(HeaderCell(Column(4)));
  tab->OnTemplateCheckClick(static_cast<CGraphicListCellCheck*>(t->cells[0]));
  t->SetCheckState(1);
  tab->UncheckAllTemplates();
  tab->OnTemplateNodeSelected(0, 0);
  tab->ToggleTemplatesSection(tab->TemplatesHeaderCell());
  tab->SwitchWordListMode();
  tab->TogglePreview();
  group->SetCheckState(0);
  EXPECT_EQ(CSlowoExtended::selectionHead, nullptr);
}

}  // namespace
}  // namespace rivo::test
