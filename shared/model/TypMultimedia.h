// CTypMultimedia: one row of `TypyMultimediow`, a media type. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/Object.h"
#include "shared/db/Statement.h"

class CTypMultimedia : public TObject {
 public:
  RIVO_RECORD_COLUMNS(CTypMultimedia, 7);

  // Made only from rows.
  RIVO_RECORD_ROW_CONSTRUCTOR(CTypMultimedia)
  ~CTypMultimedia() override;

  CDBField idTypu;
  CDBField nazwa;
  CDBField nazwaWyswietlana;
  CDBField nazwaSkrocona;
  CDBField opis;
  CDBField dostepny;
  CDBField kolejnosc;

};
