// CSzablon: one row of `Szablony`, a word template. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/Object.h"
#include "shared/db/Statement.h"

class CSzablon : public TObject {
 public:
  RIVO_RECORD_COLUMNS(CSzablon, 5);

  CSzablon() = default;
  RIVO_RECORD_ROW_CONSTRUCTOR(CSzablon)
  ~CSzablon() override;

  CDBField idSzablonu;
  CDBField nazwa;
  CDBField typ;
  CDBField opis;
  CDBField wpisano;
};
