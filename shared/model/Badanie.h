// CBadanie: one row of `Badania`, an examination of a patient. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/Object.h"
#include "shared/db/Statement.h"

class CBadanie : public TObject {
 public:
  RIVO_RECORD_COLUMNS(CBadanie, 15);

  // Made only from rows.
  RIVO_RECORD_ROW_CONSTRUCTOR(CBadanie)
  ~CBadanie() override;

  CDBField idBadania;
  CDBField idPacjenta;
  CDBField dataBadania;
  CDBField lat_reka;
  CDBField lat_ucho;
  CDBField lat_oko;
  CDBField mowa_prawidlowa;
  CDBField mowa_sygmatyzm;
  CDBField mowa_sygmatyzmDef;
  CDBField mowa_rotacyzm;
  CDBField mowa_rotacyzmDef;
  CDBField mowa_dyslalia;
  CDBField mowa_jakanie;
  CDBField mowa_orm;
  CDBField mowa_inne;

};
