// CPacjent: one row of `Pacjenci`, a patient. One value per column in column
// order; the plug-ins read it in place, so the member order is fixed.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "shared/db/Statement.h"

class CPacjent : public CDBObject {
 public:
  RIVO_RECORD_COLUMNS(CPacjent, 18);

  CPacjent() = default;
  RIVO_RECORD_ROW_CONSTRUCTOR(CPacjent)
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
