// CZadaniePacjenta: one row of `ZadaniePacjenta`, one stored run of an exercise by a patient. One value per column in column
// order, then the relations; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "shared/db/Statement.h"
#include "shared/model/Forward.h"

class CZadaniePacjenta : public TObject {
 public:
  RIVO_RECORD_COLUMNS(CZadaniePacjenta, 33);

  CZadaniePacjenta() = default;
  RIVO_RECORD_ROW_CONSTRUCTOR(CZadaniePacjenta)
  ~CZadaniePacjenta() override;
  // Whole seconds between start and end, whichever is later.
  int64_t GetDurationSeconds() const;
  // The state of a task whose kind has no evaluation of its own.
  int32_t GetState() const { return 5; }

  CDBField idZadaniaPacjenta;
  CDBField idSzablonu;
  CDBField idZadania;
  CDBField idPacjenta;
  CDBField dataRozpoczecia;
  CDBField dataZakonczenia;
  CDBField dataWznowienia;
  CDBField liczbaZatrzyman;
  CDBField czasWykonania;
  CDBField czasWznowienia;
  CDBField poprawne;
  CDBField bledy;
  CDBField niewykonane;
  CDBField col1;
  CDBField col2;
  CDBField col3;
  CDBField col4;
  CDBField col5;
  CDBField col6;
  CDBField col7;
  CDBField col8;
  CDBField col9;
  CDBField col10;
  CDBField col11;
  CDBField col12;
  CDBField col13;
  CDBField col14;
  CDBField col15;
  CDBField col16;
  CDBField col17;
  CDBField col18;
  CDBField col19;
  CDBField col20;
  // The task kind (set by the linking operation).
  CZadanie* zadanie = nullptr;
};
