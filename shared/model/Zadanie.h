// CZadanie: one row of `Zadania`, a task kind; the exercise plug-ins register theirs. One value per column in column
// order, then the relations; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CZadanie : public TObject {
 public:
  RIVO_RECORD_COLUMNS(CZadanie, 6);

  CZadanie() = default;
  RIVO_RECORD_ROW_CONSTRUCTOR(CZadanie)
  ~CZadanie() override;

  CDBField idZadania;
  CDBField nazwa;
  CDBField nazwaWyswietlana;
  CDBField opis;
  CDBField uwagi;
  CDBField typ;
  // The stored patient tasks of this kind (filled by the linking operation).
  std::vector<CZadaniePacjenta*> zadaniaPacjenta;
};
