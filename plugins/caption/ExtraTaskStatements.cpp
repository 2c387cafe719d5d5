// The caption module's members of the database object: the test for the
// option catalogue of a task kind and the rows of a caption run's working
// state in `DodatkoweZasobyZadania`. Only the caption module links them.
#include <span>

#include "plugins/caption/DodatkowyZasobZadania.h"
#include "plugins/common/DynamicRecordStatement.h"
#include "shared/db/DBF.h"
#include "shared/db/Statement.h"

namespace {

// Checks for a task kind's options, and loads and saves the extra rows of a caption run. Loading
// selects by the run's idZadaniaPacjenta and keys the records by idZasobu; saving uses that same
// key to choose between insert and update. Both rely on the record's column table, so its order
// and the SQL here must stay in step.
constexpr wchar_t kCountTaskOptions[] = L"SELECT count(*) as ile FROM OpcjeZadania WHERE idZadania = :idZadania";
constexpr wchar_t kSelectExtraTaskResources[] =
    L"select * from DodatkoweZasobyZadania where idZadaniaPacjenta = :id";
constexpr wchar_t kExtraTable[] = L"DodatkoweZasobyZadania";
constexpr wchar_t kExtraLastBound[] = L" col18 = :col18 ";
constexpr wchar_t kExtraReadBack[] = L"select max(idZasobu) as id from DodatkoweZasobyZadania ";

// Every column but the key.
std::span<const db::Column<CDodatkowyZasobZadania>> ExtraValueColumns() {
  // Skipping one element drops idZasobu, which therefore has to stay first in the column table.
  return std::span(CDodatkowyZasobZadania::Columns()).subspan(1);
}

}  // namespace

bool CDBF::CountTaskOptions(int32_t idZadania) {
  // Without a connection the answer is the same as for a kind with no options.
  if (!IsConnected()) return false;
  std::unique_ptr<TADODataSet> data =
      db::Rows::Query(kCountTaskOptions, {db::Binding::Integer(L"idZadania", idZadania)}).Open(*Database());
  return !data->Eof() && data->FieldByName(L"ile").AsInteger() > 0;
}

std::unique_ptr<THmDodatkoweZasobyZadania> CDBF::LoadExtraTaskResources(int32_t idZadaniaPacjenta) {
  db::CheckColumns<CDodatkowyZasobZadania>();
  // Null means no connection; a run without rows gives an empty map instead.
  if (!IsConnected()) return nullptr;
  std::unique_ptr<TADODataSet> data =
      db::Rows::Query(kSelectExtraTaskResources, {db::Binding::Integer(L"id", idZadaniaPacjenta)})
          .Open(*Database());
  auto rows = std::make_unique<THmDodatkoweZasobyZadania>();
  // The fields are looked up once, before the loop, and serve each row.
  const db::RecordFields<CDodatkowyZasobZadania> fields = db::FindRecordFields<CDodatkowyZasobZadania>(*data);
  for (; !data->Eof(); data->Next()) {
    std::unique_ptr<CDodatkowyZasobZadania> row = db::NewRecordFromFields<CDodatkowyZasobZadania>(fields);
    const int32_t id = row->idZasobu.AsInteger();
    (*rows)[id] = std::move(row);
  }
  return rows;
}

void CDBF::SaveExtraTaskResource(CDodatkowyZasobZadania* record, bool readBackId, bool ownTransaction) {
  CDodatkowyZasobZadania::CheckColumnCount(CDodatkowyZasobZadania::kColumnCount);
  // A NULL key marks a record that has not been stored yet.
  const bool insert = record->idZasobu.IsNull();
  const db::DynamicStatement statement =
      insert ? db::DynamicInsert(*record, kExtraTable, ExtraValueColumns())
             : db::FullUpdate(*record, kExtraTable, ExtraValueColumns(), kExtraLastBound, L"idZasobu",
                              record->idZasobu);
  db::Writer writer(*this, ownTransaction);
  writer.Execute(statement.sql, statement.bindings);
  // The highest key in the table is taken as the new row's. Without this step the record's key
  // stays NULL, and saving it again inserts a second row.
  if (insert && readBackId) writer.ReadBackId(kExtraReadBack, record->idZasobu);
  writer.Commit();
}
