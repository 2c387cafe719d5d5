// The database objects: the connection string, loaders on a closed connection,
// own and shared transactions (what stays pending, what a rollback undoes) and
// writers that bind only the values that are set.
#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "shared/db/DatabaseErrors.h"
#include "shared/db/Statement.h"
#include "tests/support/DatabaseFixture.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::QueryInt;

// A record of DatabaseInfo, built the way the system's records are.
struct InfoRecord {
  // Has to equal both the length of Columns() and the number of fields the constructor takes.
  static constexpr int32_t kColumnCount = 3;
  // The list is built once, on the first call, and shared by all records. It keeps the order in
  // which the constructor passes its fields.
  static const std::array<db::Column<InfoRecord>, 3>& Columns() {
    static const std::array<db::Column<InfoRecord>, 3> columns = {
        {{L"app", &InfoRecord::app}, {L"ver", &InfoRecord::ver}, {L"dbVer", &InfoRecord::dbVer}}};
    return columns;
  }
  static void CheckColumnCount(int32_t n) { db::CheckCount(n, kColumnCount); }
  InfoRecord(const TField* a, const TField* v, const TField* d) { db::FillFromFields(*this, {a, v, d}); }
  CDBField app, ver, dbVer;
};

// A test table written through the writer pattern.
void Insert(CDBF& dbf, const CDBField& name, bool own, CDBField* id = nullptr) {
  // With own set, Commit ends the writer's transaction. Otherwise the row stays pending until the
  // caller commits or rolls back. When a statement throws, Commit is not reached.
  db::Writer w(dbf, own);
  w.Execute(L"insert into Szablony (nazwa, typ) values (:nazwa, 0)", {db::Binding::Column(L"nazwa", name)});
  // Read after the insert and before the commit, so the highest id is that of the row just
  // written.
  if (id) w.ReadBackId(L"select max(idSzablonu) as id from Szablony ", *id);
  w.Commit();
}

// An empty text makes a null field here, which matters to the binding test below.
CDBField Text(const UnicodeString& s) {
  CDBField f;
  f.SetString(s);
  return f;
}

// Counts on the same connection, so rows that are still pending are included.
int64_t Rows(CDBF& dbf) { return QueryInt(dbf, L"select count(*) from Szablony"); }

TEST(CDatabase, BuildsTheConnectionStringFromTheStartFolder) {
  rivo::test::TempDir dir;
  // The space and the Polish letters have to pass into the connection string unchanged.
  std::filesystem::path folder = dir.Path() / "Program z odstępami";
  std::filesystem::create_directory(folder);
  auto previous = std::filesystem::current_path();
  // The objects take the current folder when they are constructed, so it is changed just around
  // them. It is put back before the checks, so a failed one cannot leave later tests in the wrong
  // folder.
  std::filesystem::current_path(folder);
  CDatabase exclusive(nullptr, true, L"application", L"x");
  CDatabase shared(nullptr, false, L"application", L"x");
  std::filesystem::current_path(previous);
  UnicodeString f = platform::PathToWide(folder);
  // Exclusive use differs from shared use only by the Mode part.
  EXPECT_EQ(exclusive.ConnectionString(), L"Provider=Microsoft.Jet.OLEDB.4.0;  Mode=Share Deny Read|Share Deny "
                                          L"Write; Data Source=" + f + L"\\rivo.od; Jet OLEDB:System Database=" +
                                              f + L"\\rivo.ow;");
  EXPECT_EQ(shared.ConnectionString(), L"Provider=Microsoft.Jet.OLEDB.4.0; Data Source=" + f +
                                           L"\\rivo.od; Jet OLEDB:System Database=" + f + L"\\rivo.ow;");
  EXPECT_EQ(exclusive.StartFolder(), f);
  EXPECT_EQ(exclusive.FileName(), L"\\rivo.od");
  // Constructing the object builds the string but does not connect.
  EXPECT_FALSE(exclusive.Connection()->Connected());
}

TEST(CDBF, LoadersGiveNullOnAClosedConnectionAndTheCheckRaises) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  EXPECT_TRUE(dbf->IsConnected());
  // The map is keyed by the program version, which is how the single row is found below.
  auto key = [](const InfoRecord& r) { return r.ver.AsInteger(); };
  auto map = db::LoadRecords<InfoRecord>(*dbf, db::Rows::Table(L"DatabaseInfo"), key);
  ASSERT_TRUE(map);
  ASSERT_EQ(map->size(), 1u);
  EXPECT_EQ(map->at(rivo::test::kTestProgramVersion)->app.AsString(), L"RIVOX");
  EXPECT_EQ(map->at(rivo::test::kTestProgramVersion)->dbVer.AsInteger(), 10);

  dbf->Database()->Close();
  EXPECT_FALSE(dbf->IsConnected());
  EXPECT_EQ(db::LoadRecords<InfoRecord>(*dbf, db::Rows::Table(L"DatabaseInfo"), key), nullptr);
  EXPECT_EQ(db::FindRecord<InfoRecord>(*dbf, db::Rows::Query(L"select * from DatabaseInfo")), nullptr);
  // The loaders can answer null, but the version check has no such result and raises.
  try {
    dbf->CheckDatabaseVersion(UpgradeDatabase, dbf.get());
    FAIL();
  } catch (const EConnectionNotOpen& e) {
    EXPECT_EQ(e.Message(), L"Connection have to be open !");
  }
}

