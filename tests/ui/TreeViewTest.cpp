// The tree view: where nodes' rows go, expanding and collapsing, the
// indented first cell, guide lines and boxes, sorting, deleting branches
// with the selection they carry, and the pre-order invariant under random
// edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/ui/ListFixture.h"

namespace {

using rivo::test::ControlsTest;
using rivo::test::kTestFontHeight;

// Builds small trees in a CGraphicTreeView on a headless form and checks the flat row list, the
// node links, the painted pixels and the selection after each operation. The fixture's Add appends
// nodes, Toggle clicks a node directly, and Rows flattens the list into one string, so a whole
// tree state is checked in one comparison. Tests that read pixels or route the pointer through the
// window call Show first; the others work on the unpainted view. The last test applies the same
// random edits to the view and to TreeModel, a plain tree of ids, and compares the two after each
// step.
constexpr TColor kLine = 0x0000FF;

// The view is a raw pointer made anew for each test with form as its parent, and the fixture never
// deletes it. A test that deletes it must replace or null the pointer.
class TreeView : public ControlsTest {
 protected:
  void SetUp() override {
    rivo::test::RegisterListStyles();
    CFontsContainer& fonts = GetFontsContainer();
    // SetUp runs once per test while the container comes from a global accessor, so the style may
    // already be there from an earlier test.
    if (!fonts.FindStyle(L"def.treeview"))
      fonts.AddStyle(L"def.treeview", platform::kFixedTestFace, kTestFontHeight, clBlack, {});
    // The base SetUp has to come first: the view is constructed on form.
    ControlsTest::SetUp();
    view = new CGraphicTreeView(form.get());
    view->SetBounds(0, 0, 200, 150);
    view->AddColumn(150, L"");
    // A colour of its own for lines and boxes lets the pixel tests recognise them by one
    // comparison.
    view->lineColor = kLine;
  }
  // The new cell is passed on as a raw pointer and not freed here. The returned node can be the
  // parent of the next call, which is how the tests nest levels.
  CGraphicTreeNode* Add(CGraphicTreeNode* parent, const std::wstring& text) {
    auto* cell = new CGraphicListCell;
    cell->text = text;
    return parent->AddChild(cell);
  }
  // The texts of the rows in list order, hidden ones in brackets.
  std::wstring Rows() const {
    std::wstring out;
    for (const auto& row : view->rows) {
      if (!out.empty()) out += L" ";
      // A row without cells reads as "?", so it shows up in the comparison instead of being
      // dereferenced.
      const std::wstring text = row->CellCount() ? row->Cell(0)->text : L"?";
      out += row->shown ? text : L"(" + text + L")";
    }
    return out;
  }
  // A left click in the node's toggle area, straight to the row as the
  // view routes it.
  void Toggle(CGraphicTreeNode* node) {
    // One pixel into the area: level 0 gives x 1, level 1 gives 1 × 18 + 1 = 19. No window is
    // involved, so this works before Show, and both halves of the click must be claimed by the
    // node.
    const int x = node->level * view->indent + 1;
    EXPECT_TRUE(node->MouseDown(0, 0, x, 2));
    EXPECT_TRUE(node->MouseUp(0, 0, x, 2));
  }
  // The font height plus the row padding of 2 above and below the text.
  int RowHeight() const { return kTestFontHeight + 4; }
  // A pixel of the rows area, in rows-area coordinates.
  TColor At(int x, int y) { return Buffer(view->rowsArea.Left + x, view->rowsArea.Top + y); }

  // Every OnSelect as "index,mode".
  void RecordSelect() {
    view->OnSelect = [this](CGraphicListView*, int index, int mode) {
      events.push_back(std::to_string(index) + "," + std::to_string(mode));
    };
  }

