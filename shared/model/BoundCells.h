// The list cells that show a record's check state. The list views own the
// cells; a record only keeps pointers to them, in the order they were bound,
// so cells are repainted (and their change closures fire) in a stable order.
// Only check cells are set; a record may be bound to cells of other kinds.
#pragma once

#include <cstdint>
#include <vector>

#include "shared/model/InsertionOrderedMap.h"

class CGraphicListCell;
class CGraphicListCellCheck;

using TBoundCells = InsertionOrderedMap<CGraphicListCell*, CGraphicListCell*>;

namespace model {

// The cell as a check cell, or null for a cell of another kind (or null).
CGraphicListCellCheck* AsCheckCell(CGraphicListCell* cell);

// Binds the cell once; a null cell is ignored.
void BindCell(TBoundCells& cells, CGraphicListCell* cell);

// Sets every bound check cell to the state. A change closure may unbind
// cells while this runs: a cell that is no longer bound is skipped.
void SetCheckCells(const TBoundCells& cells, uint8_t state);
// The same for the check cells whose row carries `rowData`.
void SetCheckCellsOfRow(const TBoundCells& cells, uint8_t state, const void* rowData);
// The same for a plain list of cells.
void SetCheckCells(const std::vector<CGraphicListCell*>& cells, uint8_t state);

}  // namespace model
