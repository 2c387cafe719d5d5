// The list view's selection and input: the selection rule and its events,
// keys, presses routed to rows and cells (a right press leaving nothing for
// the next left one), double clicks, scrolling to the
// selection, and what deleting rows does to selection and hover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Headless.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicScrollBar.h"
#include "tests/ui/ListFixture.h"

namespace {

using platform::MouseButton;
using Events = std::vector<std::string>;
namespace headless = platform::headless;

// Sends presses, moves, keys and direct calls to one list view, then compares its public state and
// an ordered event log with exact values. The base set-up creates the view, and this class adds a
// column and hooks the log. In the log "?" is OnSelecting asking leave, and "index,mode" is
// OnSelect with mode 0 for a row selected, 1 for one unselected, 2 for all selected and 3 for a
// multiple selection cleared. The log keeps growing, so tests empty it between stages. Setting
// refuse makes later questions answer no. Handlers that capture a test's locals need care, because
// the view outlives the test body.
class ListSelection : public rivo::test::ListTest {
 protected:
  void SetUp() override {
    // Must run first: it creates the view that the next two calls use.
    ListTest::SetUp();
    // View x 1 to 90, so ClickRow's form x 50, which is view x 40, falls inside this column.
    view->AddColumn(90, L"");
    // The handlers belong to this view object. A test that deletes it and makes another gets no
    // log from the new one.
    RecordSelection();
  }
  void ClickAt(int x, int y, MouseButton button = MouseButton::Left) {
    Press(x, y, button);
    Release(x, y, button);
  }
  // Good for rows 0 to 3 of an unscrolled list without header: row 3 has its middle at form y 77,
  // while row 4's would be at 96, below the view's end at 90.
  void ClickRow(int i) { ClickAt(50, RowY(i)); }
  // Focus is set first so that the key reaches the view and not another component.
  void KeyOnView(uint16_t key) {
    form->SetFocusedComponent(view);
    Key(key);
  }
};

TEST_F(ListSelection, ChangeFiresTheOldRowsUnselectionBeforeTheNewRowsSelection) {
  AddRows(4);
  Show();
  // With nothing selected there is nothing to give up, so no "?" comes before "1,0".
  view->SetSelectedIndex(1);
  EXPECT_EQ(events, (Events{"1,0"}));
  events.clear();
  view->SetSelectedIndex(3);
  EXPECT_EQ(events, (Events{"?", "1,1", "3,0"}));
  EXPECT_FALSE(view->GetRow(1)->selected);
  EXPECT_TRUE(view->GetRow(3)->selected);
  EXPECT_EQ(view->selectedRow, view->GetRow(3));
  EXPECT_EQ(view->selectedCount, 1);
  events.clear();
  view->SetSelectedIndex(3);  // the selected row again
  EXPECT_TRUE(events.empty());
  // A refusal stops both a change of row and a clearing by -1 right after the question: two "?"
  // and no OnSelect.
  refuse = true;
  view->SetSelectedIndex(0);
  view->SetSelectedIndex(-1);
  EXPECT_EQ(events, (Events{"?", "?"}));
  EXPECT_EQ(view->selectedIndex, 3);
  EXPECT_TRUE(view->GetRow(3)->selected);
  refuse = false;
  events.clear();
  view->SetSelectedIndex(4);  // beyond the last row: cleared
  EXPECT_EQ(events, (Events{"?", "3,1"}));
  EXPECT_EQ(view->selectedIndex, -1);
  EXPECT_EQ(view->selectedRow, nullptr);
  EXPECT_EQ(view->selectedCount, 0);
  events.clear();
  // A null row with a negative index names no row. This call and the two after it must neither ask
  // nor report anything.
  view->SelectRow(nullptr, -5, 0);
  CGraphicListRow stranger;
  view->SelectRow(&stranger, -1, 0);  // not in the list
  view->ClearSelection();            // nothing selected
  EXPECT_TRUE(events.empty());
}

// The log ends up as "0,0" alone. Row 0 is selected when Down tries row 1, yet no "?" appears, so
// the row is turned down before OnSelecting is asked.
TEST_F(ListSelection, UnselectableRowIsRefusedByClickKeyAndIndex) {
  AddRows(3);
  view->GetRow(1)->selectable = false;
  Show();
  ClickRow(1);
  view->SetSelectedIndex(1);
  EXPECT_EQ(view->selectedIndex, -1);
  view->SetSelectedIndex(0);
  KeyOnView(40);
  EXPECT_EQ(view->selectedIndex, 0);
  EXPECT_EQ(events, (Events{"0,0"}));
}

// One key press on a freshly built list. Indexes count hidden rows too: in ".hh." Down (40) from
// row 0 must land on 3, and Up (38) from 3 on 0.
struct KeyCase {
  const char* name;
  const char* rows;  // per row: '.' plain, 'h' hidden, 'x' unselectable
  int selected;      // before the key, -1 none
  uint16_t key;
  int after;
};

TEST_F(ListSelection, UpAndDownSkipHiddenRowsAndStopAtUnselectableOnes) {
  const KeyCase cases[] = {
      {"down from nothing takes the first shown", "h...", -1, 40, 1},
      {"up from nothing takes the last shown", "...h", -1, 38, 2},
      {"down skips hidden rows", ".hh.", 0, 40, 3},
      {"up skips hidden rows", ".hh.", 3, 38, 0},
      {"down on the last shown row", "..h", 1, 40, 1},
      {"up on the first row", "...", 0, 38, 0},
      {"down onto an unselectable row", ".x.", 0, 40, 0},
      {"other keys", "...", 1, 13, 1},
  };
  Show();
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Also drops the selection left by the previous case, so a case with selected -1 really starts
    // from nothing.
    view->DeleteAllRows();
    for (const char* p = c.rows; *p; ++p) {
      CGraphicListRow* row = view->AddRow();
      if (*p == 'h') view->SetRowVisible(row, false);
      // A hidden row stays selectable, so skipping it can come from its visibility alone.
      row->selectable = *p != 'x';
    }
    view->SetSelectedIndex(c.selected);
    KeyOnView(c.key);
    EXPECT_EQ(view->selectedIndex, c.after);
  }
}

