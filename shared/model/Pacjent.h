// CPacjent: one row of `Pacjenci`, a patient. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "shared/db/Statement.h"

class CPacjent : public CDBObject {
 public:
  static constexpr int32_t kColumnCount = 18;
  static const std::array<db::Column<CPacjent>, kColumnCount>& Columns();
  static void CheckColumnCount(int32_t count) { db::CheckCount(count, kColumnCount); }

  CPacjent() = default;
  // One field of the row per column, in column order; a null one leaves the
  // value NULL.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CPacjent(F... fields) {
    db::FillFromFields(*this, {static_cast<const TField*>(fields)...});
  }
  CPacjent(const CPacjent&) = delete;
  CPacjent& operator=(const CPacjent&) = delete;
  ~CPacjent();

  CDBField idPacjenta;
  CDBField imie;
  CDBField nazwisko;
  CDBField telefon;
  CDBField miejscowosc;
  CDBField wies;
  CDBField ulica;
  CDBField kodPocztowy;
  CDBField placowkaNazwa;
  CDBField placowkaMiejscowosc;
  CDBField placowkaWies;
  CDBField placowkaUlica;
  CDBField placowkaKodPocztowy;
  CDBField dataUrodzenia;
  CDBField wiekLata;
  CDBField wiekMiesiace;
  CDBField opis;
  CDBField kobieta;
};
