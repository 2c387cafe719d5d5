// The list view's selection model: one rule that every click, key and call
// goes through, the events that report each change (the old row's
// unselection always before the new row's selection), and scrolling a newly
// selected row into sight.
//
// Closures run inside these operations and may change the list or delete
// the view, so after each one the view checks that it and the row it is
// working on are still there.
#include <algorithm>

#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/Reentrancy.h"

// Keeps the rows' selected flags, selectedCount and the current row (selectedRow with
// selectedIndex) in step, and reports changes to them. SelectRow is the central path: it asks
// OnSelecting, drops the old selection through UnselectRow, then marks, scrolls to and reports the
// new row. UnselectRow fires nothing, so its caller reports. ClearSelection and SelectAll write
// the same state directly, without asking. OnSelect's modes are 0 for a row selected, 1 for a row
// unselected, 2 for all selected and 3 for several cleared, the last two with index -1.
void CGraphicListView::FireSelect(int index, int mode) {
  FireClosure(OnSelect, this, index, mode);
}

// Asked only where a selection is about to be dropped; cancel starts false, so the change goes
// ahead unless a closure sets it.
bool CGraphicListView::AskSelecting() {
  bool cancel = false;
  FireClosure(OnSelecting, this, cancel);
  return !cancel;
}

// The watch is tested first because the other checks read the view's members. The row is only
// compared by address, as it may be deleted already. If it has moved, index is updated for the
// caller; a null row (clearing) has nothing to look up.
bool CGraphicListView::StillHolds(const platform::LifeWatch& self, CGraphicListRow* row, int& index) const {
  if (!self.Alive()) return false;
  if (!row || GetRow(index) == row) return true;
  index = IndexOfRow(row);
  return index >= 0;
}

// Either row or index may be given alone and the other is looked up; null with -1 means clear.
// When both are given they are taken as a matching pair.
void CGraphicListView::SelectRow(CGraphicListRow* row, int index, TShiftState shift) {
  const int prev = selectedIndex;
  if (index == -1 && row) {
    index = IndexOfRow(row);
    if (index < 0) return;
  } else if (!row && index != -1) {
    row = GetRow(index);
    if (!row) return;
  }
  const platform::LifeWatch self = Watch();
  // Ctrl toggles this one row and leaves the others. Only the unselecting half can be cancelled
  // through OnSelecting.
  if (multiSelection && (shift & ssCtrl)) {
    if (!row || !row->selectable) return;
    if (row->selected) {
      if (!AskSelecting() || !StillHolds(self, row, index)) return;
      UnselectRow(row);
      FireSelect(index, 1);
    } else {
      selectedIndex = index;
      selectedRow = row;
      row->selected = true;
      ++selectedCount;
      InvalidateRowArea(row);
      FireSelect(index, 0);
    }
    return;
  }
  // The sole selected row clicked again changes nothing, but with two or more selected a click on
  // the current row goes on and reduces the selection to it.
  if ((index == prev && selectedCount < 2) || (row && !row->selectable)) return;
  if (selectedCount > 0) {
    if (!AskSelecting() || !StillHolds(self, row, index)) return;
    // Read before UnselectRow zeroes the count: one selected row reports (prev, 1), three report
    // (-1, 3).
    const bool single = selectedCount == 1;
    UnselectRow(nullptr);
    FireSelect(single ? prev : -1, single ? 1 : 3);
    // The closure may have inserted, removed or deleted rows, so index is refreshed before it is
    // stored below.
    if (!StillHolds(self, row, index)) return;
  }
  if (!row) return;
  selectedRow = row;
  selectedIndex = index;
  selectedCount = 1;
  row->selected = true;
  // With no earlier selection a hidden row is centred (2); otherwise the list scrolls towards the
  // nearer edge (4).
  EnsureSelectedVisible(prev == -1 ? 2 : 4, true);
  InvalidateRowArea(row);
  FireSelect(index, 0);
}

// Any index out of range clears: with 10 rows, 10 becomes -1.
void CGraphicListView::SetSelectedIndex(int index) {
  if (index < 0 || index >= RowCount()) index = -1;
  SelectRow(nullptr, index, 0);
}

// Does not ask OnSelecting, so unlike SelectRow with a null row it cannot be cancelled.
void CGraphicListView::ClearSelection() {
  if (rows.empty() || selectedCount == 0) return;
  const bool single = selectedCount == 1;
  const int was = selectedIndex;
  for (auto& row : rows) row->selected = false;
  selectedIndex = -1;
  selectedRow = nullptr;
  selectedCount = 0;
  InvalidateRows();
  FireSelect(single ? was : -1, single ? 1 : 3);
}

