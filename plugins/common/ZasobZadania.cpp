/*
 * Ties the seven column names of the row to the members that hold them, in column order, which is
 * also the order in which the field constructor takes its arguments.
 */
#include "plugins/common/ZasobZadania.h"

const std::array<db::Column<CZasobZadania>, CZasobZadania::kColumnCount>& CZasobZadania::Columns() {
  static const std::array<db::Column<CZasobZadania>, kColumnCount> columns = {{
      {L"idZasobu", &CZasobZadania::idZasobu},
      {L"idZadaniaPacjenta", &CZasobZadania::idZadaniaPacjenta},
      {L"idSlowa", &CZasobZadania::idSlowa},
      {L"idMultimedia", &CZasobZadania::idMultimedia},
      {L"krok", &CZasobZadania::krok},
      {L"kolejnosc", &CZasobZadania::kolejnosc},
      {L"stan", &CZasobZadania::stan},
  }};
  return columns;
}
