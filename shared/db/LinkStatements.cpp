// The statements of the group memberships (PrzynaleznosciDoGrupy) and the
// word-media rows (MultimediaSlowa), and the linking of loaded records.
#include "platform/Exception.h"
#include "shared/db/DBF.h"
#include "shared/db/Statement.h"
#include "shared/db/LinkSql.h"
#include "shared/model/Grupa.h"
#include "shared/model/Slowo.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"

namespace {

using namespace db::sql;

// One statement per pair whose ids are both above 0, in order, in one
// transaction; lists of unequal length are refused before anything runs.
void ForEachPair(CDBF& dbf, const wchar_t* sql, const std::vector<int32_t>& words, const std::vector<int32_t>& groups,
                 bool ownTransaction) {
  // The loop below indexes groups by the length of words, so unequal lists would read past the end
  // of the shorter one or drop its partners unnoticed.
  if (words.size() != groups.size())
    throw EArgumentOutOfRangeException(L"Listy słów i grup mają różne długości (" + std::to_wstring(words.size()) +
                                       L" i " + std::to_wstring(groups.size()) + L").");
  db::Writer writer(dbf, ownTransaction);
  for (size_t i = 0; i < words.size(); ++i) {
    // A pair with an id of 0 or below is skipped without an error: words {5, 0, 7} with groups {2,
    // 3, -1} run the statement for (5, 2) alone.
    if (words[i] > 0 && groups[i] > 0)
      writer.Execute(sql, {db::Binding::Integer(L"idSlowa", words[i]), db::Binding::Integer(L"idGrupy", groups[i])});
  }
  writer.Commit();
}

}  // namespace

// Joins both maps in a single read of the membership table, adding each link on both sides. The
// lists hold plain pointers to records the maps own, so they are valid only while those records
// stay in their maps. Nothing is cleared first: a second call on the same maps would enter every
// link twice.
void CDBF::LinkWordsAndGroups(THmSlowa& words, THmGrupy& groups) {
  if (!IsConnected()) return;
  std::unique_ptr<TADODataSet> rows = db::Rows::Table(kMemberships).Open(*database);
  for (; !rows->Eof(); rows->Next()) {
    auto word = words.find(rows->FieldByName(L"idSlowa").AsInteger());
    auto group = groups.find(rows->FieldByName(L"idGrupy").AsInteger());
    // Both iterators are dereferenced below, so a membership counts only when its word and its
    // group are both loaded.
    if (word == words.end() || group == groups.end()) continue;
    word->second->grupy.push_back(group->second.get());
    group->second->slowa.push_back(word->second.get());
  }
}

// Works from the loaded records alone, without the database. The parent is assigned in either
// case, so a group whose nadGrupa matches no loaded id ends with null even if it had a parent
// before, and the pass can be repeated after the map changes.
void CDBF::LinkGroupParents(THmGrupy& groups) {
  for (auto& [id, group] : groups) {
    auto parent = groups.find(group->nadGrupa.AsInteger());
    group->parent = parent == groups.end() ? nullptr : parent->second.get();
  }
}

void CDBF::LinkPatientTasksToTasks(THmZadania& tasks, THmZadaniaPacjenta& patientTasks) {
  for (auto& [id, patientTask] : patientTasks) {
    auto task = tasks.find(patientTask->idZadania.AsInteger());
    // A patient task whose task is not loaded keeps the zadanie it had; it is not reset to null
    // here.
    if (task == tasks.end()) continue;
    patientTask->zadanie = task->second.get();
    // Appended without clearing, so running the pass again over the same maps would list each
    // patient task twice.
    task->second->zadaniaPacjenta.push_back(patientTask.get());
  }
}

void CDBF::AddWordToGroup(int32_t idSlowa, int32_t idGrupy, bool ownTransaction) {
  // Goes through the pair lists, so an id of 0 or below makes this a silent no-op rather than an
  // error.
  AddWordsToGroups({idSlowa}, {idGrupy}, ownTransaction);
}

void CDBF::AddWordToGroups(int32_t idSlowa, std::vector<int32_t> idGrupy, bool ownTransaction) {
  // The word is repeated once per group to give lists of equal length: word 7 with groups {3, 4}
  // becomes {7, 7} and {3, 4}. The size must be taken before idGrupy is moved away.
  std::vector<int32_t> words(idGrupy.size(), idSlowa);
  AddWordsToGroups(std::move(words), std::move(idGrupy), ownTransaction);
}

void CDBF::AddWordsToGroups(std::vector<int32_t> idSlowa, std::vector<int32_t> idGrupy, bool ownTransaction) {
  ForEachPair(*this, kAddWordToGroup, idSlowa, idGrupy, ownTransaction);
}

void CDBF::RemoveWordFromGroups(int32_t idSlowa, std::vector<int32_t> idGrupy, bool ownTransaction) {
  std::vector<int32_t> words(idGrupy.size(), idSlowa);
  RemoveWordsFromGroups(std::move(words), std::move(idGrupy), ownTransaction);
}

void CDBF::RemoveWordsFromGroups(std::vector<int32_t> idSlowa, std::vector<int32_t> idGrupy, bool ownTransaction) {
  ForEachPair(*this, kRemoveWordFromGroup, idSlowa, idGrupy, ownTransaction);
}

void CDBF::InsertWordMultimedia(int32_t idSlowa, int32_t idMultimedia, int32_t priority, bool ownTransaction) {
  db::Writer writer(*this, ownTransaction);
  // Unlike the membership pairs, these ids are not filtered and reach the statement as given. The
  // parameter is spelled priorytet while the table's column is piorytet; the binding has to follow
  // the parameter.
  writer.Execute(kInsertWordMultimedia, {db::Binding::Integer(L"idSlowa", idSlowa),
                                         db::Binding::Integer(L"idMultimedia", idMultimedia),
                                         db::Binding::Integer(L"priorytet", priority)});
  writer.Commit();
}

// Removes only the link row; the media item itself stays, and CountMultimediaUses tells whether
// other rows still refer to it.
void CDBF::DeleteWordMultimedia(int32_t idSlowa, int32_t idMultimedia, bool ownTransaction) {
  db::Writer writer(*this, ownTransaction);
  writer.Execute(kDeleteWordMultimedia,
                 {db::Binding::Integer(L"idSlowa", idSlowa), db::Binding::Integer(L"idMultimedia", idMultimedia)});
  writer.Commit();
}

int32_t CDBF::CountMultimediaUses(int32_t idMultimedia) {
  std::unique_ptr<TADODataSet> rows =
      db::Rows::Query(kCountMultimediaUses, {db::Binding::Integer(L"idMultimedia", idMultimedia)}).Open(*database);
  // COUNT(*) without grouping yields exactly one row, so the field is read without an Eof check
  // and an unused item gives 0.
  return rows->FieldByName(L"liczba").AsInteger();
}