  CGraphicTreeView* view = nullptr;
  // One log for selection and deletion events together, so that a test can check their order
  // relative to each other.
  std::vector<std::string> events;
};

TEST_F(TreeView, DefaultsOfTheViewAndItsRoot) {
  EXPECT_EQ(view->rowPadding, 2);
  EXPECT_EQ(view->rowSpacing, 0);
  EXPECT_EQ(view->defaultRowHeight, RowHeight());
  EXPECT_EQ(view->indent, 18);
  // Level −1 lets a child's level be its parent's plus one everywhere, with top-level nodes at 0.
  // The root has no row of its own, hence the row count of 0.
  EXPECT_EQ(view->root->level, -1);
  EXPECT_TRUE(view->root->expanded);
  EXPECT_EQ(view->RowCount(), 0);
  CGraphicTreeNode* a = Add(view->root.get(), L"a");
  CGraphicTreeNode* a1 = Add(a, L"a1");
  EXPECT_EQ(a->level, 0);
  EXPECT_EQ(a1->level, 1);
  EXPECT_EQ(a->GetIndentWidth(), 18);
  // The width is (level + 1) × indent: 1 × 18 for a, 2 × 18 for a1.
  EXPECT_EQ(a1->GetIndentWidth(), 36);
  EXPECT_EQ(a1->Cell(0)->alignment, 0x12u);
  EXPECT_FALSE(a->expanded);
}

TEST_F(TreeView, ChildRowsGoAfterTheParentsLastDescendantAndFollowItsState) {
  CGraphicTreeNode* root = view->root.get();
  CGraphicTreeNode* a = Add(root, L"a");
  Add(root, L"b");
  CGraphicTreeNode* a1 = Add(a, L"a1");
  EXPECT_EQ(Rows(), L"a (a1) b");  // under a collapsed node: hidden
  Add(a1, L"a11");
  Toggle(a);
  // Expanding a shows its direct child only; a11 stays hidden because a1 is still collapsed.
  EXPECT_EQ(Rows(), L"a a1 (a11) b");
  // Under an expanded, shown node: after the last row of its subtree.
  Add(a, L"a2");
  EXPECT_EQ(Rows(), L"a a1 (a11) a2 b");
  // Hidden rows add no height: a, a1, a2 and b count, a11 does not.
  EXPECT_EQ(view->contentHeight, 4 * RowHeight());
  // Under an expanded node that is itself hidden: hidden.
  Toggle(a1);
  Toggle(a);
  Add(a1, L"a12");
  EXPECT_EQ(Rows(), L"a (a1) (a11) (a12) (a2) b");
  EXPECT_EQ(view->contentHeight, 2 * RowHeight());
}

TEST_F(TreeView, CollapseHidesTheBranchAndExpandRestoresExpandedChildren) {
  CGraphicTreeNode* a = Add(view->root.get(), L"a");
  CGraphicTreeNode* a1 = Add(a, L"a1");
  CGraphicTreeNode* a2 = Add(a, L"a2");
  Add(a1, L"a11");
  Add(a2, L"a21");
  Toggle(a);
  Toggle(a1);
  EXPECT_EQ(Rows(), L"a a1 a11 a2 (a21)");
  Toggle(a);
  EXPECT_EQ(Rows(), L"a (a1) (a11) (a2) (a21)");
  // Collapsing a hides its descendants without touching their own flags. That is why the next
  // toggle brings a11 back at once, while a21 stays hidden under a2, which was never expanded.
  EXPECT_TRUE(a1->expanded);
  Toggle(a);
  EXPECT_EQ(Rows(), L"a a1 a11 a2 (a21)");
  // A node without children has a toggle area too, but nothing to show.
  CGraphicTreeNode* leaf = Add(view->root.get(), L"leaf");
  Toggle(leaf);
  // The leaf claimed both halves of the click, as Toggle checks, yet its state must not change.
  EXPECT_FALSE(leaf->expanded);
}

TEST_F(TreeView, ToggleAreaAndCellHitTest) {
  view->AddColumn(40, L"");
  CGraphicTreeNode* a = Add(view->root.get(), L"a");
  CGraphicTreeNode* a1 = Add(a, L"a1");
  a1->AddCell(new CGraphicListCell);
  struct Case {
    int x, cell, left;
  };
  // Level 1: toggle area [18, 36), the cell from 36 to the column's end
  // at 150, the second column from 151.
  const Case cases[] = {{0, -1, -1}, {20, -1, -1}, {35, -1, -1}, {36, 0, 36}, {149, 0, 36}, {150, -1, -1}, {151, 1, 151}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Compared only when a cell is hit; what a miss leaves in it is not checked. Pixel 150 is the
    // gap between the columns and belongs to neither cell.
    int left = -1;
    EXPECT_EQ(a1->CellAt(c.x, left), c.cell);
    if (c.cell >= 0) {
      EXPECT_EQ(left, c.left);
    }
  }
  // Only the left button in [level × indent, (level + 1) × indent) is the
  // node's own; other presses go to the row.
  EXPECT_TRUE(a1->MouseDown(0, 0, 18, 2));
  EXPECT_TRUE(a1->MouseDown(0, 0, 35, 2));
  EXPECT_FALSE(a1->MouseDown(0, 0, 17, 2));
  EXPECT_FALSE(a1->MouseDown(1, 0, 20, 2));
  // For a at level 0 the area is [0, 18), so 18 is the first pixel outside it, although the same x
  // opened the area of a1 above.
  EXPECT_FALSE(a->MouseUp(0, 0, 18, 2));
  EXPECT_FALSE(a->expanded);
}

TEST_F(TreeView, GuideLinesElbowsAndBoxes) {
  CGraphicTreeNode* root = view->root.get();
  CGraphicTreeNode* a = Add(root, L"");
  Add(a, L"");
  Add(a, L"");
  Add(root, L"");
  Toggle(a);
  // At reads the form's back buffer, so the tree must be painted before any pixel is compared.
  Show();
  // Rows of 20: a at 0, a1 at 20, a2 at 40, b at 60. Level 0 guides at
  // x 9, level 1 at x 27; arms reach (indent + 1) / 2 to the right.
  struct Case {
    const char* what;
    int x, y;
    bool line;
  };
  // An arm at level 1 is (18 + 1) / 2 = 9 pixels long and covers x 27 … 35, so 36 is free. Row
  // middles lie 10 below the top: 40 + 10 = 50 for a2 and 60 + 10 = 70 for b. A last child's line
  // stops at that middle, while the line of a node with a later sibling runs through to the row's
  // end.
  const Case cases[] = {
      {"a's connector above its box", 9, 1, true},
      {"a's line through the row end", 9, 19, true},
      {"a's box frame", 5, 10, true},
      {"a's minus sign", 11, 10, true},
      {"no plus stroke while expanded", 9, 8, false},
      {"a1's line through its row", 27, 39, true},
      {"a1's arm", 35, 30, true},
      {"a1's arm ends", 36, 30, false},
      {"a's guide beside a1", 9, 25, true},
      {"a's guide beside a2", 9, 59, true},
      {"a2, last child: elbow to its middle", 27, 50, true},
      {"a2's elbow stops there", 27, 51, false},
      {"b, last top-level node: elbow", 9, 70, true},
      {"below b's middle", 9, 71, false},
      {"a leaf has no box", 5, 70, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Compared in both directions, so a line painted where none belongs fails as well.
    EXPECT_EQ(At(c.x, c.y) == kLine, c.line);
  }
  Toggle(a);
  // The toggle changes the tree at once, but the buffer is repainted only when messages are
  // processed.
  Run();
  // The same pixel was free in the table above, while a was expanded.
  EXPECT_EQ(At(9, 8), kLine);  // the plus
  EXPECT_EQ(At(9, 31), clWhite);  // b moved up to 20: its elbow ends at 30
}

// The indent moves only the first cell: at every level the other cells
// stand in their columns, one column spacing apart.
TEST_F(TreeView, FurtherColumnsStandInTheirColumnsAtEveryLevel) {
  view->AddColumn(20, L"");
  view->AddColumn(10, L"");
  CGraphicTreeNode* a = Add(view->root.get(), L"");
  CGraphicTreeNode* a1 = Add(a, L"");
  struct Case {
    CGraphicTreeNode* node;
    TColor second, third;
    int top;
  };
  // Each cell has a colour of its own, so its painted rectangle can be searched for by colour. The
  // row tops follow from a being expanded before painting.
  const Case cases[] = {{a, clFuchsia, clLime, 0}, {a1, clBlue, clYellow, RowHeight()}};
  for (const Case& c : cases) {
    for (TColor colour : {c.second, c.third}) {
      auto* cell = new CGraphicListCell;
      cell->backgroundColor = colour;
      c.node->AddCell(cell);
    }
  }
  Toggle(a);
  Show();
  const TRect area = view->rowsArea;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    const int top = area.Top + c.top, bottom = top + RowHeight();
    // The first column takes 0 … 149 and the gap 150, so the second starts at 151 and ends before
    // 171. One more gap puts the third at 172 … 181. The node's level does not enter the sum.
    EXPECT_EQ(Find(c.second, area), (TRect{area.Left + 151, top, area.Left + 171, bottom}));
    EXPECT_EQ(Find(c.third, area), (TRect{area.Left + 172, top, area.Left + 182, bottom}));
  }
}

TEST_F(TreeView, NoGuidesWhileTheFirstColumnIsScrolledOut) {
  // Two columns of 150 are wider than the view's 200, which leaves something to scroll.
  view->AddColumn(150, L"");
  CGraphicTreeNode* a = Add(view->root.get(), L"");
  Add(a, L"");
  Toggle(a);
  Show();
  const TRect area = view->rowsArea;
  // Shows that guides are painted at all; without this the final check would also pass on a view
  // that never draws any.
  EXPECT_FALSE(Find(kLine, area).Width() == 0);
  // More than the first column's 150 and the gap of 1, so nothing of that column is left in sight.
  // The field is set directly, so the repaint is requested by hand.
  view->horizontalOffset = 160;
  view->Invalidate();
  Run();
  EXPECT_EQ(Find(kLine, area).Width(), 0);
}

TEST_F(TreeView, SortOrdersEveryChildListAndKeepsPreOrder) {
  CGraphicTreeNode* root = view->root.get();
  CGraphicTreeNode* c = Add(root, L"c");
  CGraphicTreeNode* a = Add(root, L"a");
  Add(c, L"c2");
  Add(c, L"c1");
  Add(a, L"a2");
  CGraphicTreeNode* a1 = Add(a, L"a1");
  Add(a1, L"a1b");
  Add(a1, L"a1a");
  Toggle(c);
  // Taken with c open and a closed: four shown rows, c, c2, c1 and a.
  const int height = view->contentHeight;
  int calls = 0;
  int orderSeen = 0;
  // The number is passed through to the comparator untouched, and the comparator alone decides
  // what it means; any value would do here.
  view->SortNodes(7, [&](CGraphicTreeNode* x, CGraphicTreeNode* y, int order) {
    ++calls;
    orderSeen = order;
    return x->Cell(0)->text < y->Cell(0)->text;
  });
  EXPECT_GT(calls, 0);
  EXPECT_EQ(orderSeen, 7);
  // Whole branches move with their node, a hidden branch is sorted too, and c is still expanded
  // afterwards.
  EXPECT_EQ(Rows(), L"a (a1) (a1a) (a1b) (a2) c c1 c2");
  EXPECT_EQ(view->contentHeight, height);
}

TEST_F(TreeView, ToggleAreaClicksExpandWithoutSelecting) {
  CGraphicTreeNode* a = Add(view->root.get(), L"a");
  Add(a, L"a1");
  CGraphicTreeNode* leaf = Add(view->root.get(), L"leaf");
  Show();
  // Row a spans form y 1 … 20, its toggle area form x 1 … 18.
  Press(5, 10);
  Release(5, 10);
  EXPECT_TRUE(a->expanded);
  EXPECT_EQ(Rows(), L"a a1 leaf");
  EXPECT_EQ(view->selectedIndex, -1);
  // With a open, leaf is the third row: 1 + 2 × 20 + 5 = 46, five pixels below its top edge.
  const int leafY = 1 + 2 * RowHeight() + 5;
  Press(5, leafY);
  Release(5, leafY);
  EXPECT_FALSE(leaf->expanded);
  EXPECT_EQ(view->selectedIndex, -1);
  // Beside the toggle area the press selects as in any list.
  Press(60, leafY);
  Release(60, leafY);
  EXPECT_EQ(view->selectedRow, leaf);
  Press(5, 10);
  Release(5, 10);
  EXPECT_EQ(Rows(), L"a (a1) leaf");
  EXPECT_EQ(view->selectedRow, leaf);
  // The index counts hidden rows too: a is 0, the hidden a1 is 1, leaf is 2. Collapsing a
  // therefore leaves it unchanged.
  EXPECT_EQ(view->selectedIndex, 2);
  // A press on the cell released over the toggle area toggles, and the cell
  // does not stay pressed for the next press.
  Press(60, 10);
  Move(5, 10);
  Release(5, 10);
  EXPECT_TRUE(a->expanded);
  EXPECT_EQ(view->pressedCell, -1);
}

TEST_F(TreeView, DeletingANodeTakesItsBranchAndTheSelectionAndHoverInIt) {
  CGraphicTreeNode* root = view->root.get();
  CGraphicTreeNode* a = Add(root, L"a");
  CGraphicTreeNode* a1 = Add(a, L"a1");
  CGraphicTreeNode* a11 = Add(a1, L"a11");
  Add(a, L"a2");
  CGraphicTreeNode* b = Add(root, L"b");
  Toggle(a);
  Toggle(a1);
  Show();
  RecordSelect();
  // Reads the row's cell, so this also requires that cells are still there when the deletion is
  // reported.
  view->OnRowDeleted = [&](CGraphicListRow* row) { events.push_back(platform::WideToUtf8(row->Cell(0)->text)); };
  view->SetSelectedIndex(view->IndexOfRow(a11));
  Move(60, 1 + 2 * RowHeight() + 5);  // over a11
  ASSERT_EQ(view->hoveredRow, a11);
  // Drops the event of selecting a11; what follows comes from the deletion alone.
  events.clear();
  // An index of −1 means that the node pointer names the row; with a null pointer the index does.
  view->DeleteRow(-1, a);
  // The selection is given up first, reported with index −1 and mode 1, before any row goes. Then
  // each child is reported before its parent.
  EXPECT_EQ(events, (std::vector<std::string>{"-1,1", "a11", "a1", "a2", "a"}));
  EXPECT_EQ(Rows(), L"b");
  EXPECT_EQ(view->selectedIndex, -1);
  EXPECT_EQ(view->selectedRow, nullptr);
  EXPECT_EQ(view->selectedCount, 0);
  EXPECT_EQ(view->hoveredRow, nullptr);
  EXPECT_EQ(root->children, (std::vector<CGraphicTreeNode*>{b}));
  EXPECT_EQ(view->contentHeight, RowHeight());
  // The next move enters the row that is now under the pointer.
  Move(60, 5);
  EXPECT_EQ(view->hoveredRow, b);

  // Nothing for the root, an index out of range or another view's node.
  CGraphicTreeView other(nullptr);
  // A null cell still makes a node with a row, as the final count of 1 shows.
  CGraphicTreeNode* stranger = other.root->AddChild(nullptr);
  events.clear();
  view->DeleteRow(-1, root);
  view->DeleteRow(5, nullptr);
  view->DeleteRow(-1, stranger);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(Rows(), L"b");
  EXPECT_EQ(other.RowCount(), 1);
}

TEST_F(TreeView, DeletingAboveTheSelectionKeepsItAndRemoveChildTakesAnIndex) {
  CGraphicTreeNode* root = view->root.get();
  CGraphicTreeNode* a = Add(root, L"a");
  Add(a, L"a1");
  Add(a, L"a2");
  CGraphicTreeNode* b = Add(root, L"b");
  view->SetSelectedIndex(view->IndexOfRow(b));
  // Recording starts after the selection is made, so the log stays empty unless a deletion reports
  // something.
  RecordSelect();
  a->RemoveChild(0, nullptr);
  EXPECT_EQ(Rows(), L"a (a2) b");
  // b moved from index 3 to 2; the selection follows the row, not the number.
  EXPECT_EQ(view->selectedIndex, 2);
  // Only a2 is left under a, so index 3 is out of range and nothing is removed. The next call
  // takes a together with a2, which brings b to 0.
  a->RemoveChild(3, nullptr);
  view->DeleteRow(0, nullptr);
  EXPECT_EQ(Rows(), L"b");
  EXPECT_EQ(view->selectedIndex, 0);
  EXPECT_EQ(view->selectedRow, b);
  EXPECT_TRUE(events.empty());
}

TEST_F(TreeView, SortKeepsTheSelectedNodeSelectedWithoutEvents) {
  CGraphicTreeNode* root = view->root.get();
  Add(root, L"b");
  CGraphicTreeNode* a = Add(root, L"a");
  Add(a, L"a2");
  CGraphicTreeNode* a1 = Add(a, L"a1");
  Toggle(a);
  view->SetSelectedIndex(view->IndexOfRow(a1));
  RecordSelect();
  view->SortNodes(0, [](CGraphicTreeNode* x, CGraphicTreeNode* y, int) { return x->Cell(0)->text < y->Cell(0)->text; });
  EXPECT_EQ(Rows(), L"a a1 a2 b");
  EXPECT_EQ(view->selectedRow, a1);
  // The rows were b, a, a2, a1, so the index goes from 3 to 1 while the node stays the same.
  EXPECT_EQ(view->selectedIndex, 1);
  EXPECT_TRUE(a1->selected);
  EXPECT_TRUE(events.empty());
}

TEST_F(TreeView, DeleteAllNodesClearTheSelectionAndTheTreeStartsAgain) {
  CGraphicTreeNode* root = view->root.get();
  CGraphicTreeNode* a = Add(root, L"a");
  Add(a, L"a1");
  view->SetSelectedIndex(0);
  RecordSelect();
  view->DeleteAllNodes();
  // Here the loss is reported with the old index 0, unlike the deletion of a branch, which reports
  // −1.
  EXPECT_EQ(events, (std::vector<std::string>{"0,1"}));
  EXPECT_TRUE(root->children.empty());
  EXPECT_EQ(view->RowCount(), 0);
  // The root survives the clearing, so the pointer taken at the start can still be used.
  Add(root, L"c");
  EXPECT_EQ(Rows(), L"c");
  // The list's own clearing leaves no stale child behind either.
  view->ClearAll();
  EXPECT_TRUE(root->children.empty());
  Add(root, L"d");
  EXPECT_EQ(Rows(), L"d");
}

TEST_F(TreeView, DestroyingTheViewReportsEveryNodeRowButNotTheRoot) {
  CGraphicTreeNode* a = Add(view->root.get(), L"a");
  Add(a, L"a1");
  Add(view->root.get(), L"b");
  int deleted = 0;
  view->OnRowDeleted = [&](CGraphicListRow*) { ++deleted; };
  delete view;
  // The fixture's member would otherwise keep pointing at the deleted view.
  view = nullptr;
  EXPECT_EQ(deleted, 3);
}

// Random edits against a model tree of ids: after every step the rows are
// the model's pre-order, each row is shown exactly when all its ancestors
// are expanded, and the selection and hover point only at living rows.
class TreeModel {
 public:
  // The links are indices into nodes, and children holds them in display order.
  struct Node {
    int parent = -1;
    int key = 0;
    bool expanded = false;
    std::vector<int> children;
  };
  // Id 0 is the root.
  std::vector<Node> nodes{Node{-1, 0, true, {}}};
  std::vector<bool> alive{true};

