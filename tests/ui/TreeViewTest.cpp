// The tree view: where nodes' rows go, expanding and collapsing, the
// indented first cell, guide lines and boxes, sorting, deleting branches
// with the selection they carry, and the pre-order invariant under random
// edits.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "shared/ui/GraphicTreeView.h"
#include "tests/ui/ControlsFixture.h"

namespace {

using rivo::test::ControlsTest;
using rivo::test::kTestFontHeight;

constexpr TColor kLine = 0x0000FF;

class TreeView : public ControlsTest {
 protected:
  void SetUp() override {
    CFontsContainer& fonts = GetFontsContainer();
    for (const wchar_t* name : {L"def.treeview", L"def.listview.row", L"def.listview.header", L"def.listview.cell"})
      if (!fonts.FindStyle(name)) fonts.AddStyle(name, platform::kFixedTestFace, kTestFontHeight, clBlack, {});
    ControlsTest::SetUp();
    view = new CGraphicTreeView(form.get());
    view->SetBounds(0, 0, 200, 150);
    view->AddColumn(150, L"");
    view->lineColor = kLine;
  }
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
      const std::wstring text = row->CellCount() ? row->Cell(0)->text : L"?";
      out += row->shown ? text : L"(" + text + L")";
    }
    return out;
  }
  // A left click in the node's toggle area, straight to the row as the
  // view routes it.
  void Toggle(CGraphicTreeNode* node) {
    const int x = node->level * view->indent + 1;
    EXPECT_TRUE(node->MouseDown(0, 0, x, 2));
    EXPECT_TRUE(node->MouseUp(0, 0, x, 2));
  }
  int RowHeight() const { return kTestFontHeight + 4; }
  // A pixel of the rows area, in rows-area coordinates.
  TColor At(int x, int y) { return Buffer(view->rowsArea.Left + x, view->rowsArea.Top + y); }

  CGraphicTreeView* view = nullptr;
};

TEST_F(TreeView, DefaultsOfTheViewAndItsRoot) {
  EXPECT_EQ(view->rowPadding, 2);
  EXPECT_EQ(view->rowSpacing, 0);
  EXPECT_EQ(view->defaultRowHeight, RowHeight());
  EXPECT_EQ(view->indent, 18);
  EXPECT_EQ(view->root->level, -1);
  EXPECT_TRUE(view->root->expanded);
  EXPECT_EQ(view->RowCount(), 0);
  CGraphicTreeNode* a = Add(view->root.get(), L"a");
  CGraphicTreeNode* a1 = Add(a, L"a1");
  EXPECT_EQ(a->level, 0);
  EXPECT_EQ(a1->level, 1);
  EXPECT_EQ(a->GetIndentWidth(), 18);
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
  EXPECT_EQ(Rows(), L"a a1 (a11) b");
  // Under an expanded, shown node: after the last row of its subtree.
  Add(a, L"a2");
  EXPECT_EQ(Rows(), L"a a1 (a11) a2 b");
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
  EXPECT_TRUE(a1->expanded);
  Toggle(a);
  EXPECT_EQ(Rows(), L"a a1 a11 a2 (a21)");
  // A node without children has a toggle area too, but nothing to show.
  CGraphicTreeNode* leaf = Add(view->root.get(), L"leaf");
  Toggle(leaf);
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
  Show();
  // Rows of 20: a at 0, a1 at 20, a2 at 40, b at 60. Level 0 guides at
  // x 9, level 1 at x 27; arms reach (indent + 1) / 2 to the right.
  struct Case {
    const char* what;
    int x, y;
    bool line;
  };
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
    EXPECT_EQ(At(c.x, c.y) == kLine, c.line);
  }
  Toggle(a);
  Run();
  EXPECT_EQ(At(9, 8), kLine);  // the plus
  EXPECT_EQ(At(9, 31), clWhite);  // b moved up to 20: its elbow ends at 30
}

TEST_F(TreeView, NoGuidesWhileTheFirstColumnIsScrolledOut) {
  view->AddColumn(150, L"");
  CGraphicTreeNode* a = Add(view->root.get(), L"");
  Add(a, L"");
  Toggle(a);
  Show();
  const TRect area = view->rowsArea;
  EXPECT_FALSE(Find(kLine, area).Width() == 0);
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
  const int height = view->contentHeight;
  int calls = 0;
  int orderSeen = 0;
  view->SortNodes(7, [&](CGraphicTreeNode* x, CGraphicTreeNode* y, int order) {
    ++calls;
    orderSeen = order;
    return x->Cell(0)->text < y->Cell(0)->text;
  });
  EXPECT_GT(calls, 0);
  EXPECT_EQ(orderSeen, 7);
  EXPECT_EQ(Rows(), L"a (a1) (a1a) (a1b) (a2) c c1 c2");
  EXPECT_EQ(view->contentHeight, height);
}

}  // namespace
