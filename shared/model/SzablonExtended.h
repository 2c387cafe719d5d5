// CSzablonExtended: a word template with the check state the resources tab
// shows for it (0, 1 or 2) and the cells that show it. The number of checked
// templates is kept with the state.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "shared/model/Szablon.h"

class CGraphicListCell;

class CSzablonExtended : public CSzablon {
 public:
  CSzablonExtended();
  // The template loader's: one field of a `Szablony` row per column, in
  // column order.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CSzablonExtended(F... fields) : CSzablon(fields...) {
    SetCheckState(0);
  }
  ~CSzablonExtended() override;

  // Counts the template in or out of the checked ones, sets the bound check
  // cells, and only then stores the state, so a cell's change closure still
  // reads the old one. Returns the state.
  uint8_t SetCheckState(uint8_t state);

  uint8_t checkState = 0;
  // Appended by the template list of the resources tab; borrowed.
  std::vector<CGraphicListCell*> cells;

  // The number of templates whose state is not 0.
  static inline int32_t checkedTemplates = 0;
};
