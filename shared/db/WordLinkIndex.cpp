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

void Run(CDatabase& database, const UnicodeString& sql) {
  std::unique_ptr<TADOCommand> command = database.NewCommand();
  command->SetCommandText(sql);
  command->Execute();
}

}  // namespace

bool AddWordLinkIndex(CDBF& dbf) {
  CDatabase& database = *dbf.Database();
  if (!Rows::Query(L"select 1 from sqlite_master where type = 'index' and name = :name",
                   {Binding::Text(L"name", kIndexName)})
           .Open(database)
           ->Eof())
    return false;
  dbf.BeginTransaction();
  try {
    Run(database, platform::Utf8ToWide(WordLinkIndexStatement()));
    Run(database, UnicodeString(L"drop index if exists ") + kReplacedIndex);
    dbf.CommitTransaction();
  } catch (...) {
    dbf.RollbackTransaction();
    throw;
  }
  return true;
}

}  // namespace db
