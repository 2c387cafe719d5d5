/*
 * Lists the four columns of a patient task's option value with their members, in one table built
 * at the first call of Columns() and shared by all later callers.
 */
#include "shared/model/OpcjaZadaniaPacjenta.h"

const std::array<db::Column<COpcjaZadaniaPacjenta>, COpcjaZadaniaPacjenta::kColumnCount>& COpcjaZadaniaPacjenta::Columns() {
  static const std::array<db::Column<COpcjaZadaniaPacjenta>, kColumnCount> columns = {{
      {L"idOpcjiZadaniaPacjenta", &COpcjaZadaniaPacjenta::idOpcjiZadaniaPacjenta},
      {L"idZadaniaPacjenta", &COpcjaZadaniaPacjenta::idZadaniaPacjenta},
      {L"idOpcjiZadania", &COpcjaZadaniaPacjenta::idOpcjiZadania},
      {L"wartosc", &COpcjaZadaniaPacjenta::wartosc},
  }};
  return columns;
}

COpcjaZadaniaPacjenta::~COpcjaZadaniaPacjenta() = default;
