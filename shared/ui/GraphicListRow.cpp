// A list row and its cells.
#include "shared/ui/GraphicListRow.h"

#include <algorithm>
#include <limits>

#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/Reentrancy.h"

// A closure may delete the view itself: the cells then go unreported.
CGraphicListRow::~CGraphicListRow() {
  // A row outside a view has nobody to tell, and its cells simply go with the vector.
  if (!view) return;
  const platform::LifeWatch viewAlive = view->Watch();
  FireClosure(view->OnRowDeleted, this);
  // The watch is asked again for each cell, since the closure run for the cell before may have
  // deleted the view. A cell is freed only after its closure has returned, so the closure still
  // gets a whole object.
  for (auto& cell : cells) {
    if (viewAlive.Alive()) FireClosure(view->OnCellDeleted, cell.get());
    cell.reset();
  }
}

// Takes ownership of the cell. The index is read before the cell goes in, so the first cell gets 0
// and a cell's index matches the column it stands under.
void CGraphicListRow::AddCell(CGraphicListCell* cell) {
  cell->row = this;
  cell->columnIndex = CellCount();
  cells.emplace_back(cell);
  Invalidate();
}

CGraphicListCell* CGraphicListRow::AddTextCell(const UnicodeString& text) {
  auto* cell = new CGraphicListCell;
  cell->text = text;
  AddCell(cell);
  return cell;
}

void CGraphicListRow::SetCellsAlignment(unsigned flags) {
  for (auto& cell : cells) cell->SetAlignment(flags);
}

// Until the view has painted the row there is nothing on screen to renew.
void CGraphicListRow::Invalidate() {
  if (drawn && view) view->InvalidateRowArea(this);
}

// The view finds the column and the row then checks that it has a cell there: with three columns
// and two cells, a point in the third column gives -1, although left has already been set.
int CGraphicListRow::CellAt(int x, int& left) const {
  if (!view) return -1;
  const int index = view->ColumnAt(x, left);
  return index >= 0 && index < CellCount() ? index : -1;
}

void CGraphicListRow::Draw(CGraphicCanvas& canvas, const CListPaintContext& context) {
  DrawBackground(canvas, context);
  DrawCells(canvas, context);
}

void CGraphicListRow::DrawBackground(CGraphicCanvas& canvas, const CListPaintContext& context) {
  TColor colour = backgroundColor;
  if (selected) {
    // In both row colours -2 stands for the view's colour and -1 for none, which keeps the colour
    // chosen so far. Hover is looked at after selection, so its colour wins on a selected row.
    const TColor s = selectedColor == -2 && view ? view->selectedRowColor : selectedColor;
    if (s != -1) colour = s;
  }
  if (view && view->hoveredRow == this) {
    const TColor h = hoveredColor == -2 ? view->hoveredRowColor : hoveredColor;
    if (h != -1) colour = h;
  }
  // Nothing is filled here, so what the view painted beneath the rows shows through.
  if (colour == -1) return;
  canvas.SetPen(-1, 0);
  canvas.SetBrushColor(colour);
  int width = 0;
  if (view) width = kind == rkHeader ? view->headerArea.Width() : view->rowsArea.Width();
  canvas.GetCanvas()->FillRect(TRect{0, context.top, width, context.top + height});
}

void CGraphicListRow::DrawCells(CGraphicCanvas& canvas, const CListPaintContext& context) {
  if (!context.columns) return;
  // A cell that runs past the shown area (under the scroll bar) is drawn in
  // the part that shows, so its text is cut with its ellipsis there.
  const int shownRight = ShownRight();
  int x = context.firstColumnLeft;
  // The cell count bounds the loop too, because a row may hold fewer cells than the list has
  // columns.
  for (int i = context.firstColumn; i <= context.lastColumn && i < CellCount(); ++i) {
    const int w = (*context.columns)[static_cast<size_t>(i)]->width;
    Cell(i)->Draw(canvas, TRect{x, context.top, std::min(x + w, shownRight), context.top + height});
    x += w + context.columnSpacing;
  }
}

int CGraphicListRow::ShownRight() const {
  // Without a view there is no edge to cut at, and the largest int leaves the cells' right edges
  // as they are.
  if (!view) return std::numeric_limits<int>::max();
  return kind == rkHeader ? view->headerArea.Width() : view->rowsArea.Width();
}

