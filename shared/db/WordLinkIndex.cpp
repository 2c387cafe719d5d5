// The word-media link index added to an older data file at start-up.
#include "shared/db/WordLinkIndex.h"

#include "shared/db/DBF.h"
#include "shared/db/Schema.h"
#include "shared/db/Statement.h"

namespace db {
namespace {

constexpr wchar_t kIndexName[] = L"IX_MultimediaSlowa_idSlowa_piorytet_idMultimedia";
// The index of files made before, a prefix of the new one.
constexpr wchar_t kReplacedIndex[] = L"IX_MultimediaSlowa_idSlowa";

}  // namespace

bool AddWordLinkIndex(CDBF& dbf) {
  CDatabase& database = *dbf.Database();
  if (!Rows::Query(L"select 1 from sqlite_master where type = 'index' and name = :name",
                   {Binding::Text(L"name", kIndexName)})
           .Open(database)
           ->Eof())
    return false;
  // A failure rolls the whole change back.
  Writer writer(dbf, true);
  writer.Execute(platform::Utf8ToWide(WordLinkIndexStatement()));
  writer.Execute(UnicodeString(L"drop index if exists ") + kReplacedIndex);
  writer.Commit();
  return true;
}

}  // namespace db
