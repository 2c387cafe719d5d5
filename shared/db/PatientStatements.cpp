// The statements of the patient register (Pacjenci), the examinations
// (Badania) and the workgroup's memberships.
#include "platform/ado/OleException.h"
#include "shared/db/DBF.h"
#include "shared/db/Statement.h"
#include "shared/db/PatientSql.h"
#include "shared/model/Badanie.h"
#include "shared/model/Pacjent.h"

namespace {

using namespace db::sql;

// Shared by the insert and the update, so each name here must appear as a parameter in both SQL
// texts; a new column has to be added in all three places. The key idPacjenta is left out because
// it is handed over separately.
const std::initializer_list<const wchar_t*> kPatientDataColumns = {
    L"imie",          L"nazwisko",      L"telefon",  L"miejscowosc",  L"ulica", L"kodPocztowy",
    L"placowkaNazwa", L"placowkaMiejscowosc", L"placowkaUlica", L"placowkaKodPocztowy", L"dataUrodzenia",
    L"wiekLata",      L"wiekMiesiace",  L"opis",     L"wies",         L"placowkaWies", L"kobieta"};

// The query must name its count n and take a single text parameter. A count always returns a row,
// so an unknown name gives 0 and false, not an empty result.
bool Exists(CDatabase& database, const wchar_t* sql, const wchar_t* parameter, const UnicodeString& name) {
  std::unique_ptr<TADODataSet> rows = db::Rows::Query(sql, {db::Binding::Text(parameter, name)}).Open(database);
  return rows->FieldByName(L"n").AsInteger() > 0;
}

}  // namespace

std::unique_ptr<THmPacjenci> CDBF::LoadPatients() {
  return db::LoadRecords<CPacjent>(*this, db::Rows::Table(kPatients),
                                   [](const CPacjent& p) { return p.idPacjenta.AsInteger(); });
}

// The read-back query takes the highest idPacjenta in the table as the new id, which relies on the
// inserted row having the largest one.
void CDBF::InsertPatient(CPacjent* patient, bool readBackId, bool ownTransaction) {
  db::InsertRecord(*this, *patient, kInsertPatient, kPatientDataColumns, kPatientReadBack, patient->idPacjenta,
                   readBackId, ownTransaction);
}

void CDBF::UpdatePatient(CPacjent* patient) {
  db::UpdateRecord(*this, *patient, kUpdatePatient, L"idPacjenta", patient->idPacjenta, kPatientDataColumns, true);
}

void CDBF::DeletePatient(int32_t idPacjenta) {
  db::Writer writer(*this, true);
  // The number of deleted rows is not looked at, so an id that matches no patient passes without
  // an error.
  writer.Execute(kDeletePatient, {db::Binding::Integer(L"idPacjenta", idPacjenta)});
  writer.Commit();
}

// The query has no condition, so the examinations of every patient come back in one map keyed by
// idBadania; a caller interested in one patient must select by idPacjenta.
std::unique_ptr<THmBadania> CDBF::LoadExaminations() {
  return db::LoadRecords<CBadanie>(*this, db::Rows::Query(kSelectExaminations),
                                   [](const CBadanie& b) { return b.idBadania.AsInteger(); });
}

void CDBF::AddUserToGroup(const UnicodeString& userName, const UnicodeString& groupName, bool ownTransaction) {
  db::Writer writer(*this, ownTransaction);
  // Both names are checked before the insert, so a missing one raises an error that says which and
  // leaves before anything is written. The user comes first: if both are missing, only the user is
  // reported.
  if (!Exists(*database, kWorkgroupUserExists, L"user", userName))
    throw EOleException(L"Użytkownik " + userName + L" nie istnieje w grupie roboczej.");
  if (!Exists(*database, kWorkgroupGroupExists, L"grp", groupName))
    throw EOleException(L"Grupa " + groupName + L" nie istnieje w grupie roboczej.");
  writer.Execute(kAddUserToGroup, {db::Binding::Text(L"user", userName), db::Binding::Text(L"grp", groupName)});
  writer.Commit();
}
