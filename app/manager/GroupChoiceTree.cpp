// The group-choice trees: every group as a check cell (a plain cell for the
// excluded group and its subtree), filled by one operation for the group
// editor's parent tree and the word editor's group tree, with their two
// check rules: one parent, or any number of groups with their ancestors
// shown partly checked.
#include <algorithm>

#include "app/manager/ManagerLook.h"
#include "app/manager/Zarzadzanie.h"
#include "shared/model/Grupa.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicTreeView.h"

namespace manager {

namespace {


CGraphicListCellCheck* CheckCellOf(const CGraphicTreeNode* node) {
  // Null means that the node can't be checked: it is missing, has no cells, or shows a plain cell.
  // The callers skip such nodes or end their upward walk there.
  if (!node || node->CellCount() == 0) return nullptr;
  return dynamic_cast<CGraphicListCellCheck*>(node->Cell(0));
}

CGraphicTreeNode* NodeOf(const CGraphicListCellCheck* cell) {
  return cell ? dynamic_cast<CGraphicTreeNode*>(cell->row) : nullptr;
}

// The check cell of the node's parent: the cell's parent link.
CGraphicListCellCheck* ParentCell(const CGraphicListCellCheck* cell) {
  CGraphicTreeNode* node = NodeOf(cell);
  return node ? CheckCellOf(node->parent) : nullptr;
}

// Writes the state field directly instead of calling SetChecked, so marking other cells from
// inside a check rule doesn't start that rule again for each of them.
void SetState(CGraphicListCellCheck* cell, uint8_t state) {
  if (cell->state == state) return;
  cell->state = state;
  cell->InvalidateRow();
}

}  // namespace

void TZarzadzanie::FillGroupChoiceTree(CGraphicTreeView* tree, ChoiceRule rule, const std::vector<int32_t>& ids,
                                       int32_t excluded) {
  tree->DeleteAllNodes();
  LinkTree();
  std::vector<CGraphicListCellCheck*> collected;
  std::set<int32_t> added;
  for (CGrupa* group : ChildGroups(nullptr))
    AddGroupChoiceNode(tree, rule, group, excluded, collected, ids, tree->Root(), added);
  SortGroupNodes(tree);
  // Through the cells' own rule, so their ancestors show partly checked.
  for (CGraphicListCellCheck* cell : collected) cell->SetChecked(1);
}

void TZarzadzanie::AddGroupChoiceNode(CGraphicTreeView* tree, ChoiceRule rule, CGrupa* group, int32_t excluded,
                                      std::vector<CGraphicListCellCheck*>& collected,
                                      const std::vector<int32_t>& ids, CGraphicTreeNode* parent,
                                      std::set<int32_t>& added) {
  const int32_t id = group->idGrupy.AsInteger();
  if (!added.insert(id).second) return;
  // 0 stands for "no parent", so an excluded id of 0 would turn the groups without nadGrupa into
  // plain cells. Callers with nothing to exclude pass -1.
  const int32_t parentId = group->nadGrupa.IsNull() ? 0 : group->nadGrupa.AsInteger();
  CGraphicTreeNode* node = nullptr;
  int32_t below = excluded;
  // The exclusion moves down one level at a time by replacing the id passed on. With 5 excluded
  // and a chain 5, 8, 9: 5 matches by its own id, 8 by its parent 5 and passes on 8, and 9 then
  // matches by its parent 8. All three become plain cells.
  if (excluded == id || excluded == parentId) {
    auto* plain = new CGraphicListCell;
    plain->text = group->nazwaWyswietlana.AsString();
    node = parent->AddChild(plain);
    below = id;
  } else {
    CGraphicListCellCheck* cell = MakeCheckCell(*skin, false, 0);
    cell->text = group->nazwaWyswietlana.AsString();
    cell->data = static_cast<TObject*>(group);
    cell->OnChange = rule == ChoiceRule::kParent ? &ParentGroupChecked : &WordGroupChecked;
    node = parent->AddChild(cell);
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) collected.push_back(cell);
  }
  node->data = static_cast<TObject*>(group);
  for (CGrupa* child : ChildGroups(group)) AddGroupChoiceNode(tree, rule, child, below, collected, ids, node, added);
  node->SetCellsAlignment(kCellMiddleLeft);
}

void TZarzadzanie::ParentGroupChecked(CGraphicListCellCheck* cell) {
  CGraphicTreeNode* node = NodeOf(cell);
  if (!node) return;
  // The state is kept first because the loop below clears every check cell of the tree, the
  // clicked one included.
  const uint8_t state = cell->state;
  CGraphicTreeView* tree = node->TreeView();
  for (const auto& row : tree->rows)
    if (auto* c = CheckCellOf(dynamic_cast<CGraphicTreeNode*>(row.get()))) SetState(c, 0);
  if (state == 0) return;
  SetState(cell, state);
  // The ancestors get state 2, which SaveGroup doesn't take for a choice; only the clicked cell
  // holds 1.
  for (CGraphicListCellCheck* up = ParentCell(cell); up; up = ParentCell(up)) SetState(up, 2);
}

void TZarzadzanie::WordGroupChecked(CGraphicListCellCheck* cell) {
  if (cell->state == 1) {
    // The climb can stop at the first marked ancestor, because those above it were marked when it
    // was. In a chain 3, 5, 8 checking 8 sets 5 and 3 to 2; checking another child of 5 then
    // changes nothing above it.
    for (CGraphicListCellCheck* up = ParentCell(cell); up && up->state == 0; up = ParentCell(up)) SetState(up, 2);
    return;
  }
  if (cell->state != 0) return;
  // Unchecking a group also unchecks everything below it, so no checked group is left under an
  // ancestor that shows 0.
  UncheckSubtree(NodeOf(cell));
  // An ancestor in state 2 falls back to 0 once none of its children is marked. The climb ends at
  // the first one that still has a marked child, or at one checked itself (state 1), which keeps
  // its own check.
  for (CGraphicListCellCheck* up = ParentCell(cell); up && up->state == 2; up = ParentCell(up)) {
    bool otherChecked = false;
    for (CGraphicTreeNode* child : NodeOf(up)->children) {
      CGraphicListCellCheck* c = CheckCellOf(child);
      if (c && c->state != 0) otherChecked = true;
    }
    if (otherChecked) break;
    SetState(up, 0);
  }
}

// Clears the descendants but not the node itself, and goes on below plain cells too.
void TZarzadzanie::UncheckSubtree(CGraphicTreeNode* node) {
  if (!node) return;
  for (CGraphicTreeNode* child : node->children) {
    if (CGraphicListCellCheck* c = CheckCellOf(child)) SetState(c, 0);
    UncheckSubtree(child);
  }
}

}  // namespace manager