TEST(CDBF, AFailingWriterInItsOwnTransactionLeavesNothing) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  try {
    db::Writer w(*dbf, true);
    w.Execute(L"insert into Szablony (nazwa) values ('a')");
    // The table does not exist, so this throws and the commit is skipped. The writer then goes out
    // of scope and has to take back the row inserted before, since the count below is 0.
    w.Execute(L"insert into NieMaTakiejTabeli values (1)");
    w.Commit();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.ClassName(), L"EOleException");
    // The message keeps the table's name, so the statement that failed can be recognised.
    EXPECT_NE(e.Message().find(L"NieMaTakiejTabeli"), UnicodeString::npos);
  }
  EXPECT_EQ(Rows(*dbf), 0);
  EXPECT_FALSE(dbf->Database()->Connection()->InTransaction());
}

TEST(CDBF, SharedWritesStayPendingUntilTheCallerEndsTheTransaction) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  CDBField id;
  Insert(*dbf, Text(L"a"), false, &id);  // begins the shared transaction
  EXPECT_TRUE(dbf->InTransaction());
  EXPECT_EQ(id.AsInteger(), 1);
  // This writer fails inside the shared transaction. Going out of scope it must not roll back,
  // because the row written before belongs to the caller.
  try {
    db::Writer w(*dbf, false);
    w.Execute(L"insert into NieMaTakiejTabeli values (1)");
    FAIL();
  } catch (const Exception&) {
  }
  EXPECT_TRUE(dbf->InTransaction());  // the failure left it to the caller
  dbf->RollbackTransaction();
  EXPECT_EQ(Rows(*dbf), 0);
  EXPECT_EQ(id.AsInteger(), 1);  // the record keeps an id no row has

  Insert(*dbf, Text(L"b"), false, &id);
  dbf->CommitTransaction();
  EXPECT_EQ(Rows(*dbf), 1);
  dbf->CommitTransaction();  // none open: nothing
  dbf->RollbackTransaction();
  EXPECT_EQ(Rows(*dbf), 1);
}

TEST(CDBF, BeginningTwiceDiscardsTheFirstTransaction) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  EXPECT_EQ(dbf->BeginTransaction(), 1);
  Insert(*dbf, Text(L"a"), false);
  // Returns 1 and not 2: the second call does not nest but drops the open transaction, and row a
  // with it. Only b is there to be committed.
  EXPECT_EQ(dbf->BeginTransaction(), 1);
  Insert(*dbf, Text(L"b"), false);
  dbf->CommitTransaction();
  EXPECT_EQ(rivo::test::Query(*dbf, L"select nazwa from Szablony"), (std::vector<std::vector<std::string>>{{"b"}}));
}

TEST(CDBF, AnOwnTransactionInsideTheSharedOneIsUndoneByItsRollback) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  dbf->BeginTransaction();
  Insert(*dbf, Text(L"shared"), false);
  Insert(*dbf, Text(L"own"), true);  // commits into the shared one
  // The own transaction was nested and has ended, so the level is back at 1 and the shared one is
  // still open.
  EXPECT_EQ(dbf->Database()->Connection()->TransactionLevel(), 1);
  EXPECT_EQ(Rows(*dbf), 2);
  // Both rows go, so a commit in an own transaction is final only when no shared one surrounds it.
  dbf->RollbackTransaction();
  EXPECT_EQ(Rows(*dbf), 0);
}

TEST(CDBF, WritersBindOnlyValuesThatAreNotNull) {
  DatabaseFixture fixture;
  auto dbf = fixture.Open();
  dbf->BeginTransaction();
  Insert(*dbf, Text(L"pierwszy"), false);
  Insert(*dbf, Text(L""), false);  // set empty: NULL, not the previous row's text
  CDBField emptyFromDatabase;
  // The flags are set by hand, because setting an empty text through SetString would make the
  // field null again.
  emptyFromDatabase.isNull = false;
  emptyFromDatabase.kind = CDBField::kText;
  Insert(*dbf, emptyFromDatabase, false);  // an empty text read from the database stays empty
  dbf->CommitTransaction();
  // Ordering by id gives the rows in the order they were inserted, and coalesce keeps NULL apart
  // from an empty text.
  EXPECT_EQ(rivo::test::Query(*dbf, L"select coalesce(nazwa, 'NULL') from Szablony order by idSzablonu"),
            (std::vector<std::vector<std::string>>{{"pierwszy"}, {"NULL"}, {""}}));
}

TEST(CDBF, TheDatabaseObjectOpensExclusivelyWithItsUser) {
  DatabaseFixture fixture;
  auto first = fixture.Open();
  try {
    fixture.Open();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find(L"w użyciu"), UnicodeString::npos);
  }
  // The first object has to let go of the file, or the next attempt would fail because it is in
  // use and not because of the password.
  first.reset();
  try {
    CDBFExtended wrong(L"application", L"zle", true, L"RIVOX", 1);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find(L"nieprawidłowe hasło"), UnicodeString::npos);
  }
  // Opening works again, so the refused attempt has not kept the database locked.
  EXPECT_TRUE(fixture.Open()->IsConnected());
}

}  // namespace