// The leave closure runs while hoveredCell still holds the old index, the enter closure once it
// holds the new one. An index without a cell, such as -1, is stored but enters nothing.
void CGraphicListRow::SetHoveredCell(int index) {
  if (!view || index == view->hoveredCell) return;
  const bool header = kind == rkHeader;
  const int old = view->hoveredCell;
  if (old >= 0 && old < CellCount()) {
    Cell(old)->MouseLeave();
    const auto& leave = header ? view->OnHeaderCellLeave : view->OnCellLeave;
    if (leave) leave(Cell(old), old);
  }
  view->hoveredCell = index;
  if (index >= 0 && index < CellCount()) {
    Cell(index)->MouseEnter();
    const auto& enter = header ? view->OnHeaderCellEnter : view->OnCellEnter;
    if (enter) enter(Cell(index), index);
  }
}

// Only a left press starts the press the view tracks, always from the cell
// under the pointer; a right press while none is tracked reaches that cell
// and leaves nothing behind (no release of its own clears it).
bool CGraphicListRow::MouseDown(int button, unsigned shift, int x, int y) {
  if (!view) return false;
  if (button == mbLeft) view->pressedCell = view->hoveredCell;
  bool handled = false;
  // While a press is tracked its cell gets further presses too, even with the pointer elsewhere.
  const int pressed = view->buttonHeld ? view->pressedCell : view->hoveredCell;
  if (pressed >= 0 && pressed < CellCount())
    handled = Cell(pressed)->MouseDown(button, shift, x - view->hoveredCellLeft, y);
  if (!handled && kind == rkBody && view->OnRowMouseDown) view->OnRowMouseDown(this, button, shift, x, y);
  return handled;
}

void CGraphicListRow::MouseMove(unsigned shift, int x, int y) {
  if (!view) return;
  if (view->buttonHeld) {
    const int pressed = view->pressedCell;
    if (pressed < 0 || pressed >= CellCount()) return;
    // hoveredCellLeft is not renewed during a tracked press, so it still gives the pressed cell's
    // left edge. With a left edge of 100 and a width of 80, x from 100 to 179 is inside.
    const int cx = x - view->hoveredCellLeft;
    const bool inside = view->hoveredRow == this && cx >= 0 && cx < view->GetColumnWidth(pressed);
    // Dragging off the cell removes its hover and coming back restores it; MouseUp relies on this
    // to tell a click from a press that was dragged away.
    SetHoveredCell(inside ? pressed : -1);
    Cell(pressed)->MouseMove(shift, cx, y);
    return;
  }
  const int index = CellAt(x, view->hoveredCellLeft);
  SetHoveredCell(index);
  if (index != -1) Cell(index)->MouseMove(shift, x - view->hoveredCellLeft, y);
}

bool CGraphicListRow::MouseUp(int button, unsigned shift, int x, int y) {
  if (!view) return false;
  bool handled = false;
  const int pressed = view->pressedCell;
  if (view->buttonHeld && pressed >= 0 && pressed < CellCount()) {
    CGraphicListCell* cell = Cell(pressed);
    // A click needs the left button released over the cell it was pressed on, and it comes before
    // the cell's own MouseUp.
    if (button == 0 && view->hoveredCell == pressed) {
      cell->Click();
      const auto& click = kind == rkHeader ? view->OnHeaderCellClick : view->OnCellClick;
      if (click) click(cell, pressed);
    }
    handled = cell->MouseUp(button, shift, x - view->hoveredCellLeft, y);
    if (button == 0) view->pressedCell = -1;
  } else if (!view->buttonHeld) {
    // A local left edge is used so that a release without a tracked press does not disturb
    // hoveredCellLeft. The cell's answer is dropped and the release counts as not handled.
    int left = 0;
    const int index = CellAt(x, left);
    if (index != -1) Cell(index)->MouseUp(button, shift, x - left, y);
  }
  if (kind == rkBody && view->OnRowMouseUp) view->OnRowMouseUp(this, button, shift, x, y);
  return handled;
}

// False when hovering cannot change the row's look, either by its own -1 or by a -1 taken over
// from the view, which spares a repaint.
bool CGraphicListRow::HoverColourApplies() const {
  return hoveredColor != -1 && !(hoveredColor == -2 && view && view->hoveredRowColor == -1);
}

void CGraphicListRow::MouseEnter() {
  if (HoverColourApplies()) Invalidate();
}

void CGraphicListRow::MouseLeave() {
  if (HoverColourApplies()) Invalidate();
  // The hovered cell is shared by the whole view, so it is cleared here before another row starts
  // with its own indexes.
  SetHoveredCell(-1);
}
