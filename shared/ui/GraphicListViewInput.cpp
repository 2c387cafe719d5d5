// The list view's input: mapping a point to a row and a cell, routing
// presses, moves and releases to the rows (which pass them on to their
// cells), double clicks, hover, and the keys.
//
// A left press is tracked from the press to the release: the row that took
// it gets every later move and the release in its own coordinates, unless a
// screen lets it go (EndRowDrag). A double click acts on the row that the
// first click selected: the second press takes that row again without a hit
// test and its release fires OnDblClick.
//
// Rows, cells and the closures may delete rows or the view itself, so every
// call that can run one goes through GuardedCall.
#include "platform/window/Messages.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/Reentrancy.h"

namespace {

constexpr wchar_t kCtrlA = 1;

}  // namespace

CGraphicListRow* CGraphicListView::RowAtY(int y, int& index, int& top) const {
  const int height = rowsArea.Height();
  int t = -verticalOffset;
  for (int i = 0; i < RowCount(); ++i) {
    const CGraphicListRow* row = rows[static_cast<size_t>(i)].get();
    if (!row->shown) continue;
    const int end = t + row->height + rowSpacing;
    if (end > y) {
      index = i;
      top = t;
      return rows[static_cast<size_t>(i)].get();
    }
    if (end >= height) break;
    t = end;
  }
  index = -1;
  return nullptr;
}

CGraphicListView::CHit CGraphicListView::HitTest(int x, int y) const {
  CHit hit;
  if (rowsArea.Contains(x, y)) {
    hit.area = haRows;
    const int inRows = y - rowsArea.Top;
    int top = 0;
    hit.row = RowAtY(inRows, hit.index, top);
    hit.x = x + horizontalOffset - rowsArea.Left;
    hit.y = hit.row ? inRows - top : inRows;
  } else if (headerRow && headerArea.Contains(x, y)) {
    hit.area = haHeader;
    hit.row = headerRow.get();
    hit.x = x + horizontalOffset - headerArea.Left;
    hit.y = y - headerArea.Top;
  }
  return hit;
}

void CGraphicListView::SetHoveredRow(CGraphicListRow* row) {
  if (row == hoveredRow) return;
  if (CGraphicListRow* old = hoveredRow) {
    const bool alive = GuardedCall(this, [&] {
      old->MouseLeave();
      if (old->kind == CGraphicListRow::rkBody) FireClosure(OnRowLeave, old);
    });
    if (!alive) return;
  }
  hoveredRow = row;
  if (!row) return;
  row->MouseEnter();
  if (row->kind == CGraphicListRow::rkBody) FireClosure(OnRowEnter, row);
}

void CGraphicListView::EndRowDrag() {
  if (!buttonHeld || !pressedRow) return;
  captureReleased = true;
  pressedRow = nullptr;
  pressedCell = -1;
}

CGraphicComponent* CGraphicListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (buttonHeld) {
    if (CGraphicListRow* row = pressedRow) row->MouseDown(button, shift, x - pressOffsetX, y - pressOffsetY);
    return this;
  }
  captureReleased = false;
  CGraphicComponent* taken = nullptr;
  if (!GuardedCall(this, [&] { taken = CGraphicComponent::MouseDown(button, shift, x, y); })) return nullptr;
  if (taken != this) return taken;  // a scroll bar
  if (button == mbLeft) {
    buttonHeld = true;
    pressedRow = nullptr;
  }
  const bool doubleClick = OnDblClick && form_ && form_->DoubleClick();
  if (doubleClick && lastClickedRow) {
    pressedRow = lastClickedRow;
    return this;
  }
  lastClickedRow = nullptr;
  const CHit hit = HitTest(x, y);
  bool handled = false;
  if (hit.row) {
    if (button == mbLeft) {
      pressOffsetX = x - hit.x;
      pressOffsetY = y - hit.y;
      pressedRow = hit.row;
    }
    if (!GuardedCall(this, [&] { handled = hit.row->MouseDown(button, shift, hit.x, hit.y); })) return nullptr;
    // A closure may have deleted the row meanwhile.
    if (hit.row != GetRow(hit.index)) return this;
  }
  if (!handled && hit.area == haRows && button == mbLeft && (hit.row || emptyClickClears) &&
      !GuardedCall(this, [&] { SelectRow(hit.row, hit.index, shift); }))
    return nullptr;
  return this;
}