TEST_F(ListSelection, PressInARowsGapSelectsItAndBelowTheLastRowClearsOnlyWhenAsked) {
  AddRows(3);
  Show();
  // Row 0 covers form y 11 to 28 and row 1 starts at 30. The press at 29 hits the single gap
  // pixel, which counts as part of the row above.
  ClickAt(50, 10 + 1 + RowHeight());  // the gap under row 0
  EXPECT_EQ(view->selectedIndex, 0);
  // Row 2 ends at form y 66, so 80 is empty space still inside the rows area.
  ClickAt(50, 80);  // below the last row
  EXPECT_EQ(view->selectedIndex, -1);
  view->emptyClickClears = false;
  ClickRow(2);
  ClickAt(50, 80);
  EXPECT_EQ(view->selectedIndex, 2);
  // The last click adds nothing, not even "?": with emptyClickClears off no clearing is attempted.
  EXPECT_EQ(events, (Events{"0,0", "?", "0,1", "2,0"}));
}

TEST_F(ListSelection, DoubleClickFiresOnceAndSwallowsTheSecondClick) {
  AddRows(3);
  int doubleClicks = 0;
  int clicks = 0;
  view->OnDblClick = [&](CGraphicListView* v) {
    EXPECT_EQ(v->selectedIndex, 1);
    ++doubleClicks;
  };
  view->OnClick = [&](TObject*) { ++clicks; };
  Show();
  ClickRow(1);
  // The final argument, 2, marks this press as the second of a double click. It fires OnDblClick,
  // and the release after it must not count as another click, so clicks stays 1.
  headless::MouseDown(Id(), 50, RowY(1), MouseButton::Left, 2);
  Run();
  Release(50, RowY(1));
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(clicks, 1);
  ClickRow(1);  // a later single click is a click again
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(clicks, 2);
  // Row 1 was already selected for the double click and for the later click, so just the first
  // press is logged.
  EXPECT_EQ(events, (Events{"1,0"}));
}

