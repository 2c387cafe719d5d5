// The list view's layout, scroll ranges, wheel, painting and the row
// operations that need a view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exception.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicScrollBar.h"
#include "tests/ui/ListFixture.h"

namespace {

using rivo::test::kTestFontHeight;
using rivo::test::Picture;

// Checks how the list view turns rows, columns, spacing, header and bars into rectangles, scroll
// ranges and pixels, and how its row operations reorder the list. Layout tests compare numbers
// directly, while painting tests show the form and read single pixels from its buffer. A view's
// settings last, so table-driven tests mostly build a new view for each case. Some tests set hover
// or selection fields by hand to reach one method without real input. The row tests work on four
// tagged rows and compare their order as a string of digits.
constexpr TColor kRed = 0x0000FF;
// A TColor keeps red in its lowest byte, so this value is green and cannot be mistaken for kRed.
constexpr TColor kHeader = 0x00FF00;

class ListView : public rivo::test::ListTest {};

TEST_F(ListView, DefaultsAndBorderWidth) {
  EXPECT_EQ(view->BorderWidth(), 1);
  EXPECT_EQ(view->defaultRowHeight, RowHeight());
  // The border is either there or not: 3 is reduced to 1, and 0 removes it, after which the rows
  // area fills the whole 100 by 80.
  view->SetBorderWidth(3);
  EXPECT_EQ(view->BorderWidth(), 1);
  view->SetBorderWidth(0);
  EXPECT_EQ(view->BorderWidth(), 0);
  EXPECT_EQ(view->rowsArea, (TRect{0, 0, 100, 80}));
}

// Rectangles are left, top, right, bottom, with right and bottom just outside. A size of 0 means
// that the part is not set up, and its rectangle is then not compared.
struct LayoutCase {
  const char* name;
  int header, vbarWidth, hbarHeight;
  TRect rows, headerArea, vbar, hbar;
};

TEST_F(ListView, LayoutWithAndWithoutHeaderAndBars) {
  // In the full case the rows start at 1 + 20 + 1 = 22, after border, header and the line under
  // it. They end at 100 - 12 = 88 and 80 - 10 = 70. The header keeps its right edge at 98 with or
  // without a bar, and the bars reach one pixel over the rows area's edges.
  const LayoutCase cases[] = {
      {"plain", 0, 0, 0, {1, 1, 99, 79}, {}, {}, {}},
      {"header", 20, 0, 0, {1, 22, 99, 79}, {1, 1, 98, 22}, {}, {}},
      {"vertical bar", 0, 12, 0, {1, 1, 88, 79}, {}, {88, 0, 100, 80}, {}},
      {"everything", 20, 12, 10, {1, 22, 88, 70}, {1, 1, 98, 22}, {88, 21, 100, 71}, {0, 70, 89, 80}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Bars and header would stay on from the previous case, so each case gets its own view.
    delete view;
    view = new CGraphicListView(form.get());
    view->SetBounds(10, 10, 100, 80);
    if (c.header) view->SetHeaderHeight(c.header);
    if (c.vbarWidth) view->SetVertScrollBar(c.vbarWidth, clWhite, clGray, 1, bitmaps);
    if (c.hbarHeight) view->SetHorzScrollBar(c.hbarHeight, clWhite, clGray, 1, bitmaps);
    EXPECT_EQ(view->rowsArea, c.rows);
    if (c.header) {
      EXPECT_EQ(view->headerArea, c.headerArea);
    }
    if (view->vertBar) {
      const TRect b{view->vertBar->Left(), view->vertBar->Top(), view->vertBar->Left() + view->vertBar->Width(),
                    view->vertBar->Top() + view->vertBar->Height()};
      EXPECT_EQ(b, c.vbar);
      // One page is what the rows area shows: 78 without a header, 70 - 22 = 48 with everything.
      EXPECT_EQ(view->vertBar->Page, c.rows.Height());
    }
    if (view->horzBar) {
      const TRect b{view->horzBar->Left(), view->horzBar->Top(), view->horzBar->Left() + view->horzBar->Width(),
                    view->horzBar->Top() + view->horzBar->Height()};
      EXPECT_EQ(b, c.hbar);
    }
  }
}

TEST_F(ListView, ContentSizeFollowsRowsColumnsAndSpacing) {
  view->AddColumn(30, L"a");
  view->AddColumn(40, L"b");
  // 30 + 40 plus one gap of 1; with a spacing of 3 it is 73.
  EXPECT_EQ(view->contentWidth, 71);
  view->SetColumnSpacing(3);
  EXPECT_EQ(view->contentWidth, 73);
  CGraphicListRow* rows[3] = {view->AddRow(), view->AddRow(), view->AddRow()};
  EXPECT_EQ(view->contentHeight, 3 * RowHeight() + 2);
  view->SetRowSpacing(4);
  EXPECT_EQ(view->contentHeight, 3 * RowHeight() + 8);
  view->SetRowVisible(rows[1], false);
  // Hiding a row removes its 18 pixels but keeps both gaps of 4: 36 + 8 = 44.
  EXPECT_EQ(view->contentHeight, 2 * RowHeight() + 8);
  // Hiding it again must not take its height off a second time.
  view->SetRowVisible(rows[1], false);
  EXPECT_EQ(view->contentHeight, 2 * RowHeight() + 8);
  // Hidden rows keep their index, so the third row is still number 2.
  EXPECT_EQ(view->GetRow(2), rows[2]);
  EXPECT_EQ(view->GetRow(3), nullptr);
  EXPECT_EQ(view->IndexOfRow(rows[1]), 1);
  // A value no column starts at, so the checks on left prove that it was written.
  int left = -1;
  EXPECT_EQ(view->ColumnAt(10, left), 0);
  EXPECT_EQ(left, 0);
  // Column 0 covers 0 to 29 and the gap 30 to 32. Column 1 starts at 33 and ends before 73.
  EXPECT_EQ(view->ColumnAt(31, left), -1);  // in the gap
  EXPECT_EQ(view->ColumnAt(33, left), 1);
  EXPECT_EQ(left, 33);
  EXPECT_EQ(view->ColumnAt(73, left), -1);
}

TEST_F(ListView, ScrollBarShowsOnlyForContentThatDoesNotFitAndWheelScrolls) {
  view->SetVertScrollBar(12, clWhite, clGray, 1, bitmaps);
  const int visible = view->rowsArea.Height();  // 78
  // Four rows of 18 with three gaps fit.
  for (int i = 0; i < 4; ++i) view->AddRow();
  // Four rows need 4 * 18 + 3 = 75 of the 78 pixels.
  EXPECT_FALSE(view->vertBar->Visible());
  CGraphicListRow* last = view->AddRow();
  ASSERT_TRUE(view->vertBar->Visible());
  // Five rows need 94, so there are 16 pixels to scroll.
  const int range = 5 * RowHeight() + 4 - visible;
  EXPECT_EQ(view->vertBar->Maximum, range);
  EXPECT_EQ(view->vertBar->Step, RowHeight() + 1);
  bool handled = false;
  // A negative delta scrolls down. One notch of 120 would go well past the range, so the offset
  // stops at 16.
  view->MouseWheel({}, -120, {}, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(view->verticalOffset, range);
  EXPECT_EQ(view->vertBar->Position, range);
  view->MouseWheel({}, 120, {}, handled);
  EXPECT_EQ(view->verticalOffset, 0);
  // Scrolls down again, so that hiding the last row has an offset to take back once the rest fits.
  view->MouseWheel({}, -120, {}, handled);
  view->SetRowVisible(last, false);
  EXPECT_FALSE(view->vertBar->Visible());
  EXPECT_EQ(view->verticalOffset, 0);
}

// The place of a hidden vertical bar is painted as rows, so the list does
// not end short of its frame under a header that spans it.
TEST_F(ListView, AHiddenVerticalBarLeavesItsPlaceToTheRows) {
  view->rowsColor = kRed;
  view->headerColor = kHeader;
  view->SetHeaderHeight(20);
  view->SetVertScrollBar(12, clBlue, clBlue, 1, bitmaps);
  view->AddColumn(60, L"");
  view->AddRow();
  Show();
  ASSERT_FALSE(view->vertBar->Visible());
  // View x 92, inside the 88 to 100 that the bar takes up when it is shown.
  const int x = 10 + view->rowsArea.Right + 4;  // inside the bar's place
  EXPECT_EQ(Buffer(x, 15), kHeader);
  // View y 50. The one row ends at 40, so this is the empty part of the list and shows rowsColor.
  EXPECT_EQ(Buffer(x, 60), kRed);
  // Seven rows need 7 * 18 + 6 = 132 pixels against the 57 left under the header, which brings the
  // bar up over the same spot.
  AddRows(6);
  Run();
  ASSERT_TRUE(view->vertBar->Visible());
  EXPECT_NE(Buffer(x, 60), kRed);
}

TEST_F(ListView, MissingThumbIsRefusedWithTheBarAlreadyCreated) {
  CTransBitmap* none[6] = {};
  EXPECT_THROW(view->SetVertScrollBar(12, clWhite, clGray, 1, none), Exception);
  // The failed call leaves its bar behind with a width of 0. The second call has to take that one
  // over, hence the single child.
  ASSERT_NE(view->vertBar, nullptr);
  EXPECT_EQ(view->vertBarWidth, 0);
  view->SetVertScrollBar(12, clWhite, clGray, 1, bitmaps);
  EXPECT_EQ(view->ChildCount(), 1);
  EXPECT_EQ(view->rowsArea.Right, 88);
}

TEST_F(ListView, WheelWithoutAnEnabledBarDoesNothingButIsHandled) {
  // Leaves a rows area 38 high for 20 * 18 + 19 = 379 pixels of rows, so there is plenty to
  // scroll.
  view->SetBounds(10, 10, 100, 40);
  for (int i = 0; i < 20; ++i) view->AddRow();
  bool handled = false;
  view->MouseWheel({}, -120, {}, handled);
  // Reported as handled although nothing moved.
  EXPECT_TRUE(handled);
  EXPECT_EQ(view->verticalOffset, 0);
  view->SetVertScrollBar(12, clWhite, clGray, 1, bitmaps);
  view->vertBar->SetEnabled(false);
  view->MouseWheel({}, -120, {}, handled);
  EXPECT_EQ(view->verticalOffset, 0);
  view->vertBar->SetEnabled(true);
  view->MouseWheel({}, -120, {}, handled);
  // One notch of 120 moves the content 120 pixels when the range allows it.
  EXPECT_EQ(view->verticalOffset, 120);
  // 4800 pixels' worth of wheel, stopped at 379 - 38 = 341.
  view->MouseWheel({}, -240 * 20, {}, handled);
  EXPECT_EQ(view->verticalOffset, view->contentHeight - view->rowsArea.Height());
}

// One painting set-up with the colours expected at two points of the row: inside column 0, and on
// the pixel between the columns.
struct PaintCase {
  const char* name;
  bool columns, linesOverRows;
  TColor atCell, atColumnGap;
};

// View at (10, 10): header 20 high, rows from view y 22 (form y 32).
TEST_F(ListView, PaintsHeaderRowsAndColumnLines) {
  // Column 0 covers form x 11 to 40, so x 41 is the gap, and y 36 lies in the row's 32 to 49.
  // There the line's silver or the row's red wins, depending on linesOverRows. Without columns the
  // row is not drawn at all and both points stay white.
  const PaintCase cases[] = {
      {"lines over rows", true, true, kRed, clSilver},
      {"rows over lines", true, false, kRed, kRed},
      {"no columns", false, true, clWhite, clWhite},
  };
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(c.name);
    delete view;
    view = new CGraphicListView(form.get());
    view->SetBounds(10, 10, 100, 80);
    view->headerColor = kHeader;
    view->columnLinesOverRows = c.linesOverRows;
    view->SetHeaderHeight(20);
    if (c.columns) {
      view->AddColumn(30, L"");
      view->AddColumn(40, L"");
    }
    CGraphicListRow* row = view->AddRow();
    row->backgroundColor = kRed;
    Show();
    EXPECT_EQ(Buffer(15, 15), kHeader);
    EXPECT_EQ(Buffer(15, 31), clGray);  // the line under the header
    EXPECT_EQ(Buffer(15, 36), c.atCell);
    EXPECT_EQ(Buffer(41, 36), c.atColumnGap);
    // The row ends at form y 49.
    EXPECT_EQ(Buffer(15, 60), clWhite);  // below the last row
    EXPECT_EQ(row->drawn, c.columns);
  }
}

TEST_F(ListView, HoverColourWinsOverSelectionInTheRowBackground) {
  view->AddColumn(90, L"");
  CGraphicListRow* row = view->AddRow();
  row->backgroundColor = kRed;
  // Set directly on the row, without going through the view's selection, since just the painting
  // is under test.
  row->selected = true;
  Show();
  EXPECT_EQ(Buffer(15, 15), view->selectedRowColor);
  view->hoveredRow = row;
  // The hover field was written by hand, which repaints nothing, so the view has to be told.
  view->Invalidate();
  Run();
  EXPECT_EQ(Buffer(15, 15), view->hoveredRowColor);
}

// Glyphs of the test face are 7-pixel boxes on an 8-pixel advance: "A&B"
// written as is inks three of them, with an underline prefix two.
TEST_F(ListView, AnAmpersandInACellIsWrittenAsIs) {
  view->AddColumn(90, L"");
  CGraphicListRow* row = view->AddRow();
  row->AddTextCell(L"A&B")->SetAlignment(kAlignLeft | kAlignMiddle);
  Show();
  // Starts inside the border at form x and y 10, so a dark border pixel cannot count as ink.
  const TRect ink = Find(clBlack, TRect{12, 12, 100, 11 + RowHeight()});
  // Three advances of 8 less the blank column after the last box: 23. Two glyphs would give 15.
  EXPECT_EQ(ink.Width(), 3 * 8 - 1);
}

TEST_F(ListView, CellsAskTheirViewForColumnWidthAndHover) {
  view->AddColumn(30, L"");
  CGraphicListRow* row = view->AddRow();
  CGraphicListCell* a = row->AddTextCell(L"a");
  CGraphicListCell* b = row->AddTextCell(L"b");
  EXPECT_EQ(a->GetWidth(), 30);
  // The second cell has no column behind it, so it gets no width, and x 40 further down finds no
  // cell.
  EXPECT_EQ(b->GetWidth(), 0);
  // A cell learns of its hover from the view's row and cell index, set here without pointer input.
  view->hoveredRow = row;
  view->hoveredCell = 1;
  EXPECT_FALSE(a->IsHovered());
  EXPECT_TRUE(b->IsHovered());
  int left = -1;
  EXPECT_EQ(row->CellAt(5, left), 0);
  EXPECT_EQ(row->CellAt(40, left), -1);
  view->hoveredRow = nullptr;
}

TEST_F(ListView, DeletingTheViewReportsEachRowThenItsCells) {
  std::vector<std::wstring> reported;
  view->OnRowDeleted = [&](CGraphicListRow* row) { reported.push_back(L"row" + std::to_wstring(row->dataValue)); };
  view->OnCellDeleted = [&](CGraphicListCell* cell) { reported.push_back(cell->text); };
  for (int i = 0; i < 2; ++i) {
    CGraphicListRow* row = view->AddRow();
    row->dataValue = i;
    row->AddTextCell(L"c" + std::to_wstring(i));
  }
  view->SetHeaderHeight(10);
  // Marks the header row. It is reported after all body rows, and as it has no cells nothing
  // follows "row9".
  view->headerRow->dataValue = 9;
  delete view;
  // Keeps the fixture from holding a pointer to the deleted view.
  view = nullptr;
  EXPECT_EQ(reported, (std::vector<std::wstring>{L"row0", L"c0", L"row1", L"c1", L"row9"}));
}

// Rows 0..3 tagged by their data value; the order as a string of tags.
class ListViewRows : public ListView {
 protected:
  void SetUp() override {
    ListView::SetUp();
    for (int i = 0; i < 4; ++i) view->AddRow()->dataValue = i;
  }
  // Adds each tag to '0', so it is readable for tags 0 to 9.
  std::string Order() const {
    std::string s;
    for (int i = 0; i < view->RowCount(); ++i) s += static_cast<char>('0' + view->GetRow(i)->dataValue);
    return s;
  }
  // Returns a row that is in no list yet. The tests hand it to InsertRow and do not delete it
  // themselves.
  CGraphicListRow* Tagged(int value) {
    auto* row = new CGraphicListRow;
    row->dataValue = value;
    return row;
  }
};

TEST_F(ListViewRows, InsertRowPlacesByIndexOrAnchor) {
  // An anchor of -1 means none, and the index decides. Given an anchor, the index is ignored:
  // index 0 with anchor 2 puts the new row next to row 2. An index past the end, such as 9,
  // appends.
  struct Case {
    int index, anchor;
    bool before;
    const char* order;
  } cases[] = {{1, -1, true, "04123"}, {1, -1, false, "01423"}, {0, -1, true, "40123"}, {9, -1, true, "01234"},
               {0, 2, true, "01423"},  {0, 2, false, "01243"}, {3, -1, false, "01234"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    delete view;
    view = new CGraphicListView(form.get());
    for (int i = 0; i < 4; ++i) view->AddRow()->dataValue = i;
    view->InsertRow(Tagged(4), c.index, c.anchor >= 0 ? view->GetRow(c.anchor) : nullptr, c.before);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(view->contentHeight, 5 * RowHeight() + 4);
  }
}

TEST_F(ListViewRows, GetRowCheckedRefusesIndexesOutOfRange) {
  EXPECT_EQ(view->GetRowChecked(3)->dataValue, 3);
  for (int index : {-1, 4}) {
    try {
      view->GetRowChecked(index);
      // Reached when nothing was thrown; without it the test would pass silently in that case.
      ADD_FAILURE() << index;
    } catch (const EArgumentOutOfRangeException& e) {
      EXPECT_EQ(e.Message(), L"Index wiersza poza zakresem!");
    }
  }
}

TEST_F(ListViewRows, MoveRowByOffset) {
  // The offset is cut at either end of the list, so -9 means first and 9 last. The returned row is
  // the one now following the moved row: moving 0 by 2 gives 1203 and returns 3, and a row moved
  // to the end returns null.
  struct Case {
    int offset, index;
    const char* order;
    int next;  // data value of the returned row, -1 null
  } cases[] = {{1, 0, "1023", 2},  {2, 0, "1203", 3}, {-1, 2, "0213", 1}, {-9, 2, "2013", 0},
               {-1, 0, "0123", 1}, {9, 1, "0231", -1}, {5, 3, "0123", -1}, {0, 1, "0123", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // Puts the tags back in order 0 to 3, as each case changes the same view.
    std::sort(view->rows.begin(), view->rows.end(),
              [](const auto& a, const auto& b) { return a->dataValue < b->dataValue; });
    CGraphicListRow* next = view->MoveRow(c.offset, c.index, nullptr);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(next ? next->dataValue : -1, c.next);
  }
  EXPECT_EQ(view->MoveRow(1, 9, nullptr), nullptr);
}

TEST_F(ListViewRows, SortIsStableAndFollowsTheSelectedRow) {
  // Set by hand so that the sort has a selected row to follow; it moves from index 3 to 1.
  view->selectedRow = view->GetRow(3);
  view->selectedIndex = 3;
  // Odd before even, equal keys keep their order.
  view->SortRows(7, [](CGraphicListRow* a, CGraphicListRow* b, int order) {
    // The first argument of SortRows reaches the comparison unchanged.
    EXPECT_EQ(order, 7);
    return a->dataValue % 2 > b->dataValue % 2;
  });
  EXPECT_EQ(Order(), "1302");
  EXPECT_EQ(view->selectedIndex, 1);
  view->selectedRow = nullptr;
}

TEST_F(ListViewRows, ForEachRowWalksTheAskedRange) {
  std::string seen;
  auto collect = [&](CGraphicListRow* row, int index, void*) {
    seen += static_cast<char>('0' + row->dataValue);
    // The index handed to the callback must be the row's place in the list, not a count of calls.
    EXPECT_EQ(view->GetRow(index), row);
  };
  view->ForEachRow(nullptr, -1, collect, 0);
  view->ForEachRow(nullptr, 1, collect, 2);
  view->ForEachRow(nullptr, 2, collect, 4);
  view->ForEachRow(nullptr, 2, collect, 1);
  // The first call walks all four rows; the other three together add just "12".
  EXPECT_EQ(seen, "012312");
}

TEST_F(ListViewRows, RowRoutesPointerToItsCells) {
  view->AddColumn(30, L"");
  view->AddColumn(30, L"");
  CGraphicListRow* row = view->GetRow(0);
  CGraphicListCell* a = row->AddTextCell(L"a");
  row->AddTextCell(L"b");
  std::vector<std::string> seen;
  view->OnCellEnter = [&](CGraphicListCell*, int i) { seen.push_back("enter" + std::to_string(i)); };
  view->OnCellLeave = [&](CGraphicListCell*, int i) { seen.push_back("leave" + std::to_string(i)); };
  view->OnCellClick = [&](CGraphicListCell* c, int i) {
    EXPECT_EQ(c, a);
    seen.push_back("click" + std::to_string(i));
  };
  view->OnRowMouseUp = [&](CGraphicListRow*, int, unsigned, int x, int) { seen.push_back("up" + std::to_string(x)); };
  // The row's methods are called directly here, so the test sets the hover and button fields
  // itself.
  view->hoveredRow = row;
  // Row x 40 is in column 1, which starts after 30 pixels and a gap at 31.
  row->MouseMove(0, 40, 5);
  EXPECT_EQ(view->hoveredCellLeft, 31);
  row->MouseMove(0, 10, 5);
  view->buttonHeld = true;
  row->MouseDown(0, 0, 10, 5);
  EXPECT_EQ(view->pressedCell, 0);
  row->MouseMove(0, 35, 5);  // dragged off the pressed cell
  // x 35 lies in column 1, but with cell 0 pressed no other cell may be entered: "leave0" comes
  // without an "enter1".
  EXPECT_EQ(view->hoveredCell, -1);
  row->MouseMove(0, 12, 5);
  // Released over the pressed cell, so the click is reported, ahead of the row's own mouse-up
  // event.
  row->MouseUp(0, 0, 12, 5);
  view->buttonHeld = false;
  EXPECT_EQ(view->pressedCell, -1);
  row->MouseLeave();
  EXPECT_EQ(view->hoveredCell, -1);
  view->hoveredRow = nullptr;
  EXPECT_EQ(seen, (std::vector<std::string>{"enter1", "leave1", "enter0", "leave0", "enter0", "click0", "up12",
                                              "leave0"}));
}

}  // namespace