CGraphicComponent* CGraphicListView::MouseMove(TShiftState shift, int x, int y) {
  const bool doubleClick = OnDblClick && form_ && form_->DoubleClick();
  if (!buttonHeld || captureReleased) {
    if (!(buttonHeld && captureReleased)) {
      CGraphicComponent* taken = nullptr;
      if (!GuardedCall(this, [&] { taken = CGraphicComponent::MouseMove(shift, x, y); })) return nullptr;
      if (taken != this) return taken;
      if (doubleClick) return this;
    }
    const CHit hit = HitTest(x, y);
    if (!GuardedCall(this, [&] { SetHoveredRow(hit.row); })) return nullptr;
    if (hit.row && hit.row == hoveredRow && !GuardedCall(this, [&] { hit.row->MouseMove(shift, hit.x, hit.y); }))
      return nullptr;
    return this;
  }
  if (!pressedRow || doubleClick) return this;
  const int rx = x - pressOffsetX;
  const int ry = y - pressOffsetY;
  const bool over = form_ && form_->Hovered() == this && ry >= 0 && ry < pressedRow->height;
  if (!GuardedCall(this, [&] { SetHoveredRow(over ? pressedRow : nullptr); })) return nullptr;
  CGraphicListRow* const row = pressedRow;
  if (row && !GuardedCall(this, [&] { row->MouseMove(shift, rx, ry); })) return nullptr;
  return this;
}

void CGraphicListView::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) {
  if (!buttonHeld || captureReleased) {
    const CHit hit = HitTest(x, y);
    if (hit.row && !GuardedCall(this, [&] { hit.row->MouseUp(button, shift, hit.x, hit.y); })) return;
    if (captureReleased && button == mbLeft) {
      buttonHeld = false;
      captureReleased = false;
    }
  } else {
    if (CGraphicListRow* row = pressedRow) {
      if (OnDblClick && form_ && form_->DoubleClick() && lastClickedRow && row->selectable &&
          row->kind == CGraphicListRow::rkBody) {
        if (!row->selected && multiSelection && (shift & ssCtrl) &&
            !GuardedCall(this, [&] { SelectRow(row, -1, shift); }))
          return;
        if (!GuardedCall(this, [&] { FireClosure(OnDblClick, this); })) return;
      }
      // The double click's closure may have deleted the row.
      if (row == pressedRow) {
        bool handled = false;
        if (!GuardedCall(this, [&] { handled = row->MouseUp(button, shift, x - pressOffsetX, y - pressOffsetY); }))
          return;
        if (button == mbLeft) {
          // A row deleted meanwhile is no longer the pressed one.
          lastClickedRow = handled || pressedRow != row ? nullptr : row;
          pressedRow = nullptr;
        }
      }
    }
    if (button == mbLeft) buttonHeld = false;
  }
  CGraphicComponent::MouseUp(button, shift, x, y, forced);
}

void CGraphicListView::Click() {
  if (OnDblClick && form_ && form_->DoubleClick()) return;
  CGraphicComponent::Click();
}

void CGraphicListView::MouseLeave(int reason) {
  if (GuardedCall(this, [&] { CGraphicComponent::MouseLeave(reason); })) SetHoveredRow(nullptr);
}

void CGraphicListView::KeyDown(uint16_t& key, TShiftState) {
  switch (key) {
    case platform::VK_LEFT:
    case platform::VK_RIGHT:
      if (horzBar) horzBar->SetPosition(horzBar->Position + (key == platform::VK_LEFT ? -1 : 1) * (horzBar->Page / 2));
      break;
    case platform::VK_UP:
      SelectPrevious();
      break;
    case platform::VK_DOWN:
      SelectNext();
      break;
    default:
      break;
  }
}

void CGraphicListView::KeyPress(wchar_t& key) {
  if (multiSelection && key == kCtrlA) SelectAll();
}
