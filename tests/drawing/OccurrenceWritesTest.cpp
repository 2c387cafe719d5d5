// The occurrence counts the drawer writes to `LiczbaWystapien`: one count,
// the reset of a word set, and the drawer's writes through them.
#include "shared/db/DatabaseErrors.h"
#include "tests/drawing/DrawerFixture.h"
#include "tests/support/DatabaseFixture.h"

namespace rivo::test {
namespace {

class OccurrenceWritesTest : public DrawerFixture {
 protected:
  OccurrenceWritesTest() { SeedPatientAndWords(*dbf, kPatient, 2000); }
  // Every word of the test's words at the count, in one statement.
  void StoreAll(int32_t count) {
    Exec(*dbf, L"insert into LiczbaWystapien (idSlowa, idPacjenta, liczba) select idSlowa, 7, " +
                   std::to_wstring(count) + L" from Slowa where idSlowa <= " + std::to_wstring(lastId));
  }
  int64_t Rows() { return QueryInt(*dbf, L"select count(*) from LiczbaWystapien"); }
  int64_t Stored(int32_t idSlowa) {
    return QueryInt(*dbf, L"select liczba from LiczbaWystapien where idPacjenta = 7 and idSlowa = " +
                              std::to_wstring(idSlowa));
  }

  DatabaseFixture database;
  std::unique_ptr<CDBFExtended> dbf = database.Open();
};

TEST_F(OccurrenceWritesTest, SaveInsertsOnceThenUpdates) {
  CLiczbaWystapienExtended record(kPatient, 5, 1);
  dbf->SaveOccurrenceCount(record);
  record.liczba.SetInteger(2);
  dbf->SaveOccurrenceCount(record);
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Stored(5), 2);
  EXPECT_EQ(dbf->UpdateOccurrenceCount(CLiczbaWystapienExtended(kPatient, 6, 3)), 0);
}

TEST_F(OccurrenceWritesTest, NoWordIsRefusedAndNoPatientWritesNothing) {
  dbf->InsertOccurrenceCount(CLiczbaWystapienExtended(kPatient, 5, 4));
  dbf->InsertOccurrenceCount(CLiczbaWystapienExtended(kPatient, 6, 4));
  CLiczbaWystapienExtended noWord(kPatient, 5, 9);
  noWord.idSlowa.SetNull();
  EXPECT_THROW(dbf->UpdateOccurrenceCount(noWord), EDatabase);
  EXPECT_THROW(dbf->SaveOccurrenceCount(noWord), EDatabase);
  CLiczbaWystapienExtended noPatient(kPatient, 5, 9);
  noPatient.idPacjenta.SetNull();
  dbf->SaveOccurrenceCount(noPatient);
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(Stored(5), 4);
  EXPECT_EQ(Stored(6), 4);
}

TEST_F(OccurrenceWritesTest, DrawerWritesTheCountsItRaises) {
  auto words = Pair(2, 1, {0, 4});
  CSlowoExtended* unrecorded = Word(-1);
  module.wordIndex[2][1][unrecorded] = 1;
  dbf->InsertOccurrenceCount(*words[1]->occurrence);
  auto drawer = Drawer({{2, 1}}, {1, 2}, dbf.get());
  int32_t a = 0, b = 0;
  while (drawer->DrawWord(&a, &b, 1, true, true)) {
  }
  EXPECT_EQ(Stored(words[0]->idSlowa.AsInteger()), 1);
  EXPECT_EQ(Stored(words[1]->idSlowa.AsInteger()), 5);
  EXPECT_EQ(Stored(unrecorded->idSlowa.AsInteger()), 1);
  // A word without a record, drawn again by a new drawer, keeps one row.
  Drawer({{2, 1}}, {1, 2}, dbf.get())->IncrementOccurrence(unrecorded, true);
  EXPECT_EQ(Rows(), 3);
  // Without a patient nothing is written.
  Drawer({{2, 1}}, {1, 2}, dbf.get(), 0)->DrawWord(&a, &b, 1, true, true);
  EXPECT_EQ(Stored(words[1]->idSlowa.AsInteger()), 5);
}

TEST_F(OccurrenceWritesTest, ResetOfTwoThousandWordsIsOneTransaction) {
  std::vector<int32_t> many(2000, 7);
  auto words = Pair(2, 1, many);
  StoreAll(7);
  dbf->ResetOccurrenceCounts(module.wordIndex[2][1], 1);
  EXPECT_EQ(QueryInt(*dbf, L"select count(*) from LiczbaWystapien where liczba = 1"), 2000);
  for (CSlowoExtended* w : words) ASSERT_EQ(OccurrenceCount(w), 1);
}

TEST_F(OccurrenceWritesTest, FailedResetLeavesTableAndMemoryUnchanged) {
  std::vector<int32_t> many(2000, 7);
  auto words = Pair(2, 1, many);
  StoreAll(7);
  // The engine refuses the change of one word in the middle of the set.
  Exec(*dbf,
       L"create trigger refuse before update on LiczbaWystapien when old.idSlowa = 1500 "
       L"begin select raise(abort, 'refused'); end");
  EXPECT_THROW(dbf->ResetOccurrenceCounts(module.wordIndex[2][1], 1), Exception);
  EXPECT_EQ(QueryInt(*dbf, L"select count(*) from LiczbaWystapien where liczba = 7"), 2000);
  for (CSlowoExtended* w : words) ASSERT_EQ(OccurrenceCount(w), 7);
  // The drawer's reset fails the same way: its draw raises, nothing is drawn.
  auto drawer = Drawer({{2, 1}}, {1, 2}, dbf.get());
  int32_t a = 0, b = 0;
  EXPECT_THROW(drawer->DrawWord(&a, &b, 1, true, true), Exception);
  EXPECT_FALSE(drawer->IsWordUsed(words[0]));
  EXPECT_EQ(OccurrenceCount(words[1499]), 7);
}

}  // namespace
}  // namespace rivo::test
