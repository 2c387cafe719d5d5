// The resources tab's two trees: the group tree nested by parent group and
// the template tree (with the templates panel's list), their check cells,
// "Zaznacz" and "Odznacz", and the two collapsible sections.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "app/setup/ResourcesTab.h"
#include "platform/Collation.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"

namespace setup {

namespace {

template <class Record>
Record* RecordOf(const void* data) {
  return dynamic_cast<Record*>(static_cast<TObject*>(const_cast<void*>(data)));
}

// A sort key per row, made once for a sort.
template <class Row, class Text>
std::unordered_map<const Row*, std::string> SortKeys(const std::vector<Row*>& rows, Text text) {
  std::unordered_map<const Row*, std::string> keys;
  keys.reserve(rows.size());
  for (const Row* row : rows) keys.emplace(row, platform::UserSortKeyIgnoreCase(text(row)));
  return keys;
}

// Negative ids before the others whichever side they stand on; within
// each side by the keys of the names.
bool GroupBefore(const CGrupaExtended* a, const CGrupaExtended* b, const std::string& keyA,
                 const std::string& keyB) {
  const bool negativeA = !a->idGrupy.IsNull() && a->idGrupy.AsInteger() < 0;
  const bool negativeB = !b->idGrupy.IsNull() && b->idGrupy.AsInteger() < 0;
  if (negativeA != negativeB) return negativeA;
  return keyA < keyB;
}

}  // namespace

bool ResourcesTab::CompareGroupNodes(const CGrupaExtended* a, const CGrupaExtended* b) {
  return GroupBefore(a, b, platform::UserSortKeyIgnoreCase(a->nazwaWyswietlana.AsString()),
                     platform::UserSortKeyIgnoreCase(b->nazwaWyswietlana.AsString()));
}

CGraphicListCellCheck* ResourcesTab::MakeCheckCell(const UnicodeString& text, TObject* object, uint8_t state) {
  auto* cell = new CGraphicListCellCheck;
  cell->text = text;
  cell->data = object;
  cell->state = state;
  cell->flags = CGraphicListCellCheck::fPictures | CGraphicListCellCheck::fBoxOnly;
  cell->SetCheckBitmaps(s_.skin->checkCells.get());
  return cell;
}

void ResourcesTab::FillGroupTree() {
  groupTree_->DeleteAllNodes();
  if (!s_.groups) return;
  TChildGroups children;
  std::vector<CGrupaExtended*> all;
  for (auto& [id, group] : *s_.groups) {
    all.push_back(group.get());
    if (group->nadGrupa.IsNull()) continue;
    children[group->nadGrupa.AsInteger()].push_back(group.get());
  }
  // A group is reached only from a top-level group down its parent chain,
  // so a group on a parent cycle, its own parent or an orphan is never
  // added, and the walk always ends.
  for (CGrupaExtended* group : all)
    if (group->nadGrupa.IsNull()) AddGroupNode(group, groupTree_->Root(), children);
  const auto keys = SortKeys(all, [](const CGrupaExtended* g) { return g->nazwaWyswietlana.AsString(); });
  groupTree_->SortNodes(0, [&keys](CGraphicTreeNode* a, CGraphicTreeNode* b, int) {
    const auto* ga = RecordOf<CGrupaExtended>(a->data);
    const auto* gb = RecordOf<CGrupaExtended>(b->data);
    if (!ga || !gb) return false;
    return GroupBefore(ga, gb, keys.at(ga), keys.at(gb));
  });
}

void ResourcesTab::AddGroupNode(CGrupaExtended* group, CGraphicTreeNode* parent, const TChildGroups& children) {
  CGraphicListCellCheck* cell = MakeCheckCell(group->nazwaWyswietlana.AsString(), group, group->GetCheckState());
  cell->leftBorder = static_cast<uint8_t>(ScaleX(2));
  cell->OnCheckClick = [this](CGraphicListCellCheck* c) { OnGroupCheckClick(c); };
  CGraphicTreeNode* node = parent->AddChild(cell);
  node->data = static_cast<TObject*>(group);
  group->AddCell(cell);
  if (group->idGrupy.IsNull()) return;
  if (auto it = children.find(group->idGrupy.AsInteger()); it != children.end()) {
    for (CGrupaExtended* child : it->second) AddGroupNode(child, node, children);
  }
  node->SetCellsAlignment(kAlignMiddle | kAlignLeft);
}

void ResourcesTab::FillTemplateList() {
  templateTree_->DeleteAllNodes();
  templateList_->DeleteAllRows();
  if (!s_.templates) return;
  for (auto& [id, record] : *s_.templates) AddTemplateRows(record.get());
  SortTemplateViews();
}

void ResourcesTab::AddTemplateRows(CSzablonExtended* t) {
  CGraphicListCellCheck* cell = MakeCheckCell(t->nazwa.AsString(), t, 0);
  cell->OnCheckClick = [this](CGraphicListCellCheck* c) { OnTemplateCheckClick(c); };
  CGraphicTreeNode* node = templateTree_->Root()->AddChild(cell);
  node->data = static_cast<TObject*>(t);
  FitTemplateRow(node);
  t->cells.push_back(cell);
  CGraphicListRow* row = templateList_->AddRow();
  CGraphicListCell* text = row->AddTextCell(t->nazwa.AsString());
  text->data = static_cast<TObject*>(t);
  row->SetCellsAlignment(kAlignMiddle | kAlignLeft);
  row->data = static_cast<TObject*>(t);
  t->cells.push_back(text);
}

// A name too long for its cell's line gets a row of the lines (up to
// three) in which the cell wraps it, measured at the width the cell is
// drawn in; a longer name shows three lines ending in its ellipsis.
void ResourcesTab::FitTemplateRow(CGraphicTreeNode* node) {
  auto* cell = dynamic_cast<CGraphicListCellCheck*>(node->CellCount() > 0 ? node->Cell(0) : nullptr);
  if (!cell) return;
  CGraphicCanvas canvas(templateTree_);
  canvas.SetFont(templateTree_->rowFont);
  TCanvas& c = *canvas.GetCanvas();
  const int line = c.TextHeight(cell->text);
  const int wrapped = cell->WrappedTextHeight(c, templateTree_->GetColumnWidth(0) - node->GetIndentWidth());
  templateTree_->SetRowHeight(node, templateTree_->defaultRowHeight + std::clamp(wrapped, line, 3 * line) - line);
}

void ResourcesTab::OnGroupCheckClick(CGraphicListCellCheck* cell) {
  if (!cell->data) return;
  if (auto* group = RecordOf<CGrupaExtended>(cell->data)) {
    const uint8_t s = group->GetCheckState();
    uint8_t next = 0;
    if (s == 0) next = 1;
    else if (s == 1) next = !group->subgroups.empty() && !group->directWords.empty() ? 2 : 0;
    group->SetCheckState(next);
    if (cell->row && !cell->row->selected) groupTree_->SelectRow(cell->row, -1, {});
  }
  FillChosenWordsList();
  UncheckAllTemplates();
}

void ResourcesTab::OnGroupNodeSelected(int index, int kind) {
  if (kind != 0) return;
  const CGraphicListRow* row = groupTree_->GetRow(index);
  auto* group = row ? RecordOf<CGrupaExtended>(row->data) : nullptr;
  if (!group) return;
  templateTree_->SetSelectedIndex(-1);
  ClearChosenWords();
  AddGroupWordRows(group);
  FillChosenWordsList();
  SortChosenWords();
  if (wordList_->RowCount() > 0) wordList_->SetSelectedIndex(0);
}

void ResourcesTab::AddGroupWordRows(CGrupaExtended* group) {
  for (CSlowoExtended* word : group->allWords) AddWordRows(word);
}

void ResourcesTab::OnTemplateNodeSelected(int index, int kind) {
  if (kind == 0) {
    if (hintPanel_->Visible()) {
      hintPanel_->SetVisible(false);
      s_.page->Invalidate();
    }
    const CGraphicListRow* row = templateTree_->GetRow(index);
    if (auto* t = row ? RecordOf<CSzablonExtended>(row->data) : nullptr) {
      groupTree_->SetSelectedIndex(-1);
      ClearChosenWords();
      if (s_.database && !t->idSzablonu.IsNull()) {
        // An unreadable file raises to the error handler, the list empty.
        s_.database->ForEachTemplateWord(t->idSzablonu.AsInteger(), *s_.words, false,
                                         [this](CSlowoExtended* word) { AddWordRows(word); });
      }
    }
  }
  if (wordList_->RowCount() > 0) wordList_->SetSelectedIndex(0);
}

void ResourcesTab::UncheckAllTemplates() {
  if (!s_.templates) return;
  for (auto& [id, t] : *s_.templates) t->SetCheckState(0);
}

void ResourcesTab::CheckAllGroups() {
  if (s_.groups)
    for (auto& [id, group] : *s_.groups)
      if (group->nadGrupa.IsNull()) group->SetCheckState(1);
  FillChosenWordsList();
}

void ResourcesTab::UncheckAllGroups() {
  if (s_.groups)
    for (auto& [id, group] : *s_.groups)
      if (group->nadGrupa.IsNull()) group->SetCheckState(0);
  FillChosenWordsList();
}

void ResourcesTab::RefreshGroupChecks() {
  if (!s_.groups) return;
  for (auto& [id, group] : *s_.groups) group->RefreshCells();
}

void ResourcesTab::ToggleGroupsSection(CGraphicListCellCheck* cell) {
  cell->SetChecked(cell->state == 0 ? 1 : 0);
}

void ResourcesTab::ToggleTemplatesSection(CGraphicListCellCheck* cell) {
  cell->SetChecked(cell->state == 1 ? 0 : 1);
}

void ResourcesTab::LayoutSelectionTrees() {
  const Area& a = selectionArea_;
  const int height = a.bottom - a.top;
  const int h = groupTree_->headerRow ? groupTree_->headerRow->height : 0;
  const uint8_t g = GroupsHeaderCell()->state;
  const uint8_t t = TemplatesHeaderCell()->state;
  int groups = 0;
  if (g == 1 && t == 0) groups = height - h;
  else if (g == 0 && t == 1) groups = h;
  else if (g == 1 && t == 1) groups = height / 3 * 2;
  else if (g == 0 && t == 0) groups = h;
  else return;  // a stored state of 2 keeps the layout
  const int templates = g == 1 && t == 1 ? height - groups : (g == 1 ? h : (t == 1 ? height - h : h));
  const int width = a.right - a.left;
  groupTree_->SetBounds(a.left, a.top, width, groups);
  templateTree_->SetBounds(a.left, a.top + groups, width, templates);
}

}  // namespace setup
