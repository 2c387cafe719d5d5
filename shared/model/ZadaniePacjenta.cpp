/*
 * Maps the 33 columns of a stored patient task to its members and works out how long the task ran.
 * The column table follows the member order of the header, so a change to one has to be matched in
 * the other and in kColumnCount. The duration comes from the start and end dates alone; the stored
 * czasWykonania plays no part in it.
 */
#include "shared/model/ZadaniePacjenta.h"

#include <cmath>

const std::array<db::Column<CZadaniePacjenta>, CZadaniePacjenta::kColumnCount>& CZadaniePacjenta::Columns() {
  // Built on the first call and shared by later ones, so the returned reference stays valid until
  // the program ends.
  static const std::array<db::Column<CZadaniePacjenta>, kColumnCount> columns = {{
      {L"idZadaniaPacjenta", &CZadaniePacjenta::idZadaniaPacjenta},
      {L"idSzablonu", &CZadaniePacjenta::idSzablonu},
      {L"idZadania", &CZadaniePacjenta::idZadania},
      {L"idPacjenta", &CZadaniePacjenta::idPacjenta},
      {L"dataRozpoczecia", &CZadaniePacjenta::dataRozpoczecia},
      {L"dataZakonczenia", &CZadaniePacjenta::dataZakonczenia},
      {L"dataWznowienia", &CZadaniePacjenta::dataWznowienia},
      {L"liczbaZatrzyman", &CZadaniePacjenta::liczbaZatrzyman},
      {L"czasWykonania", &CZadaniePacjenta::czasWykonania},
      {L"czasWznowienia", &CZadaniePacjenta::czasWznowienia},
      {L"poprawne", &CZadaniePacjenta::poprawne},
      {L"bledy", &CZadaniePacjenta::bledy},
      {L"niewykonane", &CZadaniePacjenta::niewykonane},
      {L"col1", &CZadaniePacjenta::col1},
      {L"col2", &CZadaniePacjenta::col2},
      {L"col3", &CZadaniePacjenta::col3},
      {L"col4", &CZadaniePacjenta::col4},
      {L"col5", &CZadaniePacjenta::col5},
      {L"col6", &CZadaniePacjenta::col6},
      {L"col7", &CZadaniePacjenta::col7},
      {L"col8", &CZadaniePacjenta::col8},
      {L"col9", &CZadaniePacjenta::col9},
      {L"col10", &CZadaniePacjenta::col10},
      {L"col11", &CZadaniePacjenta::col11},
      {L"col12", &CZadaniePacjenta::col12},
      {L"col13", &CZadaniePacjenta::col13},
      {L"col14", &CZadaniePacjenta::col14},
      {L"col15", &CZadaniePacjenta::col15},
      {L"col16", &CZadaniePacjenta::col16},
      {L"col17", &CZadaniePacjenta::col17},
      {L"col18", &CZadaniePacjenta::col18},
      {L"col19", &CZadaniePacjenta::col19},
      {L"col20", &CZadaniePacjenta::col20},
  }};
  return columns;
}

CZadaniePacjenta::~CZadaniePacjenta() = default;

// The dates are day counts with a fraction, so their difference times 86400000 is milliseconds.
// The absolute value makes the order of the two dates irrelevant.
int64_t CZadaniePacjenta::GetDurationSeconds() const {
  // Whole milliseconds first: a day fraction times 86400 may fall just short
  // of a whole second it spells exactly.
  int64_t ms = std::llround(std::fabs(dataRozpoczecia.AsFloat() - dataZakonczenia.AsFloat()) * 86400000.0);
  // Integer division drops the started second: 90500 ms gives 90, and 999 ms gives 0.
  return ms / 1000;
}
