// CGrupa: one row of `Grupy`, a group of words; groups form a tree. One value per column in column
// order, then the relations; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CGrupa : public TObject {
 public:
  RIVO_RECORD_COLUMNS(CGrupa, 10);

  CGrupa() = default;
  RIVO_RECORD_ROW_CONSTRUCTOR(CGrupa)
  ~CGrupa() override;

  CDBField idGrupy;
  CDBField nadGrupa;
  CDBField idTworcy;
  CDBField nazwa;
  CDBField nazwaWyswietlana;
  CDBField opis;
  CDBField predefiniowana;
  CDBField dataDodania;
  CDBField dataEdycji;
  CDBField dostepny;
  // The parent group, the group's author and its words (filled by the
  // linking operations).
  CGrupa* parent = nullptr;
  CTworca* tworca = nullptr;
  std::vector<CSlowo*> slowa;
};
