// The patient tasks' foreign keys: a new file deletes a task's rows with it, and
// an older file is rebuilt keeping its rows, ids and indexes.
#include <gtest/gtest.h>

#include "shared/db/TaskForeignKeys.h"
#include "tests/support/DatabaseFixture.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::Exec;
using rivo::test::Query;
using Table = std::vector<std::vector<std::string>>;

// The task-row tables as version-10 files had them before their keys.
const char kTablesWithoutKeys[] = R"SQL(
drop table OpcjeZadaniaPacjenta; drop table ZasobyZadania;
create table OpcjeZadaniaPacjenta (
  idOpcjiZadaniaPacjenta INTEGER PRIMARY KEY AUTOINCREMENT,
  idZadaniaPacjenta INTEGER, idOpcjiZadania INTEGER, wartosc TEXT);
create index IX_OpcjeZadaniaPacjenta_idZadaniaPacjenta on OpcjeZadaniaPacjenta (idZadaniaPacjenta);
create table ZasobyZadania (
  idZasobu INTEGER PRIMARY KEY AUTOINCREMENT,
  idZadaniaPacjenta INTEGER, idSlowa INTEGER, idMultimedia INTEGER, krok INTEGER, kolejnosc INTEGER,
  stan INTEGER);
create index IX_ZasobyZadania_idZadaniaPacjenta on ZasobyZadania (idZadaniaPacjenta, krok, kolejnosc);
create index IX_ZasobyZadania_idSlowa on ZasobyZadania (idSlowa);
create index IX_ZasobyZadania_idMultimedia on ZasobyZadania (idMultimedia);
)SQL";

// Two tasks of patient 1 with their rows (one option of no task); the
// highest ids given (40, 50) belong to rows deleted since.
const char kTaskRows[] = R"SQL(
insert into Pacjenci (idPacjenta, imie) values (1, 'Ala');
insert into ZadaniePacjenta (idZadaniaPacjenta, idZadania, idPacjenta) values (1, 1, 1), (2, 3, 1);
insert into OpcjeZadaniaPacjenta values (40, 2, 7, 'x'); delete from OpcjeZadaniaPacjenta;
insert into OpcjeZadaniaPacjenta values (3, 1, 7, 'a'), (4, 2, 7, 'b'), (6, null, 7, 'd');
insert into ZasobyZadania values (50, 2, 1, 1, 0, 0, 0); delete from ZasobyZadania;
insert into ZasobyZadania values (10, 1, 1, 1, 0, 0, 0), (11, 2, 1, 1, 0, 1, 0);
)SQL";
// The rows a task 9, deleted without them, left behind.
const char kOrphanRows[] =
    "insert into OpcjeZadaniaPacjenta values (5, 9, 7, 'c'); insert into ZasobyZadania values (12, 9, 1, 1, 0, 0, 0);";

Table RowsLeft(CDBF& dbf) {
  return Query(dbf,
               L"select 'o', idOpcjiZadaniaPacjenta, idZadaniaPacjenta from OpcjeZadaniaPacjenta union all "
               L"select 'z', idZasobu, idZadaniaPacjenta from ZasobyZadania order by 1, 2");
}

// Deleting a task by its row alone (as the pairs and choose kinds do)
// takes its options and resources with it.
TEST(TaskForeignKeys, ANewFileDeletesATasksRowsWithIt) {
  DatabaseFixture fixture;
  fixture.ExecFile(kTaskRows);
  auto dbf = fixture.Open();
  EXPECT_FALSE(db::AddTaskForeignKeys(*dbf));
  Exec(*dbf, L"delete from ZadaniePacjenta where idZadaniaPacjenta = 2");
  EXPECT_EQ(RowsLeft(*dbf), (Table{{"o", "3", "1"}, {"o", "6", "NULL"}, {"z", "10", "1"}}));
}

TEST(TaskForeignKeys, AnOlderFileIsRebuiltWithItsRowsIdsAndIndexes) {
  DatabaseFixture fixture;
  fixture.ExecFile(kTablesWithoutKeys);
  fixture.ExecFile(kTaskRows);
  fixture.ExecFile(kOrphanRows);
  const Table indexes = fixture.QueryFile(
      "select name, tbl_name, sql from sqlite_master where type = 'index' and tbl_name in "
      "('OpcjeZadaniaPacjenta', 'ZasobyZadania') order by name");
  auto dbf = fixture.Open();
  EXPECT_TRUE(db::AddTaskForeignKeys(*dbf));
  EXPECT_FALSE(db::AddTaskForeignKeys(*dbf));
  // The rows of the deleted task 9 are gone; the rest keep their ids.
  EXPECT_EQ(RowsLeft(*dbf), (Table{{"o", "3", "1"}, {"o", "4", "2"}, {"o", "6", "NULL"},
                                   {"z", "10", "1"}, {"z", "11", "2"}}));
  EXPECT_EQ(Query(*dbf, L"select wartosc from OpcjeZadaniaPacjenta where idOpcjiZadaniaPacjenta = 4"),
            (Table{{"b"}}));
  Exec(*dbf, L"delete from ZadaniePacjenta where idZadaniaPacjenta = 2");
  EXPECT_EQ(RowsLeft(*dbf), (Table{{"o", "3", "1"}, {"o", "6", "NULL"}, {"z", "10", "1"}}));
  // An id once given is not given again.
  Exec(*dbf, L"insert into OpcjeZadaniaPacjenta (idZadaniaPacjenta) values (1)");
  Exec(*dbf, L"insert into ZasobyZadania (idZadaniaPacjenta) values (1)");
  EXPECT_EQ(Query(*dbf, L"select max(idOpcjiZadaniaPacjenta) from OpcjeZadaniaPacjenta union all "
                        L"select max(idZasobu) from ZasobyZadania"),
            (Table{{"41"}, {"51"}}));
  dbf.reset();
  EXPECT_EQ(fixture.QueryFile("select name, tbl_name, sql from sqlite_master where type = 'index' and tbl_name in "
                              "('OpcjeZadaniaPacjenta', 'ZasobyZadania') order by name"),
            indexes);
  EXPECT_EQ(fixture.QueryFile("select count(*) from sqlite_master where name like '%bezKluczy%'"), (Table{{"0"}}));
}

}  // namespace
