// The statements of the authors (Tworcy) and the media-author links
// (TworcyMultimediow).
#include "shared/db/DBF.h"
#include "shared/db/Statement.h"
#include "shared/db/AuthorSql.h"
#include "shared/model/Tworca.h"

namespace {

using namespace db::sql;

}  // namespace

std::unique_ptr<THmTworcy> CDBF::LoadAuthors() {
  return db::LoadRecords<CTworca>(*this, db::Rows::Table(kAuthors),
                                  [](const CTworca& t) { return t.idTworcy.AsInteger(); });
}

// With localAuthor set, idTworcy is ignored: that query takes no parameter and matches on a
// non-zero lokalny alone.
std::unique_ptr<CTworca> CDBF::FindAuthor(int32_t idTworcy, bool localAuthor) {
  if (localAuthor) return db::FindRecord<CTworca>(*this, db::Rows::Query(kFindLocalAuthor));
  return db::FindRecord<CTworca>(*this, db::Rows::Query(kFindAuthor, {db::Binding::Integer(L"id", idTworcy)}));
}

// The listed names match the parameters of kInsertAuthor, so a column added to that statement
// needs its name here too. The read-back query takes the largest idTworcy in the table, which
// relies on a new row getting the highest key.
void CDBF::InsertAuthor(CTworca* author, bool readBackId, bool ownTransaction) {
  db::InsertRecord(*this, *author, kInsertAuthor,
                   {L"imie", L"nazwisko", L"instytucja", L"typ", L"uwagi", L"dataDodania", L"dataEdycji",
                    L"predefiniowany", L"uniqueId", L"lokalny", L"edytowalne"},
                   kAuthorReadBack, author->idTworcy, readBackId, ownTransaction);
}

void CDBF::InsertAuthorMultimedia(int32_t idMultimedia, int32_t idTworcy, bool ownTransaction) {
  db::Writer writer(*this, ownTransaction);
  writer.Execute(kInsertAuthorMultimedia,
                 {db::Binding::Integer(L"idMultimedia", idMultimedia), db::Binding::Integer(L"idTworcy", idTworcy)});
  // Reached only when the insert raised no error, since an exception from Execute leaves the
  // method first.
  writer.Commit();
}
