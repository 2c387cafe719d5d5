// A list view whose rows are the nodes of a tree under an invisible root:
// the word-group and template trees of the screens. Rows of collapsed
// branches are hidden; the first column is indented by level and carries
// guide lines and expand boxes.
#pragma once

#include <memory>

#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeNode.h"

class CGraphicTreeView : public CGraphicListView {
 public:
  explicit CGraphicTreeView(CGraphicComponent* parent);
  ~CGraphicTreeView() override;

  // The node (given, or the row at index) goes with its whole subtree;
  // a node of another view, or none, changes nothing.
  void DeleteRow(int index, CGraphicListRow* row) override;
  // Every node row, then the root's children list.
  void DeleteAllNodes();
  // Sorts every child list with the comparator (a before b) and lays the
  // rows out again in pre-order; the selected node stays selected, nothing
  // is shown or hidden.
  void SortNodes(int order, const CGraphicTreeNode::TComparator& comparator);
  CGraphicTreeNode* Root() const { return root.get(); }

  // Never a row of the list, never drawn; build the tree with its AddChild.
  std::unique_ptr<CGraphicTreeNode> root;
  TColor lineColor = 0x808080;
  int indent = 18;
};
