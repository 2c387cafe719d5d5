// The count of usable material behind an exercise's matching-type rows: how
// many media combinations and how many distinct words the current selection
// offers to the rows in use. Each row names a media type on its left and on
// its right side, or "wszystkie" (0) for every type that side's box lists;
// each unordered pair of types counts once per recount, however many rows
// name it. The start buttons compare these numbers with the exercise's
// requirements ("Mało zasobów.").
//
// The recount reads only the setting's boxes and the selection index, and
// writes only the setting's two chosen numbers.
#pragma once

#include "shared/model/SelectionIndex.h"

class CGraphicComboBox;
class STypyDopasowan;

namespace shell {

// The value of a box's selected entry (its CTInteger), -1 without a
// selection or a box.
int SelectedBoxValue(const CGraphicComboBox* box);

// Rows 1 to the row-count box's value (at most the rows built; none without
// a selected count) are counted over `index`. A side without a selected
// entry names no type: its row adds nothing and looks nothing up. Pairs
// looked up leave their (possibly empty) maps in the index, as every
// reader's lookup does.
void RecountMatchingTypes(STypyDopasowan& setting, THmParyTypowSlowa& index);

}  // namespace shell