  // Ids are positions in nodes and are never reused, as removal leaves the entry in place. The
  // first node added gets id 1.
  int Add(int parent, int key) {
    nodes.push_back(Node{parent, key, false, {}});
    alive.push_back(true);
    // The parent is looked up after push_back, which may move all nodes; a reference taken earlier
    // could dangle.
    nodes[static_cast<size_t>(parent)].children.push_back(static_cast<int>(nodes.size()) - 1);
    return static_cast<int>(nodes.size()) - 1;
  }
  // Not for id 0: the root's parent is −1, and there is no list to erase it from.
  void Remove(int id) {
    // Walks a copy, because each nested call erases its id from this very list.
    for (int child : std::vector<int>(nodes[static_cast<size_t>(id)].children)) Remove(child);
    alive[static_cast<size_t>(id)] = false;
    auto& siblings = nodes[static_cast<size_t>(nodes[static_cast<size_t>(id)].parent)].children;
    std::erase(siblings, id);
  }
  // Equal keys fall back to the lower id in both directions, so the order is total and does not
  // depend on the sort being stable. Two nodes of key 3 with ids 4 and 9 come out as 4, 9 for
  // either order.
  bool Before(int a, int b, int order) const {
    const int ka = nodes[static_cast<size_t>(a)].key;
    const int kb = nodes[static_cast<size_t>(b)].key;
    if (ka != kb) return order == 0 ? ka < kb : ka > kb;
    return a < b;
  }
  void Sort(int id, int order) {
    auto& children = nodes[static_cast<size_t>(id)].children;
    for (int child : children) Sort(child, order);
    std::sort(children.begin(), children.end(), [&](int a, int b) { return Before(a, b, order); });
  }
  // (id, shown) in pre-order.
  void PreOrder(int id, bool shown, std::vector<std::pair<int, bool>>& out) const {
    // The id passed in is not listed itself; shown tells whether its children are visible.
    for (int child : nodes[static_cast<size_t>(id)].children) {
      out.emplace_back(child, shown);
      PreOrder(child, shown && nodes[static_cast<size_t>(child)].expanded, out);
    }
  }
};

TEST_F(TreeView, PreOrderAndVisibilityHoldOverRandomEdits) {
  // Fixed seeds make a failure repeatable, and the traces name the seed and step.
  for (unsigned seed : {1u, 7u, 42u, 2024u}) {
    SCOPED_TRACE(seed);
    delete view;
    view = new CGraphicTreeView(form.get());
    view->SetBounds(0, 0, 200, 150);
    view->AddColumn(150, L"");
    std::mt19937 random(seed);
    // n must be above 0, so each branch below makes sure that it has something to pick from.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    TreeModel model;
    // Indexed by model id, with one push per added node in both. Entries of deleted nodes stay
    // behind as stale pointers, so only the root and live ids may be dereferenced.
    std::vector<CGraphicTreeNode*> byId{view->root.get()};
    std::vector<int> liveIds;  // without the root
    int selected = -1;          // model id of the selected node
    // No index reported by the view is −2, so it marks a step without an unselect event.
    int lastUnselected = -2;
    view->OnSelect = [&](CGraphicListView*, int index, int mode) {
      if (mode == 1) lastUnselected = index;
    };
    auto idOf = [&](const CGraphicListRow* row) { return row->dataValue; };
    auto removeFromModel = [&](int id) {
      // The branch is collected before Remove empties the child lists. PreOrder leaves out the
      // starting id, so it is added by hand; the shown flags are not used here.
      std::vector<std::pair<int, bool>> branch;
      model.PreOrder(id, true, branch);
      branch.emplace_back(id, true);
      for (const auto& [gone, shown] : branch) {
        std::erase(liveIds, gone);
        if (gone == selected) selected = -1;
      }
      model.Remove(id);
    };

    for (int step = 0; step < 400; ++step) {
      SCOPED_TRACE(step);
      const int what = pick(100);
      const bool empty = liveIds.empty();
      lastUnselected = -2;
      const int selectedBefore = selected;
      // An empty tree forces an addition, since the other branches pick from existing nodes.
      if (what < 40 || empty) {
        const int parent = empty || pick(4) == 0 ? 0 : liveIds[static_cast<size_t>(pick(static_cast<int>(liveIds.size())))];
        const int key = pick(5);
        const int id = model.Add(parent, key);
        auto* cell = new CGraphicListCell;
        cell->text = std::to_wstring(id);
        CGraphicTreeNode* node = byId[static_cast<size_t>(parent)]->AddChild(cell);
        // The id is attached after AddChild returns; the sort comparator and the selection checks
        // map rows back to the model through it.
        node->dataValue = id;
        byId.push_back(node);
        liveIds.push_back(id);
      } else if (what < 55) {
        const int id = liveIds[static_cast<size_t>(pick(static_cast<int>(liveIds.size())))];
        CGraphicTreeNode* node = byId[static_cast<size_t>(id)];
        // Three ways to name the same node, by pointer, by row index and by child index, must give
        // the same result.
        switch (pick(3)) {
          case 0: view->DeleteRow(-1, node); break;
          case 1: view->DeleteRow(view->IndexOfRow(node), nullptr); break;
          default: node->parent->RemoveChild(node->parent->IndexOfChild(node), nullptr); break;
        }
        removeFromModel(id);
        // The deletion took the selected node with it, so the view must have reported the loss
        // with index −1.
        if (selectedBefore >= 0 && selected < 0) {
          EXPECT_EQ(lastUnselected, -1);
        }
      } else if (what < 80) {
        // As the mouse can: only a shown node's toggle area.
        std::vector<int> shownIds;
        for (int id : liveIds)
          if (byId[static_cast<size_t>(id)]->shown) shownIds.push_back(id);
        // There is always a candidate: the tree is not empty here, and top-level nodes are shown.
        const int id = shownIds[static_cast<size_t>(pick(static_cast<int>(shownIds.size())))];
        Toggle(byId[static_cast<size_t>(id)]);
        TreeModel::Node& n = model.nodes[static_cast<size_t>(id)];
        // A node that loses its last child keeps its flag in the model, so a child added to it
        // later is expected to be visible.
        if (!n.children.empty()) n.expanded = !n.expanded;
      } else if (what < 88) {
        const int order = pick(2);
        // The comparator asks the model about keys and ids only, never about child order, so the
        // view can be sorted before the model.
        view->SortNodes(order, [&](CGraphicTreeNode* a, CGraphicTreeNode* b, int o) {
          return model.Before(idOf(a), idOf(b), o);
        });
        model.Sort(0, order);
      } else if (what < 98) {
        // Runs from −1, which clears the selection, to the last row, hidden rows included.
        const int index = pick(view->RowCount() + 1) - 1;
        view->SetSelectedIndex(index);
        // Takes over the row that the view reports as selected; the later steps then hold the view
        // to that same node.
        if (index >= 0 && view->selectedRow) selected = idOf(view->selectedRow);
        if (index < 0) selected = -1;
      } else {
        view->DeleteAllNodes();
        for (int id : std::vector<int>(model.nodes[0].children)) removeFromModel(id);
        EXPECT_TRUE(liveIds.empty());
      }

      std::vector<std::pair<int, bool>> expected;
      model.PreOrder(0, true, expected);
      // Asserted, not just expected, because the loop below indexes the rows by the model's count.
      ASSERT_EQ(view->RowCount(), static_cast<int>(expected.size()));
      int shownHeight = 0;
      for (size_t i = 0; i < expected.size(); ++i) {
        auto* node = dynamic_cast<CGraphicTreeNode*>(view->rows[i].get());
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node, byId[static_cast<size_t>(expected[i].first)]);
        EXPECT_EQ(node->shown, expected[i].second);
        const TreeModel::Node& m = model.nodes[static_cast<size_t>(expected[i].first)];
        EXPECT_EQ(node->parent, byId[static_cast<size_t>(m.parent)]);
        EXPECT_EQ(node->level, node->parent->level + 1);
        ASSERT_EQ(node->children.size(), m.children.size());
        for (size_t c = 0; c < m.children.size(); ++c)
          EXPECT_EQ(node->children[c], byId[static_cast<size_t>(m.children[c])]);
        // Heights alone make up the content, as the row spacing is 0.
        if (node->shown) shownHeight += node->height;
      }
      ASSERT_EQ(view->root->children.size(), model.nodes[0].children.size());
      EXPECT_EQ(view->contentHeight, shownHeight);
      if (selected < 0) {
        EXPECT_EQ(view->selectedRow, nullptr);
        EXPECT_EQ(view->selectedIndex, -1);
        EXPECT_EQ(view->selectedCount, 0);
      } else {
        EXPECT_EQ(view->selectedRow, byId[static_cast<size_t>(selected)]);
        EXPECT_EQ(view->GetRow(view->selectedIndex), view->selectedRow);
        EXPECT_TRUE(view->selectedRow->selected);
        EXPECT_EQ(view->selectedCount, 1);
      }
      EXPECT_TRUE(view->hoveredRow == nullptr || view->IndexOfRow(view->hoveredRow) >= 0);
    }
    view->OnSelect = nullptr;  // it holds this loop's locals
  }
}

}  // namespace
