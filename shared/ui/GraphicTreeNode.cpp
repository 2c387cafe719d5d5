// Tree nodes: their place in the view's rows, showing and hiding branches,
// the toggle area, the indented first cell with its guides, and sorting.
#include "shared/ui/GraphicTreeNode.h"

#include <algorithm>

#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicTreeView.h"
#include "shared/ui/Reentrancy.h"

CGraphicTreeNode::CGraphicTreeNode(CGraphicTreeNode* parent_) : parent(parent_) {
  if (parent_) level = parent_->level + 1;
}

CGraphicTreeNode::~CGraphicTreeNode() {
  for (CGraphicTreeNode* child : children) child->parent = nullptr;
  if (parent) std::erase(parent->children, this);
}

CGraphicTreeView* CGraphicTreeNode::TreeView() const { return static_cast<CGraphicTreeView*>(view); }

int CGraphicTreeNode::GetIndentWidth() const { return view ? (level + 1) * TreeView()->indent : 0; }

int CGraphicTreeNode::IndexOfChild(const CGraphicTreeNode* node) const {
  const auto it = std::find(children.begin(), children.end(), node);
  return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

CGraphicTreeNode* CGraphicTreeNode::LastDescendant() {
  CGraphicTreeNode* node = this;
  while (!node->children.empty()) node = node->children.back();
  return node;
}

CGraphicTreeNode* CGraphicTreeNode::AddChild(CGraphicListCell* cell) {
  auto* node = new CGraphicTreeNode(this);
  CGraphicListView* list = view;
  if (list) {
    if (!parent)
      list->AppendRow(node);
    else
      list->InsertRow(node, -1, LastDescendant(), false);
    // The root counts as shown.
    list->SetRowVisible(node, expanded && (!parent || shown));
  }
  if (cell) {
    node->AddCell(cell);
    cell->SetAlignment(kAlignLeft | kAlignMiddle);
  }
  children.push_back(node);
  return node;
}

void CGraphicTreeNode::SetChildrenVisible(bool visible) {
  for (CGraphicTreeNode* child : children) {
    if (view)
      view->SetRowVisible(child, visible);
    else
      child->shown = visible;
    child->SetChildrenVisible(visible && child->expanded);
  }
}

// The list view's own deletion, so that no row goes through the tree view's
// replacement again. Deletions fire the view's row and selection events.
// A closure may delete the whole view, and with it this node: then nothing
// more is touched.
bool CGraphicTreeNode::DeleteSubtree() {
  CGraphicListView* list = view;
  if (!list) return true;
  // Each deleted child unlinks itself from this list: walk a copy.
  const std::vector<CGraphicTreeNode*> doomed = children;
  for (CGraphicTreeNode* child : doomed) {
    if (!child->children.empty() && !child->DeleteSubtree()) return false;
    if (!GuardedCall(list, [&] { list->CGraphicListView::DeleteRow(-1, child); })) return false;
  }
  children.clear();
  return true;
}

void CGraphicTreeNode::RemoveChild(int index, CGraphicTreeNode* node) {
  if (children.empty() || !view) return;
  if (node) index = IndexOfChild(node);
  if (index < 0 || index >= static_cast<int>(children.size())) return;
  CGraphicTreeNode* child = children[static_cast<size_t>(index)];
  CGraphicListView* list = view;
  if (!child->DeleteSubtree()) return;
  std::erase(children, child);
  list->CGraphicListView::DeleteRow(-1, child);
}

void CGraphicTreeNode::SortChildren(int order, const TComparator& comparator) {
  for (CGraphicTreeNode* child : children)
    if (!child->children.empty()) child->SortChildren(order, comparator);
  // Stability is not needed here, but a merge sort stays inside the list
  // even when a screen's comparator is not a strict ordering.
  if (children.size() >= 2)
    std::stable_sort(children.begin(), children.end(),
                     [&](CGraphicTreeNode* a, CGraphicTreeNode* b) { return comparator(a, b, order); });
}

void CGraphicTreeNode::AppendSubtreeRows(std::vector<CGraphicTreeNode*>& list) const {
  for (CGraphicTreeNode* child : children) {
    list.push_back(child);
    child->AppendSubtreeRows(list);
  }
}

// --- Mouse.

bool CGraphicTreeNode::InToggleArea(int x) const {
  if (!view) return false;
  const int step = TreeView()->indent;
  return x >= level * step && x < (level + 1) * step;
}

bool CGraphicTreeNode::MouseDown(int button, unsigned shift, int x, int y) {
  // Taken here so that neither the cell nor the selection sees it.
  if (button == 0 && InToggleArea(x)) return true;
  return CGraphicListRow::MouseDown(button, shift, x, y);
}

bool CGraphicTreeNode::MouseUp(int button, unsigned shift, int x, int y) {
  if (button == 0 && InToggleArea(x)) {
    // A press that began on the cell ends here without reaching it: it must
    // not stay the pressed cell for the next press.
    view->pressedCell = -1;
    if (!children.empty()) {
      expanded = !expanded;
      SetChildrenVisible(expanded);
    }
    return true;
  }
  return CGraphicListRow::MouseUp(button, shift, x, y);
}

int CGraphicTreeNode::CellAt(int x, int& left) const {
  if (!view || view->columns.empty()) return -1;
  if (x >= view->GetColumnWidth(0)) return CGraphicListRow::CellAt(x, left);
  const int indentWidth = GetIndentWidth();
  if (x < indentWidth || CellCount() == 0) return -1;
  left = indentWidth;
  return 0;
}

// --- Drawing.

void CGraphicTreeNode::DrawCells(CGraphicCanvas& canvas, const CListPaintContext& context) {
  if (!view || !context.columns || context.lastColumn < 0 || context.firstColumn != 0) {
    CGraphicListRow::DrawCells(canvas, context);
    return;
  }
  const int x = context.firstColumnLeft;
  const int y = context.top;
  const int w0 = (*context.columns)[0]->width;
  const int indentWidth = GetIndentWidth();
  if (w0 - indentWidth > 0 && CellCount() > 0) Cell(0)->Draw(canvas, TRect{x + indentWidth, y, std::min(x + w0, ShownRight()), y + height});
  DrawGuides(canvas, context);
  // The other columns as any row draws them.
  CListPaintContext rest = context;
  rest.firstColumn = 1;
  rest.firstColumnLeft = x + w0 + context.columnSpacing;
  CGraphicListRow::DrawCells(canvas, rest);
}

// Lines run on through the row gap so that consecutive rows' guides join.
void CGraphicTreeNode::DrawGuides(CGraphicCanvas& canvas, const CListPaintContext& context) {
  const CGraphicTreeView* tree = TreeView();
  const int step = tree->indent;
  const int y = context.top;
  canvas.SetPen(tree->lineColor, 1);
  const int l = context.xOrigin + level * step + step / 2;
  const int m = y + height / 2;
  const int b = y + height + tree->rowSpacing;
  const int arm = l + (step + 1) / 2;
  // A last child's line ends at its arm.
  canvas.Line(l, y, l, IsLastChild() ? m : b);
  canvas.Line(l, m, arm, m);
  int x = l;
  for (const CGraphicTreeNode* a = parent; a && a->parent; a = a->parent) {
    x -= step;
    if (!a->IsLastChild()) canvas.Line(x, y, x, b);
  }
  if (children.empty()) return;
  canvas.SetBrushColor(tree->rowsColor);
  canvas.Rectangle(TRect{l - 4, m - 4, l + 5, m + 5});
  canvas.Line(l - 2, m, l + 3, m);
  if (!expanded) canvas.Line(l, m - 2, l, m + 3);
}
