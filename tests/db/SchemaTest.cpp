// The main database's schema: every column reads with a kind, the seed rows and
// the delete rules, and the index that finds a word's own media.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "tests/support/DatabaseFixture.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::Query;
using Table = std::vector<std::vector<std::string>>;

// The table names come from sqlite_master, so a table added to the schema is checked without a
// change here; SQLite's own sqlite_ tables are left out. The lower bound of 23 keeps the loop from
// passing on an empty or partial list.
TEST(Schema, EveryColumnReadsWithAKind) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  Table tables = Query(*dbf, L"select name from sqlite_master where type = 'table' and name not like 'sqlite_%'");
  EXPECT_GE(tables.size(), 23u);
  for (const auto& row : tables) {
    std::unique_ptr<TADOTable> table = dbf->Database()->NewTable();
    table->TableName = platform::Utf8ToWide(row[0]);
    table->Open();
    for (int i = 0; i < table->FieldCount(); ++i) {
      // A column of any kind but these four fails, and the message names it as table.column.
      TFieldType t = table->Field(i).DataType();
      EXPECT_TRUE(t == ftInteger || t == ftWideString || t == ftDateTime || t == ftFloat)
          << row[0] << "." << platform::WideToUtf8(table->Field(i).FieldName());
    }
  }
}

TEST(Schema, SeedRowsAndDeleteRules) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  EXPECT_EQ(Query(*dbf, L"select * from DatabaseInfo"),
            (Table{{"RIVOX", std::to_string(rivo::test::kTestProgramVersion), "10"}}));
  // With distinct ids, 13 rows running from 1 to 13 leave no gap in the numbering.
  EXPECT_EQ(Query(*dbf, L"select count(*), min(idTypu), max(idTypu) from TypyMultimediow where dostepny = 1"),
            (Table{{"13", "1", "13"}}));
  EXPECT_EQ(Query(*dbf, L"select idZadania, nazwa, typ from Zadania order by idZadania"),
            (Table{{"1", "Memory", "1"},
                   {"2", "Pokaz", "2"},
                   {"3", "Cwiczenia", "3"},
                   {"4", "Test", "4"},
                   {"5", "Podpisywanie", "5"},
                   {"6", "Wybieranie", "6"}}));

  // The owners go in before the rows that refer to them. The literal 1s below are the ids these
  // first inserts receive, so they hold only while the tables start empty.
  rivo::test::Exec(*dbf, L"insert into Pacjenci (imie) values ('Jan')");
  rivo::test::Exec(*dbf, L"insert into Slowa (napis) values ('kot')");
  rivo::test::Exec(*dbf, L"insert into Grupy (nazwa) values ('zwierzęta')");
  rivo::test::Exec(*dbf, L"insert into PrzynaleznosciDoGrupy values (1, 1)");
  rivo::test::Exec(*dbf, L"insert into LiczbaWystapien values (1, 1, 4)");
  rivo::test::Exec(*dbf, L"insert into ZadaniePacjenta (idZadania, idPacjenta) values (1, 1)");
  // Tasks keep their patient; counts and memberships go with their owner.
  EXPECT_THROW(rivo::test::Exec(*dbf, L"delete from Pacjenci where idPacjenta = 1"), Exception);
  // The task was what blocked the delete. With it gone the same statement passes, and takes the
  // count row along.
  rivo::test::Exec(*dbf, L"delete from ZadaniePacjenta");
  rivo::test::Exec(*dbf, L"delete from Pacjenci where idPacjenta = 1");
  EXPECT_EQ(Query(*dbf, L"select count(*) from LiczbaWystapien"), (Table{{"0"}}));
  rivo::test::Exec(*dbf, L"delete from Grupy");
  EXPECT_EQ(Query(*dbf, L"select count(*) from PrzynaleznosciDoGrupy"), (Table{{"0"}}));
  // A deleted id is never given again.
  rivo::test::Exec(*dbf, L"insert into Pacjenci (imie) values ('Ewa')");
  // Jan had id 1 and his table is empty again, where a plain SQLite rowid would restart at 1;
  // getting 2 shows that used ids are remembered.
  EXPECT_EQ(Query(*dbf, L"select idPacjenta from Pacjenci"), (Table{{"2"}}));
}

// The subquery depends on ms2.idSlowa and m2.idTypu of the outer row, so a full scan of ms could
// be repeated for row after row.
TEST(Schema, TheWordsOwnMediaAreFoundThroughAnIndex) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  Table plan = Query(*dbf,
                     L"explain query plan select distinct m2.* from Multimedia m2,TypyMultimediow t2,MultimediaSlowa "
                     L"ms2  where t2.idTypu = m2.idTypu and ms2.idMultimedia = m2.idMultimedia  and m2.idMultimedia "
                     L"in (  select  m.idMultimedia from Multimedia m,TypyMultimediow t,MultimediaSlowa ms \twhere "
                     L"t.idTypu = m.idTypu and t.dostepny = 1 and ms.idMultimedia = m.idMultimedia and \tms.piorytet "
                     L"<= 1 and ms.idSlowa = ms2.idSlowa and t.idTypu = m2.idTypu and   m.dostepny = 1    order by "
                     L"ms.piorytet,m.uri,m.idMultimedia  limit 3)");
  bool inner = false;
  for (const auto& row : plan) {
    const std::string& detail = row.back();
    // The trailing space keeps the outer alias out: "SCAN ms2" may appear. The exact comparison
    // below catches a line that ends right after ms.
    EXPECT_EQ(detail.find("SCAN ms "), std::string::npos) << detail;
    EXPECT_NE(detail, "SCAN ms");
    if (detail.find("SEARCH ms USING") != std::string::npos) inner = true;
  }
  // Without this, a plan that words its steps differently and never says "SCAN ms" would pass
  // unnoticed.
  EXPECT_TRUE(inner);
}

}  // namespace
