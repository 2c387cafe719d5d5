// A node of a tree view: a list row that also knows its parent, its
// children and whether they are shown. The view keeps the nodes' rows in
// pre-order, so a node's row always stands after its parent's and before
// its parent's next sibling; the node draws the indent, the guide lines and
// the expand box of the tree's first column.
#pragma once

#include <functional>
#include <vector>

#include "shared/ui/GraphicListRow.h"

class CGraphicTreeView;

class CGraphicTreeNode : public CGraphicListRow {
 public:
  using TComparator = std::function<bool(CGraphicTreeNode* a, CGraphicTreeNode* b, int order)>;

  // The root is the one node made with no parent.
  explicit CGraphicTreeNode(CGraphicTreeNode* parent);
  // Unlinks the node from its parent and its children from it, so a row
  // deleted by any path of the list view leaves no dangling link behind.
  ~CGraphicTreeNode() override;

  int CellAt(int x, int& left) const override;
  void DrawCells(CGraphicCanvas& canvas, const CListPaintContext& context) override;
  // A left press or release in the toggle area (the indent step right
  // before the cell) is the node's own: the release expands or collapses.
  bool MouseDown(int button, unsigned shift, int x, int y) override;
  bool MouseUp(int button, unsigned shift, int x, int y) override;

  // The new child's row goes after this node's last descendant, hidden
  // unless this node is expanded and shown. The cell becomes the child's
  // only cell, aligned left and middle; null adds no cell.
  CGraphicTreeNode* AddChild(CGraphicListCell* cell);
  // Shows or hides the children, and below each expanded child its own.
  void SetChildrenVisible(bool shown);
  // Where the node's cell starts inside the first column.
  int GetIndentWidth() const;
  int IndexOfChild(const CGraphicTreeNode* node) const;
  // Deletes the rows of every descendant; the node's own row stays. False
  // when a closure deleted the view (and this node with it) on the way.
  bool DeleteSubtree();
  // Deletes a child (given, or at index) with its whole subtree.
  void RemoveChild(int index, CGraphicTreeNode* node);
  // Every child list below and including this one, deepest lists first.
  void SortChildren(int order, const TComparator& comparator);
  // The descendants in pre-order.
  void AppendSubtreeRows(std::vector<CGraphicTreeNode*>& list) const;
  bool IsLastChild() const { return parent && !parent->children.empty() && parent->children.back() == this; }
  CGraphicTreeView* TreeView() const;

  CGraphicTreeNode* parent = nullptr;
  int level = -1;
  bool expanded = false;
  // In display order; the view owns the rows.
  std::vector<CGraphicTreeNode*> children;

 private:
  bool InToggleArea(int x) const;
  CGraphicTreeNode* LastDescendant();
  // The connector, the ancestors' guides and the expand box.
  void DrawGuides(CGraphicCanvas& canvas, const CListPaintContext& context);
};
