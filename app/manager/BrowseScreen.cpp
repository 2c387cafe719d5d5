// The browse screen: the therapist's group tree, beside it the words of the
// selected group and of its whole subtree, and the buttons of both.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "app/manager/ManagerLook.h"
#include "app/manager/Zarzadzanie.h"
#include "platform/Collation.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/ParentCycles.h"
#include "shared/model/Grupa.h"
#include "shared/model/Slowo.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"

namespace manager {

namespace {

// CompareStringUser's "less than".
constexpr int kCompareLess = 1;

// An image framed by the skin picture over the whole of its bounds.
CGraphicImage* FramedImage(CGraphicComponent* parent, int left, int top, int width, int height,
                           const CTransBitmap* frame, const TRect& centre) {
  auto* image = new CGraphicImage(parent);
  image->SetTransparent(true);
  // FramedPicture's owner lets go of the picture here and the image takes the bare pointer, while
  // the skin's own pictures are passed on with get() and stay with the skin.
  image->TakeBitmap(FramedPicture(width, height, frame, centre).release());
  image->SetBounds(left, top, width, height);
  return image;
}

// Add, edit and delete centred in one row, 3·marginX apart.
void PlaceButtonRow(std::initializer_list<CGraphicButton*> buttons, int panelWidth, int top, int gap) {
  // Starting at minus one gap makes n buttons count n - 1 gaps. Three buttons 100 wide with a gap
  // of 30 give -30 + 3 * 130 = 360; in a panel 780 wide the row starts at 390 - 180 = 210 and ends
  // at 570, which leaves 210 on both sides.
  int total = -gap;
  for (CGraphicButton* b : buttons) total += b->Width() + gap;
  int left = panelWidth / 2 - total / 2;
  for (CGraphicButton* b : buttons) {
    b->SetBounds(left, top, kKeepCoordinate, kKeepCoordinate);
    left += b->Width() + gap;
  }
}

}  // namespace

// Must run before BuildGroupEditor, which copies its bounds from browsePanel. The trees and lists
// are left empty here; FillGroupTree and GroupSelectionChanged fill them.
void TZarzadzanie::BuildBrowseScreen() {
  CZarzadzanieZasobamiBitmaps& s = *skin;
  const float sx = screen_->scaleX;
  const float sy = screen_->scaleY;
  // The casts cut the fraction off instead of rounding: at a scale of 0.75, X(85) is 63.75 and
  // becomes 63. Sizes added up from several scaled parts can therefore differ by a pixel from one
  // scaled sum.
  auto X = [sx](int v) { return static_cast<int>(static_cast<float>(v) * sx); };
  auto Y = [sy](int v) { return static_cast<int>(static_cast<float>(v) * sy); };

  browsePanel = FramedImage(backgroundGroup, X(9), Y(67), X(1262), Y(948), s.tackab.get(), s.tackabCentre);
  SetDumpName(browsePanel, L"browsePanel");
  const int panelW = browsePanel->Width();
  const int panelH = browsePanel->Height();
  // The nine margins are three at the left, three between the panels and three at the right; a
  // third of the rest goes to the groups and two thirds to the words. With a panel of 1262 and
  // marginX 10, groupsW is 1172 / 3 = 390, the words get 780, and the division's remainder of 2
  // stays at the right edge.
  const int groupsW = (panelW - 9 * marginX) / 3;
  const int innerH = panelH - 6 * marginX;
  groupsPanel = FramedImage(browsePanel, 3 * marginX, 3 * marginY, groupsW, innerH, s.borderlb.get(),
                            s.borderlbCentre);
  wordsPanel = FramedImage(browsePanel, groupsPanel->Left() + groupsW + 3 * marginX, 3 * marginY, 2 * groupsW, innerH,
                           s.borderlb.get(), s.borderlbCentre);

  CTransBitmap* const add[4] = {s.bAdd_n.get(), s.bAdd_o.get(), s.bAdd_p.get(), s.bAdd_d.get()};
  CTransBitmap* const edit[4] = {s.bEdit_n.get(), s.bEdit_o.get(), s.bEdit_p.get(), s.bEdit_d.get()};
  CTransBitmap* const remove[4] = {s.bDelete_n.get(), s.bDelete_o.get(), s.bDelete_p.get(), s.bDelete_d.get()};

  // Title, list and button row of one panel.
  auto column = [&](CGraphicImage* panel, CTransBitmap* titlePicture, CGraphicListView* list, const wchar_t* prefix,
                    CGraphicButton*& addButton, CGraphicButton*& editButton, CGraphicButton*& deleteButton) {
    auto* title = new CGraphicImage(panel);
    title->SetTransparent(true);
    title->SetBitmap(titlePicture);
    title->SetBounds(panel->Width() / 2 - title->Width() / 2, marginY, kKeepCoordinate, kKeepCoordinate);
    // The buttons are made before the list gets its bounds, because the list's height is what the
    // title and the button row leave.
    addButton = SkinButton(panel, add, UnicodeString(prefix) + L"Add");
    editButton = SkinButton(panel, edit, UnicodeString(prefix) + L"Edit");
    deleteButton = SkinButton(panel, remove, UnicodeString(prefix) + L"Delete");
    ApplyManagerListLook(*list, s, sy);
    const int listTop = title->Top() + title->Height() + marginY;
    // The four marginY lie above the title, below it, below the list and below the buttons. A
    // panel 900 high with a title of 40, buttons of 50 and marginY 10 gives a list of 770 from 60
    // to 830, buttons from 840 to 890 and 10 left under them.
    list->SetBounds(marginX, listTop, panel->Width() - 2 * marginX,
                    panel->Height() - title->Height() - addButton->Height() - 4 * marginY);
    PlaceButtonRow({addButton, editButton, deleteButton}, panel->Width(), list->Top() + list->Height() + marginY,
                   3 * marginX);
  };
  groupTree = new CGraphicTreeView(groupsPanel);
  SetDumpName(groupTree, L"groupTree");
  // The button members go in by reference and are set inside the lambda, so they can be used only
  // after this call; the handlers and the enabling below depend on that.
  column(groupsPanel, s.lGrupy.get(), groupTree, L"group", groupAddButton, groupEditButton, groupDeleteButton);
  wordList = new CGraphicListView(wordsPanel);
  SetDumpName(wordList, L"wordList");
  column(wordsPanel, s.lSlowa.get(), wordList, L"word", wordAddButton, wordEditButton, wordDeleteButton);

  const int border = groupTree->BorderWidth();
  const auto width = [](const CGraphicListView* list, float rest) {
    return static_cast<int>(static_cast<float>(list->Width()) - rest);
  };
  // The first column takes the width that the fixed columns leave. In a list 390 wide at scale 1
  // with a border of 1, that is 390 - (85 + 24 + 1) = 280. A change to the availability column's
  // 85 has to be made in both places.
  AddHeaderColumn(*groupTree, width(groupTree, 85 * sx + 24 + static_cast<float>(border)), L"Grupy");
  AddHeaderColumn(*groupTree, X(85), L"Dostępność");
  // The 300 stands for the two date columns of 150 below. A list 780 wide at scale 1 with a border
  // of 1 leaves 780 - (85 + 300 + 24 + 2) = 369 for the words.
  AddHeaderColumn(*wordList, width(wordList, 85 * sx + 300 * sx + 24 + 2 * static_cast<float>(border)), L"Słowa");
  AddHeaderColumn(*wordList, X(85), L"Dostępność");
  AddHeaderColumn(*wordList, X(150), L"Ostatnia modyfikacja");
  AddHeaderColumn(*wordList, X(150), L"Data stworzenia");

  groupTree->OnSelect = [this](CGraphicListView* list, int index, int event) {
    GroupSelectionChanged(list, index, event);
  };
  wordList->OnSelect = [this](CGraphicListView* list, int index, int event) {
    WordSelectionChanged(list, index, event);
  };
  groupTree->OnRowEnter = [this](CGraphicListRow* row) { ShowGroupHint(row); };
  wordList->OnRowEnter = [this](CGraphicListRow* row) { ShowWordHint(row); };
  // Only the row the bubble stands beside takes it away: the pointer may
  // enter the other list's row before this one hears that it left.
  groupTree->OnRowLeave = [this](CGraphicListRow* row) {
    if (row == hintRow) HideHint();
  };
  wordList->OnRowLeave = [this](CGraphicListRow* row) {
    if (row == hintRow) HideHint();
  };

  groupAddButton->OnClick = [this](TObject*) { AddGroupClicked(); };
  groupEditButton->OnClick = [this](TObject*) { EditGroupClicked(); };
  groupDeleteButton->OnClick = [this](TObject*) { DeleteGroupClicked(); };
  // The word buttons' handlers are bound by the word editor.
  for (CGraphicButton* b : {groupEditButton, groupDeleteButton, wordEditButton, wordDeleteButton}) b->SetEnabled(false);

  hintBubble = new CGraphicGroup(browsePanel);
  hintBubble->SetTransparent(true);
  hintBubble->SetVisible(false);
  // The pointer goes through it to the rows below: it overlaps the other
  // list, whose rows must still be hovered and clicked.
  hintBubble->SetEnabled(false);
  hintLabel = new CGraphicLabel(hintBubble);
  hintLabel->SetTransparent(true);
  hintLabel->SetAlignment(kAlignLeft | kAlignMiddle);
  hintLabel->SetBounds(40, 0, kKeepCoordinate, kKeepCoordinate);
  SetDumpName(hintBubble, L"hintBubble");
  SetDumpName(hintLabel, L"hintLabel");
}

// The browse panel and the group editor share the same bounds, so one is hidden whenever the other
// is shown. The check lets this run while groupEditorPanel is still null.
void TZarzadzanie::ShowBrowseScreen(bool shown) {
  browsePanel->SetVisible(shown);
  if (groupEditorPanel) groupEditorPanel->SetVisible(!shown);
}

// Rebuilds children_, which holds bare pointers into groupMap and goes stale when a group is
// added, moved or erased. Both tree fillers call it first. The groups shown at the top are filed
// under the null key.
void TZarzadzanie::LinkTree() {
  database_->LinkGroupParents(*groupMap);
  // Loops have to be cut before the children are collected: groups that are only each other's
  // parents hang under no top-level group, so a walk from the root would never reach them.
  db::CutParentCycles(*groupMap, &CGrupa::parent);
  children_.clear();
  for (auto& [id, group] : *groupMap) {
    // A null parent whose nadGrupa is loaded means that the link was cut. If groups 5 and 6 name
    // each other and 5 loses its link, 5 is filed at the top and 6 under it, so both stay visible.
    const bool topLevel =
        !group->parent && (group->nadGrupa.IsNull() || groupMap->contains(group->nadGrupa.AsInteger()));
    // A group whose parent is not loaded (a predefined one) is not shown.
    if (group->parent || topLevel) children_[group->parent].push_back(group.get());
  }
}

// Null asks for the top-level groups. The lookup uses find, so asking about a group without
// children gives an empty list and adds no entry to children_. The result is a copy that the
// recursive callers can walk freely.
std::vector<CGrupa*> TZarzadzanie::ChildGroups(const CGrupa* group) const {
  auto it = children_.find(group);
  return it == children_.end() ? std::vector<CGrupa*>{} : it->second;
}

// Equal names give false in both directions, as a sort's "less than" must. SortGroupNodes reaches
// the same order through precomputed keys, so a change of order has to be made in both.
bool TZarzadzanie::CompareGroupNodes(const CGrupa* a, const CGrupa* b) {
  return platform::CompareStringUser(a->nazwaWyswietlana.AsString(), b->nazwaWyswietlana.AsString(), true) ==
         kCompareLess;
}

bool TZarzadzanie::CompareWordRows(const CSlowo* a, const CSlowo* b) {
  return platform::CompareStringUser(a->nazwa.AsString(), b->nazwa.AsString(), true) == kCompareLess;
}

// The old nodes go before the links are rebuilt, and sorting comes last because it works on
// finished nodes. Run it after each change to groupMap that alters a name, a parent or the set of
// groups, as SaveGroup and DeleteGroupClicked do.
void TZarzadzanie::FillGroupTree(CGraphicTreeView* tree) {
  tree->DeleteAllNodes();
  LinkTree();
  std::set<int32_t> added;
  for (CGrupa* group : ChildGroups(nullptr)) AddGroupNode(group, tree->Root(), added);
  SortGroupNodes(tree);
}

void TZarzadzanie::SortGroupNodes(CGraphicTreeView* tree) {
  // The order of CompareGroupNodes, from one sort key per group.
  std::unordered_map<const void*, std::string> keys;
  // The key is the pointer converted to TObject*, exactly as AddGroupNode stores it in node->data.
  // Without that conversion the address could differ and the lookup below would miss.
  for (const auto& [id, group] : *groupMap)
    keys.emplace(static_cast<TObject*>(group.get()), platform::UserSortKeyIgnoreCase(group->nazwaWyswietlana.AsString()));
  tree->SortNodes(0, [&keys](CGraphicTreeNode* a, CGraphicTreeNode* b, int) {
    auto ka = keys.find(a->data);
    auto kb = keys.find(b->data);
    return ka != keys.end() && kb != keys.end() && ka->second < kb->second;
  });
}

void TZarzadzanie::AddGroupNode(CGrupa* group, CGraphicTreeNode* parent, std::set<int32_t>& added) {
  // Each group once, however its parent links run.
  if (!added.insert(group->idGrupy.AsInteger()).second) return;
  auto* name = new CGraphicListCell;
  name->text = group->nazwaWyswietlana.AsString();
  CGraphicTreeNode* node = parent->AddChild(name);
  // Selection, editing, deletion and sorting all get back to the group through this pointer. The
  // node doesn't own it, so nodes must be gone before their group is erased from groupMap.
  node->data = static_cast<TObject*>(group);
  // A top-level group's box never changes anything.
  const bool topLevel = group->nadGrupa.IsNull() || parent == groupTree->Root();
  CGraphicListCellCheck* box = MakeCheckCell(*skin, topLevel, group->dostepny.AsInteger() != 0 ? 1 : 0);
  box->data = static_cast<TObject*>(group);
  // A group placed directly under the root counts as top-level even when its nadGrupa is set,
  // which happens after a loop was cut. Its box gets an empty click handler, and no OnChange leads
  // to the availability change.
  if (!topLevel) box->OnChange = [this](CGraphicListCellCheck* c) { GroupAvailabilityClicked(c); };
  else box->OnCheckClick = [](CGraphicListCellCheck*) {};
  // The box has to be the second cell: the availability cascade looks for it at index 1 when it
  // shows a new state on parents and children.
  node->AddCell(box);
  for (CGrupa* child : ChildGroups(group)) AddGroupNode(child, node, added);
  node->SetCellsAlignment(kCellMiddleLeft);
}

// Event 0 lists the words of the selected row's group, event 1 leaves the list empty with both
// group buttons off, and other events change nothing.
void TZarzadzanie::GroupSelectionChanged(CGraphicListView*, int, int event) {
  if (event != 0 && event != 1) return;
  HideHint();
  wordList->DeleteAllRows();
  auto* group = event == 0 && groupTree->selectedRow ? RecordOf<CGrupa>(groupTree->selectedRow->data) : nullptr;
  if (!group) {
    groupEditButton->SetEnabled(false);
    groupDeleteButton->SetEnabled(false);
    return;
  }
  // Both sets span the whole recursion: visited stops a group from being walked twice, and listed
  // keeps a word that belongs to several groups to a single row.
  std::set<int32_t> visited;
  std::set<const CSlowo*> listed;
  AddGroupWords(group, visited, listed);
  // The order of CompareWordRows, from one sort key per row.
  std::unordered_map<const void*, std::string> keys;
  // Rows are ordered by nazwa although their first cell shows napis. Each row must carry its word
  // in data, since the result of RecordOf is used here without a null check.
  for (const auto& row : wordList->rows)
    keys.emplace(row->data, platform::UserSortKeyIgnoreCase(RecordOf<CSlowo>(row->data)->nazwa.AsString()));
  wordList->SortRows(0, [&keys](CGraphicListRow* a, CGraphicListRow* b, int) { return keys[a->data] < keys[b->data]; });
  // A group without nadGrupa can be selected to list its words, but not edited or deleted.
  // SaveGroup, for its part, accepts no group without a parent.
  const bool below = !group->nadGrupa.IsNull();
  groupEditButton->SetEnabled(below);
  groupDeleteButton->SetEnabled(below);
}

void TZarzadzanie::AddGroupWords(CGrupa* group, std::set<int32_t>& visited, std::set<const CSlowo*>& listed) {
  if (!visited.insert(group->idGrupy.AsInteger()).second) return;
  for (CSlowo* word : group->slowa) {
    // The first group reached wins: a word in group 5 and in its child 8 gets its row while 5 is
    // walked and is skipped in 8.
    if (!listed.insert(word).second) continue;
    CGraphicListRow* row = wordList->AddRow();
    row->data = static_cast<TObject*>(word);
    row->AddTextCell(word->napis.AsString());
    CGraphicListCellCheck* box = MakeCheckCell(*skin, false, word->dostepny.AsInteger() != 0 ? 1 : 0);
    // ChangeWordAvailability finds the word through the box, not the row, and casts this pointer
    // from TObject*, so it has to be stored as one.
    box->data = static_cast<TObject*>(word);
    box->OnChange = [this](CGraphicListCellCheck* c) { WordAvailabilityClicked(c); };
    row->AddCell(box);
    row->AddTextCell(word->dataEdycji.AsString());
    row->AddTextCell(word->dataDodania.AsString());
    row->SetCellsAlignment(kCellMiddleLeft);
  }
  for (CGrupa* child : ChildGroups(group)) AddGroupWords(child, visited, listed);
}

// Event 0 with a selected row enables the two word buttons and event 1 disables them; other events
// leave them as they are.
void TZarzadzanie::WordSelectionChanged(CGraphicListView*, int, int event) {
  if (event != 0 && event != 1) return;
  const bool selected = event == 0 && wordList->selectedRow;
  wordEditButton->SetEnabled(selected);
  wordDeleteButton->SetEnabled(selected);
}

}  // namespace manager
