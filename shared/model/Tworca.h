// CTworca: one row of `Tworcy`, an author of words, groups and media. One value per column in column
// order, then the relations; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CTworca {
 public:
  RIVO_RECORD_COLUMNS(CTworca, 12);

  CTworca() = default;
  RIVO_RECORD_ROW_CONSTRUCTOR(CTworca)
  ~CTworca();

  CDBField idTworcy;
  CDBField imie;
  CDBField nazwisko;
  CDBField instytucja;
  CDBField typ;
  CDBField uwagi;
  CDBField dataDodania;
  CDBField dataEdycji;
  CDBField predefiniowany;
  CDBField uniqueId;
  CDBField lokalny;
  CDBField edytowalne;
  // The author's media items (filled by the linking operation).
  std::vector<CMultimedia*> multimedia;
};
