// Setting the check cells bound to a record, safe against change closures
// that unbind cells while it runs.
#include "shared/model/BoundCells.h"

#include <array>

#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"

namespace model {
namespace {

template <class Accept>
void SetBound(const TBoundCells& cells, uint8_t state, Accept accept) {
  if (cells.empty()) return;
  // The cells as they are now; a record is shown in a few lists at most, so
  // the copy usually stays on the stack.
  constexpr size_t kOnStack = 8;
  std::array<CGraphicListCell*, kOnStack> few{};
  std::vector<CGraphicListCell*> many;
  CGraphicListCell** snapshot = few.data();
  if (cells.size() > kOnStack) {
    many.resize(cells.size());
    snapshot = many.data();
  }
  size_t n = 0;
  for (const auto& entry : cells) snapshot[n++] = entry.first;
  for (size_t i = 0; i < n; ++i) {
    CGraphicListCell* cell = snapshot[i];
    if (i > 0 && !cells.contains(cell)) continue;  // unbound by a change closure
    CGraphicListCellCheck* check = AsCheckCell(cell);
    if (check && accept(*check)) check->SetChecked(state);
  }
}

}  // namespace

// A type test in place of comparing class names: the same cells, without
// building a name for every cell of every change.
CGraphicListCellCheck* AsCheckCell(CGraphicListCell* cell) { return dynamic_cast<CGraphicListCellCheck*>(cell); }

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
