// The extra task rows of the caption exercise: the texts of their insert
// and update, a round trip through the writer and the loader, and the view.
#include <gtest/gtest.h>

#include <span>

#include "platform/Exception.h"
#include "plugins/caption/DodatkowyZasobZadania.h"
#include "plugins/common/DynamicRecordStatement.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::Query;

// These tests check what SQL text a row of DodatkoweZasobyZadania gives and whether it survives a
// save and a load. Values() hands both statement builders the column list without its first entry,
// so the expected texts begin at idZadaniaPacjenta and idZasobu appears only in the where clause.
// The round trip saves one record twice, first as a new row and then as a change to it, and reads
// it back by its task. The last test requires a view without a record to throw.
std::span<const db::Column<CDodatkowyZasobZadania>> Values() {
  return std::span(CDodatkowyZasobZadania::Columns()).subspan(1);
}

TEST(ExtraTaskRows, InsertNamesOnlyTheSetColumnsAndUpdateEndsWithCol18) {
  CDodZasZadPod row(CDodZasZadPod::kSlot);
  row.SetIdZadaniaPacjenta([] {
    CDBField f;
    f.SetInteger(3);
    return f;
  }());
  // Only col7 is set by hand here; the col1 in the expected insert comes from the kind given to
  // the constructor.
  row.SetColInteger(7, 2);
  EXPECT_EQ(db::DynamicInsert(*row.Record(), L"DodatkoweZasobyZadania", Values()).sql,
            L"insert into DodatkoweZasobyZadania ( idZadaniaPacjenta , col1 , col7 )values ( :idZadaniaPacjenta , "
            L":col1 , :col7 )");
  row.Record()->idZasobu.SetInteger(9);
  // Unlike the insert, the update writes unset columns as NULL, so a value cleared in the record
  // is cleared in the row too. The col18 text is passed separately because it closes the set list
  // and takes no comma.
  const UnicodeString update = db::FullUpdate(*row.Record(), L"DodatkoweZasobyZadania", Values(),
                                              L" col18 = :col18 ", L"idZasobu", row.Record()->idZasobu)
                                   .sql;
  EXPECT_TRUE(update.starts_with(L"update DodatkoweZasobyZadania set  idZadaniaPacjenta = :idZadaniaPacjenta,  "
                                 L"col1 = :col1,  col2 = NULL, "))
      << platform::WideToUtf8(update);
  EXPECT_NE(update.find(L" col17 = NULL,  col18 = NULL  where idZasobu = :idZasobu"), UnicodeString::npos);
}

TEST(ExtraTaskRows, RoundTripKeepsNullsAndReadsBackTheKey) {
  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
  rivo::test::SeedPatientAndWords(*db, 1, 1);
  const int32_t task = rivo::test::LibraryBuilder(*db).PatientTask(1, 5);
  EXPECT_TRUE(db->LoadExtraTaskResources(task)->empty());

  CDodZasZadPod word(CDodZasZadPod::kWord);
  CDBField id;
  id.SetInteger(task);
  word.SetIdZadaniaPacjenta(id);
  word.SetColInteger(7, 0);
  word.SetColInteger(11, -1);
  db->SaveExtraTaskResource(word.Record(), true, true);
  ASSERT_FALSE(word.Record()->idZasobu.IsNull());
  EXPECT_EQ(Query(*db, L"select col1, col2, col7, col11, col18 from DodatkoweZasobyZadania"),
            (std::vector<std::vector<std::string>>{{"0", "NULL", "0", "-1", "NULL"}}));

  word.SetColInteger(8, 4);
  // The key filled in by the first save picks the row, so col8 changes in place; a second insert
  // would leave two rows and fail the size check.
  db->SaveExtraTaskResource(word.Record(), false, true);
  std::unique_ptr<THmDodatkoweZasobyZadania> rows = db->LoadExtraTaskResources(task);
  ASSERT_EQ(rows->size(), 1u);
  const CDodatkowyZasobZadania& back = *rows->begin()->second;
  CDodZasZadPod view(const_cast<CDodatkowyZasobZadania*>(&back), false);
  EXPECT_EQ(view.GetCol(8).AsInteger(), 4);
  EXPECT_EQ(view.GetCol(11).AsInteger(), -1);
  EXPECT_TRUE(view.GetCol(2).IsNull());
}

TEST(ExtraTaskRows, AViewOfNoRecordIsRefused) {
  EXPECT_THROW(CDodZasZadPod(nullptr, false), Exception);
}

}  // namespace
