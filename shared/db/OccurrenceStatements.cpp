// The load and the writes of a patient's occurrence counts through the
// statement pattern of the table layer.
#include <algorithm>
#include <string>
#include <vector>

#include "shared/db/DBFExtended.h"
#include "shared/db/OccurrenceSql.h"
#include "shared/db/Statement.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"

namespace {

// Words per statement of a reset: well below the engine's limits on the
// depth of a condition and on the number of parameters.
constexpr size_t kResetChunk = 100;

// False for a record that is to write nothing (no patient); raises for one
// without a word.
bool CheckWritable(const CLiczbaWystapienExtended& record) {
  if (record.idPacjenta.IsNull()) return false;
  if (record.idSlowa.IsNull()) throw EDatabase(L"Nie można zapisać liczby wystąpień bez słowa.");
  return true;
}

db::Bindings CountBindings(const CLiczbaWystapienExtended& record) {
  return db::ColumnBindings(static_cast<const CLiczbaWystapien&>(record), {L"idSlowa", L"idPacjenta", L"liczba"});
}

}  // namespace

std::unique_ptr<THmLiczbyWystapienExt> CDBFExtended::LoadOccurrenceCounts(int32_t idPacjenta) {
  return db::LoadRecords<CLiczbaWystapienExtended, THmLiczbyWystapienExt>(
      *this, db::Rows::Query(db::sql::kSelectOccurrenceCounts, {db::Binding::Integer(L"id", idPacjenta)}),
      [](const CLiczbaWystapienExtended& r) { return r.GetKey(); });
}

int32_t CDBF::UpdateOccurrenceCount(const CLiczbaWystapienExtended& record) {
  if (!CheckWritable(record)) return 0;
  db::Writer writer(*this, true);
  const int32_t changed = writer.Execute(db::sql::kUpdateOccurrenceCount, CountBindings(record));
  writer.Commit();
  return changed;
}

void CDBF::InsertOccurrenceCount(const CLiczbaWystapienExtended& record) {
  if (!CheckWritable(record)) return;
  db::Writer writer(*this, true);
  writer.Execute(db::sql::kInsertOccurrenceCount, CountBindings(record));
  writer.Commit();
}

void CDBF::SaveOccurrenceCount(const CLiczbaWystapienExtended& record) {
  if (!CheckWritable(record)) return;
  db::Writer writer(*this, true);
  const db::Bindings bindings = CountBindings(record);
  if (writer.Execute(db::sql::kUpdateOccurrenceCount, bindings) == 0) {
    writer.Execute(db::sql::kInsertOccurrenceCount, bindings);
  }
  writer.Commit();
}

void CDBFExtended::ResetOccurrenceCounts(const TSlowoExt1Wymiar& words, int32_t value) {
  std::vector<CLiczbaWystapienExtended*> records;
  for (const auto& [word, combinations] : words) {
    if (word->occurrence) records.push_back(word->occurrence);
  }
  if (records.empty()) return;
  db::Writer writer(*this, true);
  for (size_t first = 0; first < records.size(); first += kResetChunk) {
    const size_t end = std::min(records.size(), first + kResetChunk);
    // The parameter names must live as long as the bindings that point at them.
    std::vector<std::wstring> names;
    names.reserve(2 * (end - first));
    UnicodeString sql = db::sql::kResetOccurrenceCountsHead;
    for (size_t i = first; i < end; ++i) {
      const std::wstring n = std::to_wstring(i - first);
      if (i > first) sql += db::sql::kResetConditionJoin;
      sql += db::sql::kResetConditionPatient + n + db::sql::kResetConditionWord + n + db::sql::kResetConditionEnd;
      names.push_back(L"p" + n);
      names.push_back(L"s" + n);
    }
    db::Bindings bindings = {db::Binding::Integer(L"liczba", value)};
    for (size_t i = first; i < end; ++i) {
      bindings.push_back(db::Binding::Column(names[2 * (i - first)].c_str(), records[i]->idPacjenta));
      bindings.push_back(db::Binding::Column(names[2 * (i - first) + 1].c_str(), records[i]->idSlowa));
    }
    writer.Execute(sql, bindings);
  }
  writer.Commit();
  for (CLiczbaWystapienExtended* record : records) record->liczba.SetInteger(value);
}
