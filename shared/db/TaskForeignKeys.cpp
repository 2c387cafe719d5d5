// The rebuild of the task-row tables with their foreign keys: SQLite cannot
// add a key to an existing table, so each table is renamed, made again from
// the creation statement of new files, refilled and the old one dropped.
#include "shared/db/TaskForeignKeys.h"

#include <string>
#include <vector>

#include "shared/db/DBF.h"
#include "shared/db/Schema.h"
#include "shared/db/SharedTransaction.h"
#include "shared/db/Statement.h"

namespace db {
namespace {

struct TaskRowTable {
  const wchar_t* name;
};
constexpr TaskRowTable kTables[] = {{L"OpcjeZadaniaPacjenta"}, {L"ZasobyZadania"}};

void Run(CDatabase& database, const UnicodeString& sql) {
  std::unique_ptr<TADOCommand> command = database.NewCommand();
  command->SetCommandText(sql);
  command->Execute();
}

// The statements of a text of several, split at their semicolons (none of
// the creation statements has one inside).
std::vector<UnicodeString> Statements(const char* text) {
  std::vector<UnicodeString> result;
  const UnicodeString all = platform::Utf8ToWide(text);
  size_t start = 0;
  for (size_t end; (end = all.find(L';', start)) != UnicodeString::npos; start = end + 1) {
    const UnicodeString one = all.substr(start, end - start);
    if (one.find_first_not_of(L" \r\n\t") != UnicodeString::npos) result.push_back(one);
  }
  return result;
}

bool HasTaskKey(CDatabase& database, const TaskRowTable& table) {
  std::unique_ptr<TADODataSet> keys =
      Rows::Query(UnicodeString(L"select 1 from pragma_foreign_key_list('") + table.name +
                  L"') where \"table\" = 'ZadaniePacjenta' and \"from\" = 'idZadaniaPacjenta'")
          .Open(database);
  return !keys->Eof();
}

}  // namespace

bool AddTaskForeignKeys(CDBF& dbf) {
  CDatabase& database = *dbf.Database();
  bool missing = false;
  for (const TaskRowTable& table : kTables) missing = missing || !HasTaskKey(database, table);
  if (!missing) return false;

  db::TSharedTransaction transaction(dbf);
  for (const TaskRowTable& table : kTables) {
    const UnicodeString name = table.name, old = name + L"_bezKluczy";
    Run(database, L"alter table " + name + L" rename to " + old);
    // The indexes follow the renamed table; their names are needed again.
    std::unique_ptr<TADODataSet> indexes =
        Rows::Query(L"select name from sqlite_master where type = 'index' and tbl_name = :t and sql is not null",
                    {Binding::Text(L"t", old)})
            .Open(database);
    std::vector<UnicodeString> names;
    for (; !indexes->Eof(); indexes->Next()) names.push_back(indexes->FieldByName(L"name").AsString());
    indexes.reset();
    for (const UnicodeString& index : names) Run(database, L"drop index " + index);
  }
  for (const UnicodeString& sql : Statements(TaskRowTablesStatement())) Run(database, sql);
  for (const TaskRowTable& table : kTables) {
    const UnicodeString name = table.name, old = name + L"_bezKluczy";
    Run(database, L"insert into " + name + L" select * from " + old +
                      L" where idZadaniaPacjenta is null or idZadaniaPacjenta in "
                      L"(select idZadaniaPacjenta from ZadaniePacjenta)");
    // An id given once is never given again, even that of a dropped row.
    Run(database, L"update sqlite_sequence set seq = max(seq, coalesce((select seq from sqlite_sequence where "
                  L"name = '" + old + L"'), 0)) where name = '" + name + L"'");
    Run(database, L"insert into sqlite_sequence (name, seq) select '" + name +
                      L"', seq from sqlite_sequence where name = '" + old +
                      L"' and not exists (select 1 from sqlite_sequence where name = '" + name + L"')");
    Run(database, L"drop table " + old);
  }
  for (const UnicodeString& sql : Statements(TaskRowIndexesStatement())) Run(database, sql);
  transaction.Commit();
  return true;
}

}  // namespace db
