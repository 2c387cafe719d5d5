// The list view's input: mapping a point to a row and a cell, routing
// presses, moves and releases to the rows (which pass them on to their
// cells), double clicks, hover, and the keys.
//
// A left press is tracked from the press to the release: the row that took
// it gets every later move and the release in its own coordinates, unless a
// screen lets it go (EndRowDrag). A double click acts on the row that the
// first click selected: the second press takes that row again without a hit
// test and its release fires OnDblClick.
#include "platform/window/Messages.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicScrollBar.h"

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
  const platform::LifeWatch self = Watch();
  if (CGraphicListRow* old = hoveredRow) {
    old->MouseLeave();
    if (old->kind == CGraphicListRow::rkBody)
      if (TRowEvent e = OnRowLeave) e(old);
    if (!self.Alive()) return;
  }
  hoveredRow = row;
  if (!row) return;
  row->MouseEnter();
  if (row->kind == CGraphicListRow::rkBody)
    if (TRowEvent e = OnRowEnter) e(row);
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
  const platform::LifeWatch self = Watch();
  CGraphicComponent* taken = CGraphicComponent::MouseDown(button, shift, x, y);
  if (!self.Alive()) return nullptr;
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
    handled = hit.row->MouseDown(button, shift, hit.x, hit.y);
    if (!self.Alive()) return nullptr;
    // A closure may have deleted the row meanwhile.
    if (hit.row != GetRow(hit.index)) return this;
  }
  if (!handled && hit.area == haRows && button == mbLeft && (hit.row || emptyClickClears))
    SelectRow(hit.row, hit.index, shift);
  return self.Alive() ? this : nullptr;
}

CGraphicComponent* CGraphicListView::MouseMove(TShiftState shift, int x, int y) {
  const platform::LifeWatch self = Watch();
  const bool doubleClick = OnDblClick && form_ && form_->DoubleClick();
  if (!buttonHeld || captureReleased) {
    if (!(buttonHeld && captureReleased)) {
      CGraphicComponent* taken = CGraphicComponent::MouseMove(shift, x, y);
      if (!self.Alive()) return nullptr;
      if (taken != this) return taken;
      if (doubleClick) return this;
    }
    const CHit hit = HitTest(x, y);
    SetHoveredRow(hit.row);
    if (!self.Alive()) return nullptr;
    if (hit.row && hit.row == hoveredRow) hit.row->MouseMove(shift, hit.x, hit.y);
    return self.Alive() ? this : nullptr;
  }
  if (!pressedRow || doubleClick) return this;
  const int rx = x - pressOffsetX;
  const int ry = y - pressOffsetY;
  const bool over = form_ && form_->Hovered() == this && ry >= 0 && ry < pressedRow->height;
  SetHoveredRow(over ? pressedRow : nullptr);
  if (!self.Alive()) return nullptr;
  if (CGraphicListRow* row = pressedRow) row->MouseMove(shift, rx, ry);
  return self.Alive() ? this : nullptr;
}

void CGraphicListView::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) {
  const platform::LifeWatch self = Watch();
  if (!buttonHeld || captureReleased) {
    const CHit hit = HitTest(x, y);
    if (hit.row) hit.row->MouseUp(button, shift, hit.x, hit.y);
    if (!self.Alive()) return;
    if (captureReleased && button == mbLeft) {
      buttonHeld = false;
      captureReleased = false;
    }
  } else {
    if (CGraphicListRow* row = pressedRow) {
      if (OnDblClick && form_ && form_->DoubleClick() && lastClickedRow && row->selectable &&
          row->kind == CGraphicListRow::rkBody) {
        if (!row->selected && multiSelection && (shift & ssCtrl)) SelectRow(row, -1, shift);
        if (!self.Alive()) return;
        if (TViewEvent e = OnDblClick) e(this);
        if (!self.Alive()) return;
      }
      // The double click's closure may have deleted the row.
      if (row == pressedRow) {
        const bool handled = row->MouseUp(button, shift, x - pressOffsetX, y - pressOffsetY);
        if (!self.Alive()) return;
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
  const platform::LifeWatch self = Watch();
  CGraphicComponent::MouseLeave(reason);
  if (self.Alive()) SetHoveredRow(nullptr);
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
