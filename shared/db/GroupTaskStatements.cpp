// The statements of the word groups (Grupy), the task kinds (Zadania) and
// the stored tasks of a patient with their options and resources.
#include "shared/db/DBF.h"
#include "shared/db/Statement.h"
#include "shared/db/GroupTaskSql.h"
#include "shared/model/Grupa.h"
#include "shared/model/OpcjaZadaniaPacjenta.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"

namespace {

using namespace db::sql;

// The update looks the display name up as "NazwaWyswietlana": parameters
// are found without regard to case.
const std::initializer_list<const wchar_t*> kGroupInsertColumns = {
    L"nadGrupa", L"idTworcy", L"nazwa", L"nazwaWyswietlana", L"opis", L"predefiniowana", L"dataDodania",
    L"dataEdycji", L"dostepny"};
const std::initializer_list<const wchar_t*> kGroupUpdateColumns = {
    L"nadGrupa", L"idTworcy", L"nazwa", L"NazwaWyswietlana", L"opis", L"predefiniowana", L"dataDodania",
    L"dataEdycji", L"dostepny"};

// Runs one delete whose text must name its parameter :idZadaniaPacjenta. Each call has its own
// writer and clears one table, so removing a task with all its rows takes several calls.
void DeleteByTask(CDBF& dbf, const wchar_t* sql, int32_t idZadaniaPacjenta, bool ownTransaction) {
  db::Writer writer(dbf, ownTransaction);
  writer.Execute(sql, {db::Binding::Integer(L"idZadaniaPacjenta", idZadaniaPacjenta)});
  writer.Commit();
}

}  // namespace

// The filters are added to kSelectGroups, which has no condition of its own; the records are keyed
// by idGrupy.
std::unique_ptr<THmGrupy> CDBF::LoadGroupRecords(int32_t available, int32_t predefined) {
  return db::LoadRecords<CGrupa>(
      *this, db::Rows::Query(db::WithFilters(kSelectGroups, available, L"predefiniowana", predefined)),
      [](const CGrupa& g) { return g.idGrupy.AsInteger(); });
}

// The insert text leaves idGrupy out, so the database assigns it. The read-back is "select
// max(idGrupy)", which names the new row only while no other row has a higher id.
void CDBF::InsertGroup(CGrupa* group, bool readBackId, bool ownTransaction) {
  db::InsertRecord(*this, *group, kInsertGroup, kGroupInsertColumns, kGroupReadBack, group->idGrupy, readBackId,
                   ownTransaction);
}

// idGrupy only selects the row and is not rewritten. A new column has to go into both kUpdateGroup
// and kGroupUpdateColumns, since the text's placeholders are filled by the names in that list.
void CDBF::UpdateGroup(CGrupa* group, bool ownTransaction) {
  db::UpdateRecord(*this, *group, kUpdateGroup, L"idGrupy", group->idGrupy, kGroupUpdateColumns, ownTransaction);
}

// The statement names Grupy alone, not the memberships or the subgroups that point at this group;
// CountGroupWords and CountSubgroups tell whether there are some.
void CDBF::DeleteGroup(int32_t idGrupy, bool ownTransaction) {
  db::Writer writer(*this, ownTransaction, db::SharedBegin::kWhenNotInTransaction);
  writer.Execute(kDeleteGroup, {db::Binding::Integer(L"idGrupy", idGrupy)});
  writer.Commit();
}

// COUNT without GROUP BY gives exactly one row, so the field is read without an end check, and an
// unknown group gives 0. The temporary data set lives until the end of the full expression, after
// the number is taken.
int32_t CDBF::CountGroupWords(int32_t idGrupy) {
  return db::Rows::Query(kCountGroupWords, {db::Binding::Integer(L"idGrupy", idGrupy)})
      .Open(*database)
      ->FieldByName(L"liczba")
      .AsInteger();
}

// Counts direct children only: if 6 lies under 5 and 7 under 6, group 5 gives 1.
int32_t CDBF::CountSubgroups(int32_t idGrupy) {
  return db::Rows::Query(kCountSubgroups, {db::Binding::Integer(L"idGrupy", idGrupy)})
      .Open(*database)
      ->FieldByName(L"liczba")
      .AsInteger();
}

std::unique_ptr<THmZadania> CDBF::LoadTasks() {
  return db::LoadRecords<CZadanie>(*this, db::Rows::Table(kTasks),
                                   [](const CZadanie& z) { return z.idZadania.AsInteger(); });
}

// The placeholder here is :id, not the column's name idPacjenta, and the binding must match it.
std::unique_ptr<THmZadaniaPacjenta> CDBF::LoadPatientTasks(int32_t idPacjenta) {
  return db::LoadRecords<CZadaniePacjenta>(
      *this, db::Rows::Query(kSelectPatientTasks, {db::Binding::Integer(L"id", idPacjenta)}),
      [](const CZadaniePacjenta& z) { return z.idZadaniaPacjenta.AsInteger(); });
}

// Keyed by the option's own id, because the options of one task share idZadaniaPacjenta.
std::unique_ptr<THmOpcjeZadaniaPacjenta> CDBF::LoadPatientTaskOptions(int32_t idZadaniaPacjenta) {
  return db::LoadRecords<COpcjaZadaniaPacjenta>(
      *this,
      db::Rows::Query(kSelectPatientTaskOptions, {db::Binding::Integer(L"idZadaniaPacjenta", idZadaniaPacjenta)}),
      [](const COpcjaZadaniaPacjenta& o) { return o.idOpcjiZadania.AsInteger(); });
}

void CDBF::DeleteTaskResources(int32_t idZadaniaPacjenta, bool ownTransaction) {
  DeleteByTask(*this, kDeleteTaskResources, idZadaniaPacjenta, ownTransaction);
}

void CDBF::DeletePatientTaskOptions(int32_t idZadaniaPacjenta, bool ownTransaction) {
  DeleteByTask(*this, kDeletePatientTaskOptions, idZadaniaPacjenta, ownTransaction);
}

// Removes only the ZadaniePacjenta row; the options and the two resource tables have their own
// deletes.
void CDBF::DeletePatientTask(int32_t idZadaniaPacjenta, bool ownTransaction) {
  DeleteByTask(*this, kDeletePatientTask, idZadaniaPacjenta, ownTransaction);
}

void CDBF::DeleteExtraTaskResources(int32_t idZadaniaPacjenta, bool ownTransaction) {
  DeleteByTask(*this, kDeleteExtraTaskResources, idZadaniaPacjenta, ownTransaction);
}
