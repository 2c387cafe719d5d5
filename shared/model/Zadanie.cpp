/*
 * Pairs the column names of a task-kind row with the members that hold their values, in the order
 * in which the header declares them.
 */
#include "shared/model/Zadanie.h"

const std::array<db::Column<CZadanie>, CZadanie::kColumnCount>& CZadanie::Columns() {
  static const std::array<db::Column<CZadanie>, kColumnCount> columns = {{
      {L"idZadania", &CZadanie::idZadania},
      {L"nazwa", &CZadanie::nazwa},
      {L"nazwaWyswietlana", &CZadanie::nazwaWyswietlana},
      {L"opis", &CZadanie::opis},
      {L"uwagi", &CZadanie::uwagi},
      {L"typ", &CZadanie::typ},
  }};
  return columns;
}

CZadanie::~CZadanie() = default;
