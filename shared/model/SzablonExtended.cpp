// A template's check state and the count of checked templates.
#include "shared/model/SzablonExtended.h"

#include "shared/model/BoundCells.h"

CSzablonExtended::CSzablonExtended() { SetCheckState(0); }

CSzablonExtended::~CSzablonExtended() = default;

// The total moves only when the state crosses 0: going 0, 1, 2, 0 adds one, changes nothing, then
// takes one away. Setting 0 on a new template counts nothing.
uint8_t CSzablonExtended::SetCheckState(uint8_t state) {
  if (checkState == 0 && (state == 1 || state == 2)) {
    ++checkedTemplates;
  } else if ((checkState == 1 || checkState == 2) && state == 0 && checkedTemplates > 0) {
    --checkedTemplates;
  }
  model::SetCheckCells(cells, state);
  checkState = state;
  return checkState;
}
