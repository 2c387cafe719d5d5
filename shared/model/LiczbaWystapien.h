// CLiczbaWystapien: one row of `LiczbaWystapien`, how often a word was shown
// to a patient. Its key is the (idSlowa, idPacjenta) pair as one 64-bit
// number, so no two pairs share a key whatever the ids.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/Object.h"
#include "shared/db/Statement.h"

class CLiczbaWystapien : public TObject {
 public:
  RIVO_RECORD_COLUMNS(CLiczbaWystapien, 3);

  // A new count of a word for a patient: note the order, the patient first.
  CLiczbaWystapien(int32_t idPacjenta, int32_t idSlowa);
  // The plug-ins' form: the count given.
  CLiczbaWystapien(int32_t idPacjenta, int32_t idSlowa, int32_t liczba);
  // idSlowa, idPacjenta, liczba.
  RIVO_RECORD_ROW_CONSTRUCTOR(CLiczbaWystapien)
  ~CLiczbaWystapien() override;

  int64_t GetKey() const { return MakeKey(idSlowa, idPacjenta); }
  // The word's id in the high 32 bits, the patient's in the low ones.
  static int64_t MakeKey(const CDBField& idSlowa, const CDBField& idPacjenta);

  CDBField idSlowa;
  CDBField idPacjenta;
  CDBField liczba;
};
