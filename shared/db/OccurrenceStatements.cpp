// The load of one patient's occurrence counts through the statement pattern
// of the table layer.
#include "shared/db/DBFExtended.h"
#include "shared/db/OccurrenceSql.h"
#include "shared/db/Statement.h"
#include "shared/params/LiczbaWystapienExtended.h"

std::unique_ptr<THmLiczbyWystapienExt> CDBFExtended::LoadOccurrenceCounts(int32_t idPacjenta) {
  return db::LoadRecords<CLiczbaWystapienExtended, THmLiczbyWystapienExt>(
      *this, db::Rows::Query(db::sql::kSelectOccurrenceCounts, {db::Binding::Integer(L"id", idPacjenta)}),
      [](const CLiczbaWystapienExtended& r) { return r.GetKey(); });
}
