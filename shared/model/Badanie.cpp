/*
 * Ties each column name of an examination row to the member that receives its value, in the order
 * the class declares those members. The table is built on the first call; later calls return a
 * reference to the same array, so callers may keep that reference.
 */
#include "shared/model/Badanie.h"

const std::array<db::Column<CBadanie>, CBadanie::kColumnCount>& CBadanie::Columns() {
  static const std::array<db::Column<CBadanie>, kColumnCount> columns = {{
      {L"idBadania", &CBadanie::idBadania},
      {L"idPacjenta", &CBadanie::idPacjenta},
      {L"dataBadania", &CBadanie::dataBadania},
      {L"lat_reka", &CBadanie::lat_reka},
      {L"lat_ucho", &CBadanie::lat_ucho},
      {L"lat_oko", &CBadanie::lat_oko},
      {L"mowa_prawidlowa", &CBadanie::mowa_prawidlowa},
      {L"mowa_sygmatyzm", &CBadanie::mowa_sygmatyzm},
      {L"mowa_sygmatyzmDef", &CBadanie::mowa_sygmatyzmDef},
      {L"mowa_rotacyzm", &CBadanie::mowa_rotacyzm},
      {L"mowa_rotacyzmDef", &CBadanie::mowa_rotacyzmDef},
      {L"mowa_dyslalia", &CBadanie::mowa_dyslalia},
      {L"mowa_jakanie", &CBadanie::mowa_jakanie},
      {L"mowa_orm", &CBadanie::mowa_orm},
      {L"mowa_inne", &CBadanie::mowa_inne},
  }};
  return columns;
}

CBadanie::~CBadanie() = default;
