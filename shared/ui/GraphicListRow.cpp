// A list row and its cells.
#include "shared/ui/GraphicListRow.h"

#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicListView.h"

CGraphicListRow::~CGraphicListRow() {
  if (!view) return;
  if (view->OnRowDeleted) view->OnRowDeleted(this);
  for (auto& cell : cells) {
    if (view->OnCellDeleted) view->OnCellDeleted(cell.get());
    cell.reset();
  }
}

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
    const TColor s = selectedColor == -2 && view ? view->selectedRowColor : selectedColor;
    if (s != -1) colour = s;
  }
  if (view && view->hoveredRow == this) {
    const TColor h = hoveredColor == -2 ? view->hoveredRowColor : hoveredColor;
    if (h != -1) colour = h;
  }
  if (colour == -1) return;
  canvas.SetPen(-1, 0);
  canvas.SetBrushColor(colour);
  int width = 0;
  if (view) width = kind == rkHeader ? view->headerArea.Width() : view->rowsArea.Width();
  canvas.GetCanvas()->FillRect(TRect{0, context.top, width, context.top + height});
}

void CGraphicListRow::DrawCells(CGraphicCanvas& canvas, const CListPaintContext& context) {
  if (!context.columns) return;
  int x = context.firstColumnLeft;
  for (int i = context.firstColumn; i <= context.lastColumn && i < CellCount(); ++i) {
    const int w = (*context.columns)[static_cast<size_t>(i)]->width;
    Cell(i)->Draw(canvas, TRect{x, context.top, x + w, context.top + height});
    x += w + context.columnSpacing;
  }
}
