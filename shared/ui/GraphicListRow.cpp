// A list row and its cells.
#include "shared/ui/GraphicListRow.h"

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

// Only rows shown by a list view repaint; a row outside one has nothing to
// repaint.
void CGraphicListRow::Invalidate() {}
