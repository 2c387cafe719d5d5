// The statements of the word templates on the main database and the mirror:
// loading the rows, deleting a template, deleting or updating its row alone,
// and detaching templates from the patient tasks.
#include <optional>
#include <string>

#include "shared/db/DBFExtended.h"
#include "shared/db/DBFSQLite.h"
#include "shared/db/Statement.h"
#include "shared/db/SystemUtilities.h"
#include "shared/db/TemplateSql.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/SzablonExtended.h"

namespace {

// Runs one statement on the mirror; a refusal fails the caller's operation
// with its message.
void RunOnMirror(CDBFSQLite& mirror, const UnicodeString& statement, const wchar_t* failure) {
  int32_t code = 0;
  TSQLiteResults results;
  mirror.ExecuteQueries({statement}, code, results);
  if (code != 0) throw Exception(failure);
}

}  // namespace

std::unique_ptr<THmSzablonyExt> CDBFExtended::LoadTemplates(int32_t kind, int32_t top) {
  UnicodeString sql = db::sql::kSelectTemplates;
  db::Bindings bindings;
  if (kind != -1) {
    sql += db::sql::kTemplatesOfKind;
    bindings.push_back(db::Binding::Integer(L"typ", kind));
  }
  if (top > 0) sql += L" LIMIT " + std::to_wstring(top);
  return db::LoadRecords<CSzablonExtended, THmSzablonyExt>(
      *this, db::Rows::Query(sql, bindings), [](const CSzablonExtended& t) { return t.idSzablonu.AsInteger(); });
}

void CDBFExtended::DeleteTemplate(const CSzablon& record, bool mirror) {
  if (record.idSzablonu.IsNull()) return;
  const int32_t id = record.idSzablonu.AsInteger();
  {
    db::Writer writer(*this, true);
    std::unique_ptr<CDBFSQLite> connection = mirror ? db::OpenTemplateMirror() : nullptr;
    std::optional<db::TMirrorTransaction> transaction;
    if (connection) transaction.emplace(*connection);
    writer.Execute(db::sql::kDeleteTemplate, {db::Binding::Integer(L"idSzablonu", id)});
    if (connection) RunOnMirror(*connection, db::sql::MirrorDeleteTemplate(id), L"Nie można usunąć szablonu słów");
    writer.Commit();
    if (transaction) transaction->Commit();
  }
  // Only now that both stores let the template go: a missing file is no
  // error, and one that cannot be removed is an orphan nothing reads.
  RemoveFile(db::TemplateFileName(id));
}

void CDBFExtended::DeleteTemplateRow(int32_t idSzablonu) {
  db::Writer writer(*this, true);
  writer.Execute(db::sql::kDeleteTemplate, {db::Binding::Integer(L"idSzablonu", idSzablonu)});
  writer.Commit();
}

void CDBFExtended::UpdateTemplateRow(const CSzablon& record) {
  if (record.idSzablonu.IsNull()) return;
  db::Writer writer(*this, true);
  db::Bindings values = db::ColumnBindings(record, {L"nazwa", L"typ"});
  values.push_back(db::Binding::Text(L"opis", db::DescriptionText(record)));
  values.push_back(db::Binding::Integer(L"idSzablonu", record.idSzablonu.AsInteger()));
  writer.Execute(db::sql::kUpdateTemplate, values);
  writer.Commit();
}

void CDBFExtended::DetachTemplate(std::vector<int32_t> ids, bool ownTransaction, bool mirror,
                                  CDBFSQLite* openMirror) {
  db::Writer writer(*this, ownTransaction, db::SharedBegin::kWhenNotInTransaction);
  // A given mirror's transaction belongs to its owner, who commits or rolls
  // it back; only a mirror opened here gets a transaction of its own.
  std::unique_ptr<CDBFSQLite> ownMirror = mirror && !openMirror ? db::OpenTemplateMirror() : nullptr;
  std::optional<db::TMirrorTransaction> transaction;
  if (ownMirror) transaction.emplace(*ownMirror);
  CDBFSQLite* connection = ownMirror ? ownMirror.get() : openMirror;
  for (int32_t id : ids) {
    writer.Execute(db::sql::kDetachTemplate, {db::Binding::Integer(L"idSzablonu", id)});
    if (mirror) RunOnMirror(*connection, db::sql::MirrorDeleteTemplate(id), L"Nie mogę NULL'ować idSzablonu.");
  }
  if (transaction) transaction->Commit();
  writer.Commit();
}