TEST_F(ListSelection, PressTakenByACheckBoxLeavesTheSelectionAlone) {
  AddRows(2);
  auto* check = new CGraphicListCellCheck;
  // With this flag a press toggles the state on the box alone; one on the text beside it goes on
  // to select the row.
  check->flags = CGraphicListCellCheck::fBoxOnly;
  view->GetRow(1)->AddCell(check);
  Show();
  ClickAt(10 + 1 + 5, RowY(1));  // on the box
  EXPECT_EQ(check->state, 1);
  // The cell used up the press, so it did not reach the row selection.
  EXPECT_EQ(view->selectedIndex, -1);
  ClickAt(10 + 1 + 50, RowY(1));  // on the text
  EXPECT_EQ(check->state, 1);
  EXPECT_EQ(view->selectedIndex, 1);
}

// A right click on one cell must not choose the cell of the next left click:
// that one acts on the cell under the pointer, in a body row and in the header.
TEST_F(ListSelection, ALeftClickActsOnItsOwnCellAfterARightClickElsewhere) {
  // Two columns of 40 with one pixel between them: content x 0 to 39 and 41 to 80.
  view->SetColumnWidth(0, 40);
  view->AddColumn(40, L"");
  view->SetHeaderHeight(20);
  // The header row exists once a header height has been set, so this has to follow
  // SetHeaderHeight.
  for (int c = 0; c < 2; ++c) view->headerRow->AddTextCell(L"h");
  AddRows(2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) view->GetRow(r)->AddTextCell(L"c");
  Events clicked;
  view->OnCellClick = [&](CGraphicListCell* cell, int column) {
    clicked.push_back("row" + std::to_string(cell->row->dataValue) + " column" + std::to_string(column));
  };
  view->OnHeaderCellClick = [&](CGraphicListCell*, int column) { clicked.push_back("header column" + std::to_string(column)); };
  Show();
  // Ten pixels into column 0 and, 40 further on, content x 50, nine pixels into column 1.
  const int column0 = view->rowsArea.Left + 10 + 10, column1 = column0 + 40;
  const int header = 10 + view->headerArea.Top + 10;
  // The header moves the rows down, so the fixture's RowY does not apply; the y is built from
  // rowsArea.Top instead.
  const int row1 = 10 + view->rowsArea.Top + RowHeight() + 1 + RowHeight() / 2;
  struct Case {
    const char* name;
    int rightY, leftY;
    const char* expected;
  } cases[] = {{"body", 10 + view->rowsArea.Top + RowHeight() / 2, row1, "row1 column0"},
               {"header", header, header, "header column0"},
               {"header then body", header, row1, "row1 column0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicked.clear();
    ClickAt(column1, c.rightY, MouseButton::Right);
    // The right click itself reports no cell click. A cell it left behind would show up as column1
    // in the next check.
    EXPECT_TRUE(clicked.empty());
    ClickAt(column0, c.leftY);
    EXPECT_EQ(clicked, (Events{c.expected}));
  }
}

TEST_F(ListSelection, RowsFollowThePointerAfterEndRowDragWhileTheButtonIsHeld) {
  AddRows(3);
  Events rows;
  view->OnRowEnter = [&](CGraphicListRow* r) { rows.push_back("enter" + std::to_string(r->dataValue)); };
  view->OnRowLeave = [&](CGraphicListRow* r) { rows.push_back("leave" + std::to_string(r->dataValue)); };
  // Ending the drag inside the press handler lets hover move to other rows while the button is
  // still down.
  view->OnRowMouseDown = [&](CGraphicListRow*, int, unsigned, int, int) { view->EndRowDrag(); };
  Show();
  Press(50, RowY(0));
  Move(50, RowY(2));
  EXPECT_EQ(view->hoveredRow, view->GetRow(2));
  Release(50, RowY(2));
  EXPECT_FALSE(view->buttonHeld);
  EXPECT_FALSE(view->captureReleased);
  Move(50, 100);  // off the view
  EXPECT_EQ(view->hoveredRow, nullptr);
  // Hover goes straight from row 0 to row 2 as the pointer jumps there, each leave coming before
  // the next enter.
  EXPECT_EQ(rows, (Events{"enter0", "leave0", "enter2", "leave2"}));
  // Both handlers capture the local rows by reference, and the view still exists when this body
  // ends.
  view->OnRowEnter = nullptr;
  view->OnRowLeave = nullptr;
}

TEST_F(ListSelection, WithoutEndRowDragThePressedRowKeepsThePointer) {
  AddRows(3);
  Show();
  Press(50, RowY(0));
  Move(50, RowY(2));
  EXPECT_EQ(view->hoveredRow, nullptr);  // only the pressed row may be hovered
  // Form y 22, back inside the pressed row's 11 to 28, so hover returns to it.
  Move(50, RowY(0) + 2);
  EXPECT_EQ(view->hoveredRow, view->GetRow(0));
  Release(50, RowY(0));
}

// One scroll check. The case previous -1 stands apart: a first selection centres its row, while a
// change from another row scrolls just as far as needed plus half a row.
struct ScrollCase {
  const char* name;
  bool bar;
  int previous;  // selected first, -1 none
  int offset;    // vertical offset before the selection
  int select;
  int expected;
};

// 10 rows of 18 plus gaps: rows-area height 78, row i from content y 19 i.
TEST_F(ListSelection, SelectionScrollsItsRowIntoSight) {
  // Row 5 starts at 95, and centring 18 in 78 gives 95 - 30 = 65. Row 6 ends at 132, so its bottom
  // needs 54, plus 9 makes 63. Row 1 starts at 19, less 9 is 10. Row 9 centred would be 171 - 30 =
  // 141, but the content is 189 high, so the offset stops at 111.
  const ScrollCase cases[] = {
      {"first selection centres", false, -1, 0, 5, 95 + (18 - 78) / 2},
      {"below the window: bottom half a row above the end", false, 0, 0, 6, 114 + 18 - 78 + 9},
      {"above the window: top half a row below the start", true, 9, 111, 1, 19 - 9},
      {"already shown: no scroll", true, 0, 0, 2, 0},
      {"centring clamps at the end", true, -1, 0, 9, 189 - 78},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new view per case, so that no offset, selection or bar carries over.
    delete view;
    view = new CGraphicListView(form.get());
    view->SetBounds(10, 10, 100, 80);
    if (c.bar) view->SetVertScrollBar(12, clWhite, clGray, 1, bitmaps);
    // Widened by the bar's 12 pixels. The height stays 80, which keeps the 78 that the expected
    // offsets are worked out from.
    view->SetBounds(10, 10, c.bar ? 112 : 100, 80);
    AddRows(10);
    ASSERT_EQ(view->rowsArea.Height(), 78);
    view->SetSelectedIndex(c.previous);
    // Comes after the first selection, since that selection may scroll by itself and would
    // overwrite the offset.
    view->ScrollTo(c.offset);
    EXPECT_EQ(view->verticalOffset, c.offset);
    view->SetSelectedIndex(c.select);
    EXPECT_EQ(view->verticalOffset, c.expected);
    // The bar has to follow a scroll caused by the selection. The cases without a bar show that
    // such scrolling does not depend on one.
    if (c.bar) {
      EXPECT_EQ(view->vertBar->Position, c.expected);
    }
  }
}

TEST_F(ListSelection, DeletingRowsKeepsTheSelectionAndForgetsThem) {
  AddRows(4);
  Events deleted;
  view->OnRowDeleted = [&](CGraphicListRow* r) { deleted.push_back("row" + std::to_string(r->dataValue)); };
  // Replaces the recorder from SetUp for OnSelect; OnSelecting still logs "?".
  view->OnSelect = [&](CGraphicListView* v, int index, int mode) {
    events.push_back(std::to_string(index) + "," + std::to_string(mode));
    EXPECT_EQ(v->selectedIndex, index);
    // A deleted row has left the list before its events.
    if (mode == 1) {
      // For the selected row deleted holds just row0, so 4 - 1 - 1 = 2 rows are expected: the row
      // is out of the list, but its own OnRowDeleted has not fired yet.
      EXPECT_EQ(v->RowCount(), 4 - static_cast<int>(deleted.size()) - 1);
    }
  };
  Show();
  ClickRow(2);
  Move(50, RowY(2));
  EXPECT_EQ(view->hoveredRow, view->GetRow(2));
  events.clear();
  view->DeleteRow(0, nullptr);  // above the selected row
  EXPECT_TRUE(events.empty());
  // The same row is still selected, one place higher, and no event tells of the shift.
  EXPECT_EQ(view->selectedIndex, 1);
  EXPECT_EQ(view->contentHeight, 3 * RowHeight() + 2);
  view->DeleteRow(-1, view->selectedRow);  // the selected and hovered row
  // No "?" here: deleting the selected row asks no leave, and the index reported is already -1.
  EXPECT_EQ(events, (Events{"-1,1"}));
  EXPECT_EQ(deleted, (Events{"row0", "row2"}));
  EXPECT_EQ(view->selectedRow, nullptr);
  EXPECT_EQ(view->selectedCount, 0);
  EXPECT_EQ(view->hoveredRow, nullptr);
  EXPECT_EQ(view->hoveredCell, -1);
  // Hover, selection and last click all referred to the row just deleted, so each has to be
  // cleared.
  EXPECT_EQ(view->lastClickedRow, nullptr);
  // An index past the end and a row from outside the list are both ignored.
  view->DeleteRow(7, nullptr);
  CGraphicListRow stranger;
  view->DeleteRow(-1, &stranger);
  EXPECT_EQ(view->RowCount(), 2);
  // Two rows remain, and the handler writes to the local deleted, so it is unhooked before that
  // goes out of scope.
  view->OnRowDeleted = nullptr;
}

TEST_F(ListSelection, DeleteAllRowsClearsEvenWhenRefusedAndTheNextMoveHoversAgain) {
  AddRows(3);
  Show();
  ClickRow(1);
  Move(50, RowY(1));
  refuse = true;
  events.clear();
  view->DeleteAllRows();
  // The question is asked, but its answer does not stop the deletion, and no unselection follows.
  EXPECT_EQ(events, (Events{"?"}));
  EXPECT_EQ(view->RowCount(), 0);
  EXPECT_EQ(view->selectedIndex, -1);
  EXPECT_EQ(view->selectedCount, 0);
  EXPECT_EQ(view->hoveredRow, nullptr);
  EXPECT_EQ(view->contentHeight, 0);
  AddRows(2);
  // One pixel off the last position, so the pointer really moves and the hover has to be found
  // among the new rows.
  Move(50, RowY(1) + 1);
  EXPECT_EQ(view->hoveredRow, view->GetRow(1));
}

TEST_F(ListSelection, ClearAllLeavesNoHeaderColumnRowOrHover) {
  view->SetHeaderHeight(20);
  view->headerRow->AddTextCell(L"Nazwisko");
  AddRows(2);
  Show();
  Move(50, 15);  // over the header
  EXPECT_EQ(view->hoveredRow, view->headerRow.get());
  view->ClearAll();
  EXPECT_EQ(view->headerRow, nullptr);
  EXPECT_TRUE(view->columns.empty());
  EXPECT_EQ(view->contentWidth, 0);
  EXPECT_EQ(view->RowCount(), 0);
  EXPECT_EQ(view->hoveredRow, nullptr);
  EXPECT_EQ(view->rowsArea.Top, 1);
  // Setting a height after ClearAll makes a fresh header row without the earlier cell.
  view->SetHeaderHeight(20);
  EXPECT_EQ(view->headerRow->CellCount(), 0);
  Move(50, 16);
  EXPECT_EQ(view->hoveredRow, view->headerRow.get());
  // The pointer at view y 6 is within even a 10 pixel header, yet the hover must be dropped.
  view->SetHeaderHeight(10);  // the hovered header goes
  EXPECT_EQ(view->hoveredRow, nullptr);
}

TEST_F(ListSelection, MultiSelectionTogglesWithCtrlAndSelectsAllWithCtrlA) {
  view->multiSelection = true;
  AddRows(4);
  Show();
  view->SelectRow(view->GetRow(1), -1, 0);
  // Adding with Ctrl asks nothing, and the row added last becomes the current one.
  view->SelectRow(view->GetRow(3), -1, ssCtrl);
  view->SelectRow(view->GetRow(2), -1, ssCtrl);
  EXPECT_EQ(view->selectedCount, 3);
  EXPECT_EQ(view->selectedIndex, 2);
  view->SelectRow(view->GetRow(2), -1, ssCtrl);  // off again: the first remaining becomes current
  EXPECT_EQ(view->selectedIndex, 1);
  EXPECT_EQ(view->selectedCount, 2);
  // Rows 0, 2 and 3 remain, so the row tagged 3 is at index 2. The "2,1" logged for this names the
  // new current index, not that of the deleted row.
  view->DeleteRow(1, nullptr);  // the current one: the other becomes current
  EXPECT_EQ(view->selectedIndex, 2);
  EXPECT_EQ(view->selectedRow->dataValue, 3);
  EXPECT_EQ(events, (Events{"1,0", "3,0", "2,0", "?", "2,1", "2,1"}));
  events.clear();
  form->SetFocusedComponent(view);
  headless::KeyDown(Id(), 0x11);  // Ctrl+A
  headless::PressKey(Id(), 'A');
  headless::KeyUp(Id(), 0x11);
  Run();
  EXPECT_EQ(view->selectedCount, 3);
  view->SetSelectedIndex(0);  // a plain selection ends the multiple one
  EXPECT_EQ(view->selectedCount, 1);
  view->SelectAll();
  view->ClearSelection();
  // Selecting all logs "-1,2" without asking. The plain selection asks, clears the multiple one
  // with "-1,3" and then reports "0,0". ClearSelection clears without asking.
  EXPECT_EQ(events, (Events{"-1,2", "?", "-1,3", "0,0", "-1,2", "-1,3"}));
  EXPECT_FALSE(view->GetRow(2)->selected);
}

TEST_F(ListSelection, MovingAndSortingRowsKeepsTheSelectedRowsIndex) {
  AddRows(4);
  view->SetSelectedIndex(1);
  // Row 1 moves down two places, giving 0 2 3 1, so the selection's index becomes 3.
  view->MoveRow(2, 1, nullptr);
  EXPECT_EQ(view->selectedIndex, 3);
  EXPECT_EQ(view->selectedRow->dataValue, 1);
  // The comparison returns true when a belongs first, so the order becomes 3 2 1 0 and the row
  // tagged 1 ends at index 2. The selected row itself has not changed, so no event is logged.
  view->SortRows(0, [](CGraphicListRow* a, CGraphicListRow* b, int) { return a->dataValue > b->dataValue; });
  EXPECT_EQ(view->selectedIndex, 2);
  EXPECT_EQ(events, (Events{"1,0"}));
}

// The selection-aware records of the data model find their check cells by
// class name and their own record through the cell's row.
TEST_F(ListSelection, RecordsReachCheckCellsByClassNameAndTheRowsData) {
  int record = 42;
  CGraphicListRow* row = view->AddRow();
  row->data = &record;
  row->AddTextCell(L"Słowo");
  auto* check = new CGraphicListCellCheck;
  row->AddCell(check);
  Show();
  int changed = 0;
  check->OnChange = [&](CGraphicListCellCheck*) { ++changed; };
  for (int i = 0; i < row->CellCount(); ++i) {
    CGraphicListCell* cell = row->Cell(i);
    EXPECT_EQ(cell->row->data, &record);
    // The name is compared before the cast because the row also holds a text cell, for which the
    // cast would be wrong.
    if (cell->ClassName() == L"CGraphicListCellCheck") static_cast<CGraphicListCellCheck*>(cell)->SetChecked(2);
  }
  EXPECT_EQ(check->state, 2);
  EXPECT_EQ(changed, 1);
  view->SetSelectedIndex(0);
  EXPECT_EQ(view->GetRowChecked(view->selectedIndex)->data, &record);
}

}  // namespace
