// The patient-task storage of the plug-ins: task kinds, patient tasks, their
// options and their step rows, written and read on the program's database
// object. These members of CDBF exist only in the plug-ins' build.
#include <span>

#include "plugins/common/DynamicRecordStatement.h"
#include "plugins/common/PatientTaskSql.h"
#include "plugins/common/ZasobZadania.h"
#include "shared/db/DBF.h"
#include "shared/db/Statement.h"
#include "shared/model/OpcjaZadaniaPacjenta.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"

namespace {

using namespace db::sql;

// Every column of a patient task but its key.
std::span<const db::Column<CZadaniePacjenta>> PatientTaskValueColumns() {
  // Relies on Columns() listing the key first. The key must stay out of the written values: an
  // insert leaves it to the database, and an update uses it only to pick the row.
  return std::span(CZadaniePacjenta::Columns()).subspan(1);
}

}  // namespace

// A null idZadania leaves the key to the database, a set one is written as given. Ask for the
// read-back only in the first case: it fetches the highest key in the table, so after inserting 5
// beside an existing 9 it would give 9.
void CDBF::InsertTask(CZadanie* task, bool readBackId) {
  CZadanie::CheckColumnCount(CZadanie::kColumnCount);
  const bool withId = !task->idZadania.IsNull();
  // Both withId pieces must switch together, or the column list and the value list differ in
  // length. With an id they end in "typ,idZadania)" and ":typ,:idZadania)", without one in "typ)"
  // and ":typ)".
  const UnicodeString sql = UnicodeString(kInsertTaskHead) + (withId ? L",idZadania" : L"") + L") " +
                            kInsertTaskValues + (withId ? L",:idZadania" : L"") + L")";
  db::Writer writer(*this, true);
  writer.Execute(sql, db::ColumnBindings(*task, {L"nazwa", L"nazwaWyswietlana", L"opis", L"uwagi", L"typ", L"idZadania"}));
  // The highest key is this row's only while no later insert has come in, so it is read straight
  // after the insert and before the commit.
  if (readBackId) writer.ReadBackId(kTaskReadBack, task->idZadania);
  writer.Commit();
}

std::unique_ptr<CZadanie> CDBF::FindTask(int32_t idZadania) {
  return db::FindRecord<CZadanie>(*this, db::Rows::Query(kSelectTask, {db::Binding::Integer(L"id", idZadania)}));
}

std::unique_ptr<CZadaniePacjenta> CDBF::FindPatientTask(int32_t idZadaniaPacjenta) {
  return db::FindRecord<CZadaniePacjenta>(
      *this, db::Rows::Query(kSelectPatientTask, {db::Binding::Integer(L"id", idZadaniaPacjenta)}));
}

// The key decides the statement: null inserts, anything else updates that row. After an insert
// with readBackId the record holds its key, so saving it again updates; without the read-back the
// key stays null and a second save adds a second row.
void CDBF::SavePatientTask(CZadaniePacjenta* task, bool readBackId, bool ownTransaction) {
  CZadaniePacjenta::CheckColumnCount(CZadaniePacjenta::kColumnCount);
  const bool insert = task->idZadaniaPacjenta.IsNull();
  // Built before the transaction: a record that names no column starts none.
  const db::DynamicStatement statement =
      insert ? db::DynamicInsert(*task, kPatientTaskTable, PatientTaskValueColumns())
             : db::FullUpdate(*task, kPatientTaskTable, PatientTaskValueColumns(), kPatientTaskLastBound,
                              L"idZadaniaPacjenta", task->idZadaniaPacjenta);
  db::Writer writer(*this, ownTransaction);
  writer.Execute(statement.sql, statement.bindings);
  if (insert && readBackId) writer.ReadBackId(kPatientTaskReadBack, task->idZadaniaPacjenta);
  writer.Commit();
}

void CDBF::InsertTaskOption(COpcjaZadaniaPacjenta* option, bool readBackId, bool ownTransaction) {
  db::InsertRecord(*this, *option, kInsertTaskOption, {L"idZadaniaPacjenta", L"idOpcjiZadania", L"wartosc"},
                   kTaskOptionReadBack, option->idOpcjiZadaniaPacjenta, readBackId, ownTransaction);
}

// Shortcut for callers that need no key back. It passes false for ownTransaction, so the row
// belongs to whatever transaction the caller has open; CPodpisParams::SaveTaskOptions stores its
// options this way, one call for each.
void CDBF::InsertTaskOption(int32_t idZadaniaPacjenta, int32_t idOpcjiZadania, const UnicodeString& value) {
  COpcjaZadaniaPacjenta option;
  option.idZadaniaPacjenta.SetInteger(idZadaniaPacjenta);
  option.idOpcjiZadania.SetInteger(idOpcjiZadania);
  option.wartosc.SetString(value);
  InsertTaskOption(&option, false, false);
}

void CDBF::InsertTaskResource(CZasobZadania* resource, bool readBackId, bool ownTransaction) {
  db::InsertRecord(*this, *resource, kInsertTaskResource,
                   {L"idZadaniaPacjenta", L"idSlowa", L"idMultimedia", L"krok", L"kolejnosc", L"stan"},
                   kTaskResourceReadBack, resource->idZasobu, readBackId, ownTransaction);
}

std::vector<std::unique_ptr<CZasobZadania>> CDBF::LoadTaskResources(int32_t idZadaniaPacjenta) {
  std::vector<std::unique_ptr<CZasobZadania>> rows;
  db::CheckColumns<CZasobZadania>();
  // Without a connection the result is an empty list, which a caller cannot tell from a task that
  // has no step rows.
  if (!IsConnected()) return rows;
  std::unique_ptr<TADODataSet> data =
      db::Rows::Query(kSelectTaskResources, {db::Binding::Integer(L"idZadaniaPacjenta", idZadaniaPacjenta)})
          .Open(*Database());
  // The fields are looked up once, before the loop, and serve every row the data set moves to.
  // They depend on the open data set, so data must outlive them.
  const db::RecordFields<CZasobZadania> fields = db::FindRecordFields<CZasobZadania>(*data);
  for (; !data->Eof(); data->Next()) rows.push_back(db::NewRecordFromFields<CZasobZadania>(fields));
  return rows;
}
