// The guard of the shared transaction: what a commit keeps, what every other
// way out of its scope undoes, and a rollback that fails inside its
// destructor staying there.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ado/ADOCommand.h"
#include "shared/db/SharedTransaction.h"
#include "shared/db/Statement.h"
#include "tests/support/DatabaseFixture.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::QueryInt;

void InsertShared(CDBF& dbf, const wchar_t* name) {
  db::Writer w(dbf, false);
  w.Execute(L"insert into Szablony (nazwa, typ) values (:nazwa, 0)", {db::Binding::Text(L"nazwa", name)});
  w.Commit();
}

int64_t Rows(CDBF& dbf) { return QueryInt(dbf, L"select count(*) from Szablony"); }

// Writes one row in a guarded transaction and leaves its scope the way the
// case says.
enum class WayOut { kCommit, kException, kEarlyReturn, kRollbackByHand };

void WriteAndLeave(CDBF& dbf, WayOut way) {
  db::TSharedTransaction transaction(dbf);
  InsertShared(dbf, L"a");
  EXPECT_TRUE(dbf.InTransaction());
  switch (way) {
    case WayOut::kCommit:
      transaction.Commit();
      return;
    case WayOut::kException:
      throw std::runtime_error("zapis przerwany");
    case WayOut::kEarlyReturn:
      return;
    case WayOut::kRollbackByHand:
      transaction.Rollback();
      // Nothing is left open for the destructor to undo.
      EXPECT_FALSE(dbf.InTransaction());
      return;
  }
}

TEST(TSharedTransaction, KeepsTheRowsOnlyWhenCommitted) {
  struct Case {
    WayOut way;
    int64_t rows;
  };
  for (const Case& c : {Case{WayOut::kCommit, 1}, Case{WayOut::kException, 0}, Case{WayOut::kEarlyReturn, 0},
                        Case{WayOut::kRollbackByHand, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.way));
    DatabaseFixture fixture;
    auto dbf = fixture.Open();
    if (c.way == WayOut::kException)
      EXPECT_THROW(WriteAndLeave(*dbf, c.way), std::runtime_error);
    else
      WriteAndLeave(*dbf, c.way);
    EXPECT_FALSE(dbf->InTransaction());
    EXPECT_EQ(dbf->SharedCommand(), nullptr);
    EXPECT_FALSE(dbf->Database()->Connection()->InTransaction());
    EXPECT_EQ(Rows(*dbf), c.rows);
  }
}

TEST(TSharedTransaction, ARollbackThatFailsInTheDestructorDoesNotThrowOutOfIt) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  EXPECT_NO_THROW({
    db::TSharedTransaction transaction(*dbf);
    InsertShared(*dbf, L"a");
    // The engine leaves the transaction behind the connection's back, so
    // the guard's ROLLBACK finds none and fails.
    TADOCommand* command = dbf->SharedCommand();
    command->SetCommandText(L"COMMIT");
    command->Execute();
  });
  EXPECT_FALSE(dbf->InTransaction());
  EXPECT_EQ(dbf->SharedCommand(), nullptr);
  // A rollback by hand that fails passes its error on.
  DatabaseFixture second;
  auto other = second.Open();
  db::TSharedTransaction transaction(*other);
  other->SharedCommand()->SetCommandText(L"COMMIT");
  other->SharedCommand()->Execute();
  EXPECT_THROW(transaction.Rollback(), Exception);
  EXPECT_EQ(other->SharedCommand(), nullptr);
}

}  // namespace
