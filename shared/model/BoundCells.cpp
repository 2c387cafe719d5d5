#include "shared/model/BoundCells.h"

#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"

namespace model {
namespace {

template <class Accept>
void SetBound(const TBoundCells& cells, uint8_t state, Accept accept) {
  if (cells.empty()) return;
  std::vector<CGraphicListCell*> snapshot;
  snapshot.reserve(cells.size());
  for (const auto& entry : cells) snapshot.push_back(entry.first);
  for (CGraphicListCell* cell : snapshot) {
    if (!cells.contains(cell)) continue;
    CGraphicListCellCheck* check = AsCheckCell(cell);
    if (check && accept(*check)) check->SetChecked(state);
  }
}

}  // namespace

CGraphicListCellCheck* AsCheckCell(CGraphicListCell* cell) {
  if (!cell || cell->ClassName() != L"CGraphicListCellCheck") return nullptr;
  return dynamic_cast<CGraphicListCellCheck*>(cell);
}

void BindCell(TBoundCells& cells, CGraphicListCell* cell) {
  if (cell) cells.try_emplace(cell, cell);
}

void SetCheckCells(const TBoundCells& cells, uint8_t state) {
  SetBound(cells, state, [](const CGraphicListCellCheck&) { return true; });
}

void SetCheckCellsOfRow(const TBoundCells& cells, uint8_t state, const void* rowData) {
  SetBound(cells, state, [rowData](const CGraphicListCellCheck& cell) {
    return cell.row && cell.row->data == rowData;
  });
}

void SetCheckCells(const std::vector<CGraphicListCell*>& cells, uint8_t state) {
  // Indexed: a change closure may append to the list.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (CGraphicListCellCheck* check = AsCheckCell(cells[i])) check->SetChecked(state);
  }
}

}  // namespace model
