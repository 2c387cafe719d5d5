// COpcjaZadaniaPacjenta: one row of `OpcjeZadaniaPacjenta`, one option value used in a patient task. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "shared/db/Statement.h"

class COpcjaZadaniaPacjenta {
 public:
  RIVO_RECORD_COLUMNS(COpcjaZadaniaPacjenta, 4);

  COpcjaZadaniaPacjenta() = default;
  RIVO_RECORD_ROW_CONSTRUCTOR(COpcjaZadaniaPacjenta)
  ~COpcjaZadaniaPacjenta();

  CDBField idOpcjiZadaniaPacjenta;
  CDBField idZadaniaPacjenta;
  CDBField idOpcjiZadania;
  CDBField wartosc;
};
