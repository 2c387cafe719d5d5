// CSlowo: one row of `Slowa`, a word of the library. One value per column in column
// order, then the relations; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CSlowo : public TObject {
 public:
  RIVO_RECORD_COLUMNS(CSlowo, 15);

  CSlowo() = default;
  RIVO_RECORD_ROW_CONSTRUCTOR(CSlowo)
  ~CSlowo() override;

  CDBField idSlowa;
  CDBField idTworcy;
  CDBField powiazanie;
  CDBField opcjeSlowa;
  CDBField nazwa;
  CDBField napis;
  CDBField napisBezOgonkow;
  CDBField liczbaSylab;
  CDBField przesylabowane;
  CDBField opis;
  CDBField uwagi;
  CDBField predefiniowane;
  CDBField dataDodania;
  CDBField dataEdycji;
  CDBField dostepny;
  // The word's media items and groups (filled by the linking operations).
  std::vector<CMultimedia*> multimedia;
  std::vector<CGrupa*> grupy;
};