void CGraphicListView::SelectAll() {
  if (rows.empty()) return;
  for (auto& row : rows) row->selected = true;
  selectedCount = RowCount();
  selectedIndex = 0;
  selectedRow = rows.front().get();
  InvalidateRows();
  // A list of one row reports an ordinary selection of row 0 instead of mode 2.
  if (selectedCount == 1)
    FireSelect(0, 0);
  else
    FireSelect(-1, 2);
}

void CGraphicListView::UnselectRow(CGraphicListRow* row) {
  if (selectedCount == 0) return;
  // With one row selected the argument is not looked at: the current row is the one dropped.
  if (selectedCount == 1) {
    CGraphicListRow* only = selectedRow;
    selectedCount = 0;
    selectedIndex = -1;
    selectedRow = nullptr;
    if (only) {
      only->selected = false;
      InvalidateRowArea(only);
    }
    return;
  }
  if (!row) {
    for (auto& r : rows) r->selected = false;
    selectedCount = 0;
    selectedIndex = -1;
    selectedRow = nullptr;
    InvalidateRows();
    return;
  }
  if (!row->selected) return;
  row->selected = false;
  --selectedCount;
  InvalidateRowArea(row);
  if (row != selectedRow) return;
  selectedIndex = -1;
  selectedRow = nullptr;
  // The current row must be a selected one, so the lowest remaining takes over: with 2, 5 and 7
  // selected and 5 current, dropping 5 makes 2 current.
  for (int i = 0; i < RowCount(); ++i) {
    if (rows[static_cast<size_t>(i)]->selected) {
      selectedIndex = i;
      selectedRow = rows[static_cast<size_t>(i)].get();
      break;
    }
  }
}

int CGraphicListView::GetSelectedRowOffset() const {
  if (!selectedRow) return 0;
  // GetRowTop counts from the rows area's top, scrolled by verticalOffset.
  return GetRowTop(selectedRow) - rowsArea.Top + verticalOffset;
}

// Modes: 1 puts the row near the top and 3 near the bottom, each with half a default row of
// margin, 2 centres it, 4 picks 1 or 3. With offset 100, 200 visible and rows of 40, a row at 320
// ends at 360, past 300, so mode 4 becomes 3 and scrolls to 360 - 200 + 20 = 180.
void CGraphicListView::EnsureSelectedVisible(int mode, bool onlyWhenHidden) {
  if (!selectedRow) return;
  const int top = GetSelectedRowOffset();
  const int bottom = top + selectedRow->height;
  const int visible = rowsArea.Height();
  const int windowEnd = verticalOffset + visible;
  if ((onlyWhenHidden || mode == 4) && top >= verticalOffset && bottom <= windowEnd) return;
  if (mode == 4) mode = bottom <= windowEnd ? 1 : 3;
  if (mode == 1)
    ScrollTo(top - defaultRowHeight / 2);
  else if (mode == 3)
    ScrollTo(bottom - visible + defaultRowHeight / 2);
  else if (mode == 2)
    ScrollTo(top + (selectedRow->height - visible) / 2);
}

void CGraphicListView::ScrollTo(int y) {
  const int visible = rowsArea.Height();
  // Also keeps the clamp's upper bound below from going negative.
  if (contentHeight <= visible) return;
  if (vertBar) {
    vertBar->SetPosition(y);  // reports back through VertScrolled
    return;
  }
  verticalOffset = std::clamp(y, 0, contentHeight - visible);
  InvalidateRows();
}

// The search includes index itself, and a start outside the list gives -1, so callers may pass
// current + 1 or current - 1 unchecked.
int CGraphicListView::NextShown(int index, int step) const {
  for (; index >= 0 && index < RowCount(); index += step)
    if (rows[static_cast<size_t>(index)]->shown) return index;
  return -1;
}

// Unselectable rows are not stepped over: the selection then stays.
void CGraphicListView::SelectNext() {
  if (rows.empty()) return;
  int current = -1;
  if (selectedRow) {
    // The stored index is used only while it still leads to the current row; otherwise the row is
    // searched for.
    current = GetRow(selectedIndex) == selectedRow ? selectedIndex : IndexOfRow(selectedRow);
    if (current < 0) return;
  }
  const int found = NextShown(current + 1, 1);
  // At the last shown row a single selection stays, while a multiple one shrinks to the current
  // row.
  if (found >= 0)
    SelectRow(GetRow(found), found, 0);
  else if (selectedCount > 1)
    SelectRow(selectedRow, current, 0);
}

void CGraphicListView::SelectPrevious() {
  if (rows.empty()) return;
  // Starting one past the end makes the last shown row the target when nothing is selected.
  int current = RowCount();
  if (selectedRow) {
    current = GetRow(selectedIndex) == selectedRow ? selectedIndex : IndexOfRow(selectedRow);
    if (current < 0) return;
  }
  const int found = NextShown(current - 1, -1);
  if (found >= 0)
    SelectRow(GetRow(found), found, 0);
  else if (selectedCount > 1)
    SelectRow(selectedRow, current, 0);
}
