// The tree view: its root, deleting nodes with their branches, and sorting
// that keeps the rows in pre-order.
#include "shared/ui/GraphicTreeView.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

CGraphicTreeView::CGraphicTreeView(CGraphicComponent* parent) : CGraphicListView(parent) {
  root = std::make_unique<CGraphicTreeNode>(nullptr);
  root->view = this;
  root->expanded = true;
  rowPadding = 2;
  // Also when the style is the one already bound: the padding has changed.
  rowFont.SetStyle(L"def.treeview");
  UpdateDefaultRowHeight();
  SetRowSpacing(0);
}

CGraphicTreeView::~CGraphicTreeView() {
  // The root was never one of the list's rows: its deletion is no row
  // deletion to report.
  root->view = nullptr;
  root.reset();
}

void CGraphicTreeView::DeleteRow(int index, CGraphicListRow* row) {
  if (!row) row = GetRow(index);
  if (!row || row->view != this) return;
  auto* node = dynamic_cast<CGraphicTreeNode*>(row);
  if (!node) {
    // A plain row added outside the tree goes as in any list.
    CGraphicListView::DeleteRow(-1, row);
    return;
  }
  if (node == root.get()) return;
  if (node->parent) {
    node->parent->RemoveChild(-1, node);
  } else {
    // Left without a parent when a plain list deletion took its parent.
    if (node->DeleteSubtree()) CGraphicListView::DeleteRow(-1, node);
  }
}

void CGraphicTreeView::DeleteAllNodes() {
  DeleteAllRows();
  root->children.clear();
}

void CGraphicTreeView::SortNodes(int order, const CGraphicTreeNode::TComparator& comparator) {
  CGraphicListRow* remembered = selectedRow;
  root->SortChildren(order, comparator);
  std::vector<CGraphicTreeNode*> preorder;
  root->AppendSubtreeRows(preorder);
  std::unordered_map<const CGraphicListRow*, int> place;
  place.reserve(preorder.size());
  for (size_t i = 0; i < preorder.size(); ++i) place.emplace(preorder[i], static_cast<int>(i));
  // A plain row added outside the tree keeps its relative place at the end
  // rather than being dropped from the list.
  auto placeOf = [&](const std::unique_ptr<CGraphicListRow>& row) {
    const auto it = place.find(row.get());
    return it == place.end() ? INT_MAX : it->second;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return placeOf(a) < placeOf(b); });
  if (remembered) selectedIndex = IndexOfRow(remembered);
  Invalidate();
}
