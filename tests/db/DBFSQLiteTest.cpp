// The SQLite access layer on template mirror files: the table made on open,
// values by storage class, batches in and out of transactions, bound
// statements, the template-id queries, and where each failure shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Paths.h"
#include "shared/db/DBFSQLite.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Checks CDBFSQLite against real SQLite files in a temporary folder made anew for the test at
// hand. Open builds the connection the way the program names its template file, Run sends one text
// and fails the test on an error code or a missing result, and the tests read the returned rows
// field by field. Transactions are state held by the connection, so the tests check its depth
// after failures as well as after successes. Connections are locals of the test bodies and thus
// close before the folder member goes away.
class Mirror : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir.Path() / "Data" / "sh"); }

  UnicodeString Folder() const { return platform::PathToWide(dir.Path() / "Data" / "sh") + L"/"; }
  std::unique_ptr<CDBFSQLite> Open() {
    return std::make_unique<CDBFSQLite>(L"szablony.de", Folder(), kSQLiteOpenReadWriteCreate, L"", -1);
  }
  // Runs one text and expects it to succeed.
  std::unique_ptr<CSQLiteResult> Run(CDBFSQLite& db, const UnicodeString& sql) {
    // Starts at -1 so that a call which left the code unset would fail the check below.
    int32_t code = -1;
    std::unique_ptr<CSQLiteResult> r = db.ExecuteQuery(sql, code);
    EXPECT_EQ(code, 0) << platform::WideToUtf8(sql);
    EXPECT_NE(r, nullptr);
    // The expectations do not stop the test, so a null result still has to be kept from being
    // dereferenced here.
    if (r) {
      EXPECT_EQ(r->code, 0) << platform::WideToUtf8(r->message);
    }
    return r;
  }

  rivo::test::TempDir dir;
};

}  // namespace

TEST_F(Mirror, ANewFileGetsTheTableWithItsIndexes) {
  // The system's own form: "Data\sh\" below the working folder.
  fs::path cwd = fs::current_path();
  // The folder passed below is relative, so the working folder matters just while the constructor
  // opens the file; it is put back before the checks.
  fs::current_path(dir.Path());
  // 6 is SQLite's read-write flag 2 plus its create flag 4, written as a plain number.
  auto db = std::make_unique<CDBFSQLite>(L"szablony.de", L"Data\\sh\\", 6, L"", -1);
  fs::current_path(cwd);
  EXPECT_TRUE(db->IsOpen());
  EXPECT_NE(db->GetHandle(), nullptr);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_TRUE(fs::exists(dir.Path() / "Data" / "sh" / "szablony.de"));
  auto r = Run(*db, L"select name from sqlite_master where tbl_name = 'SlowaWSzablonie' order by name");
  // The catalogue lists the table and its two indexes under the same tbl_name, and the order by
  // name puts the table first.
  ASSERT_EQ(r->rows.size(), 3u);
  EXPECT_EQ(r->rows[0][0].AsString(), L"SlowaWSzablonie");
  EXPECT_EQ(r->rows[1][0].AsString(), L"SlowaWSzablonie_idSlowa");
  EXPECT_EQ(r->rows[2][0].AsString(), L"SlowaWSzablonie_idSzablonu");
  // The template writer's statements work on a new installation.
  Run(*db, L"insert into SlowaWSzablonie (idSlowa,idSzablonu,idMultimedia,kolejnosc) values (5,1,50,1);");
  Run(*db, L"delete from SlowaWSzablonie where idSzablonu = 1");
  // Closes the first connection, so the next Open meets a finished file that already has the
  // table.
  db.reset();
  EXPECT_NO_THROW(Open());  // an existing table is left as it is
}

TEST_F(Mirror, ValuesByStorageClassAndTheIndexes) {
  auto db = Open();
  Run(*db, L"create table t (a, b)");
  // Columns without a declared type keep the storage class of the literal: '7' stays text and
  // x'00' stays a blob. 4294967301 is 2^32 + 5, which does not fit 32 bits.
  Run(*db,
      L"insert into t values (1, 2.7), (2, -2.7), (3, ''), (4, 'żółw'), (5, NULL), (1, 'druga'), "
      L"(4294967301, x'00'), ('7', 3e10)");
  auto r = Run(*db, L"select a, b as Wartość from t order by rowid");
  EXPECT_EQ(r->columnNames, (std::vector<UnicodeString>{L"a", L"Wartość"}));
  EXPECT_EQ(r->columnIndex.at(L"Wartość"), 1u);
  ASSERT_EQ(r->columnTypes.size(), 2u);
  ASSERT_EQ(r->rows.size(), 8u);

  struct Expect {
    int8_t kind;
    bool null;
    int32_t integer;
    UnicodeString text;
  };
  // Expected column b, row by row. Reals become integers cut toward zero (2.7 gives 2, -2.7 gives
  // -2), empty text and the blob read as NULL, and 3e10, too large for 32 bits, gives INT32_MIN.
  const Expect b[] = {{CDBField::kInteger, false, 2, L"2"},     {CDBField::kInteger, false, -2, L"-2"},
                      {CDBField::kUnknown, true, 0, L""},       {CDBField::kText, false, 0, L"żółw"},
                      {CDBField::kUnknown, true, 0, L""},       {CDBField::kText, false, 0, L"druga"},
                      {CDBField::kUnknown, true, 0, L""},       {CDBField::kInteger, false, INT32_MIN, L""}};
  for (size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const CDBField& v = r->rows[i][1];
    EXPECT_EQ(v.kind, b[i].kind);
    EXPECT_EQ(v.IsNull(), b[i].null);
    // The number is compared for integer rows and the text for text rows; the other values in the
    // table are placeholders.
    if (v.kind == CDBField::kInteger) {
      EXPECT_EQ(v.AsInteger(), b[i].integer);
    }
    if (v.kind == CDBField::kText) {
      EXPECT_EQ(v.AsString(), b[i].text);
    }
  }
  EXPECT_EQ(r->rows[6][0].AsInteger(), 5);  // the low 32 bits
  EXPECT_EQ(r->rows[7][0].kind, CDBField::kText);
  // The first of two rows with the same first value keeps the index entry.
  EXPECT_EQ(r->rowIndex.at(1), 0u);
  // Rows 4 and 6 collide on 5, since 4294967301 is cut to 5; the earlier row wins again.
  EXPECT_EQ(r->rowIndex.at(5), 4u);
  // The text '7' is indexed under the number 7 although its field keeps the text kind.
  EXPECT_EQ(r->rowIndex.at(7), 7u);

  // Texts reach the file in Windows-1250.
  auto hex = Run(*db, L"select hex(b) from t where a = 4");
  // In Windows-1250 ż is BF, ó is F3, ł is B3 and w is 77; UTF-8 would need two bytes for the
  // first three letters.
  EXPECT_EQ(hex->rows[0][0].AsString(), L"BFF3B377");
}

TEST_F(Mirror, BoundStatements) {
  auto db = Open();
  // none is left as constructed and so binds NULL.
  CDBField id, text, none, real;
  // The same id goes into both inserted rows, so the select finds two and the later delete removes
  // two.
  id.SetInteger(7);
  text.SetString(L"O'Brien; drop table t; -- ąę");
  real.kind = CDBField::kFloat;
  real.floatValue = 1.5;
  real.isNull = false;
  int32_t code = -1;
  TSQLiteResults results;
  // The statements run in order on one connection, so the table made by the first is there for the
  // inserts and the select; results line up with them by position.
  db->ExecuteStatements({{L"create table t (id integer, nazwa text, x)", {}},
                         {L"insert into t values (?, ?, ?)", {id, text, none}},
                         {L"insert into t values (?, ?, ?)", {id, none, real}},
                         {L"select nazwa, x from t where id = ? order by rowid", {id}}},
                        code, results);
  EXPECT_EQ(code, 0);
  ASSERT_EQ(results.size(), 4u);
  const CSQLiteResult& sel = *results[3];
  ASSERT_EQ(sel.rows.size(), 2u);
  // The quote, semicolon and comment dashes come back as data, which shows that the value was
  // bound and not pasted into the SQL text.
  EXPECT_EQ(sel.rows[0][0].AsString(), L"O'Brien; drop table t; -- ąę");
  EXPECT_TRUE(sel.rows[0][1].IsNull());
  EXPECT_TRUE(sel.rows[1][0].IsNull());
  // The stored 1.5 arrives as an integer field cut to 1, as with the reals read by a plain query.
  EXPECT_EQ(sel.rows[1][1].AsInteger(), 1);

  // More values than parameters: the statement fails and runs no step.
  results.clear();
  db->ExecuteStatements({{L"delete from t where id = ?", {id, id}}}, code, results);
  EXPECT_EQ(code, 25);  // SQLITE_RANGE
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->code, 25);
  // Both rows are still there, so the delete did not run with its first value alone.
  EXPECT_EQ(Run(*db, L"select count(*) from t")->rows[0][0].AsInteger(), 2);
  results.clear();
  db->ExecuteStatements({{L"delete from t where id = ?", {id}}}, code, results);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Run(*db, L"select count(*) from t")->rows[0][0].AsInteger(), 0);
}

TEST_F(Mirror, BatchesInAndOutOfATransaction) {
  auto db = Open();
  Run(*db, L"create table t (a integer primary key)");
  const std::vector<UnicodeString> texts = {L"insert into t values (1)", L"insert into brak values (2)",
                                            L"insert into t values (3)"};
  int32_t code = -1;
  TSQLiteResults results;
  // Outside a transaction a failing text does not stop the batch: the third insert still runs, and
  // code keeps the error 1 although the last text succeeded.
  db->ExecuteQueries(texts, code, results);
  EXPECT_EQ(code, 1);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0]->code, 0);
  EXPECT_EQ(results[1]->code, 1);
  EXPECT_EQ(results[1]->message,
            L"W bazie danych brakuje tabeli albo kolumny brak: plik nie jest bazą tego programu albo jest niekompletny");
  EXPECT_EQ(results[2]->code, 0);

  db->BeginTransaction();
  EXPECT_TRUE(db->InTransaction());
  results.clear();
  // Inside a transaction the batch ends at the first failure. 4 is inserted, 1 breaks the primary
  // key, and 5 is not tried, which leaves one result.
  db->ExecuteQueries({L"insert into t values (4)", L"insert into t values (1)", L"insert into t values (5)"}, code,
                     results);
  EXPECT_EQ(code, 19);  // the constraint of the second
  EXPECT_EQ(results.size(), 1u);
  EXPECT_THROW(db->BeginTransaction(), EDatabase);  // SQLite does not nest
  // The refused second begin must not raise the depth, or the single rollback below would leave
  // the transaction counted as open.
  EXPECT_EQ(db->TransactionDepth(), 1);
  db->RollbackTransaction();
  EXPECT_FALSE(db->InTransaction());
  auto r = Run(*db, L"select a from t order by a");
  // The rollback also removes 4, which had been inserted without error; 1 and 3 from the earlier
  // batch remain.
  ASSERT_EQ(r->rows.size(), 2u);
  EXPECT_EQ(r->rows[1][0].AsInteger(), 3);

  db->BeginTransaction();
  Run(*db, L"insert into t values (6)");
  db->CommitTransaction();
  EXPECT_THROW(db->CommitTransaction(), EDatabase);
  // A commit without a transaction raises and leaves the depth at 0, not below it.
  EXPECT_EQ(db->TransactionDepth(), 0);
  // Counts 1, 3 and the committed 6.
  EXPECT_EQ(Run(*db, L"select count(*) from t")->rows[0][0].AsInteger(), 3);

  // One text of two statements runs only the first; an empty text is no error.
  Run(*db, L"insert into t values (7); insert into t values (8)");
  EXPECT_EQ(Run(*db, L"select count(*) from t where a in (7, 8)")->rows[0][0].AsInteger(), 1);
  auto empty = Run(*db, L"");
  EXPECT_TRUE(empty->columnNames.empty());
  EXPECT_TRUE(empty->rows.empty());

  // Inside a transaction a failing single statement gives no result.
  db->BeginTransaction();
  EXPECT_EQ(db->ExecuteQuery(L"select * from brak", code), nullptr);
  EXPECT_EQ(code, 1);
  db->RollbackTransaction();
}

TEST_F(Mirror, TemplateIdQueries) {
  auto db = Open();
  Run(*db,
      L"insert into SlowaWSzablonie (idSlowa,idSzablonu,idMultimedia,kolejnosc) values "
      L"(5,1,50,1), (5,1,50,1), (5,2,51,1), (6,3,50,1)");
  // The 99 put in beforehand shows that the query appends to the caller's list and does not clear
  // it.
  std::vector<int32_t> ids = {99};
  EXPECT_EQ(db->GetWordTemplateIds(5, ids), 0);
  // The order of the found ids is not part of the contract, so the part behind the 99 is sorted
  // before comparing. Word 5 has template 1 twice, yet 1 comes back once.
  std::sort(ids.begin() + 1, ids.end());
  EXPECT_EQ(ids, (std::vector<int32_t>{99, 1, 2}));
  ids.clear();
  EXPECT_EQ(db->GetWordMultimediaTemplateIds(5, 50, ids), 0);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 1}));  // repeated ids stay
  // A word without rows returns 0 and leaves the list as it was.
  ids = {4};
  EXPECT_EQ(db->GetWordTemplateIds(77, ids), 0);
  EXPECT_EQ(ids, std::vector<int32_t>{4});
  Run(*db, L"drop table SlowaWSzablonie");
  // Without the table the return value is SQLite's general error 1, and the 4 in the list survives
  // both failures.
  EXPECT_EQ(db->GetWordTemplateIds(5, ids), 1);
  EXPECT_EQ(db->GetWordMultimediaTemplateIds(5, 50, ids), 1);
  EXPECT_EQ(ids, std::vector<int32_t>{4});
}

// SQLite opens lazily: a damaged file fails at the table check in the
// constructor, a file another connection is writing at BeginTransaction.
TEST_F(Mirror, WhereFailuresShow) {
  // 4096 letters carry no SQLite header, so the first read of the file reports that it is not a
  // database.
  dir.Write("Data/sh/szablony.de", std::string(4096, 'x'));
  try {
    Open();
    ADD_FAILURE() << "opened";
  } catch (const EConnectionNotOpen& e) {
    EXPECT_EQ(e.Message(), L"Nie można otworzyć pliku \"" + platform::PathToWide(dir.Path() / "Data" / "sh" / "szablony.de") +
                               L"\": Plik bazy danych jest uszkodzony albo nie jest bazą danych.");
  }

  fs::remove(dir.Path() / "Data" / "sh" / "szablony.de");
  auto writer = Open();
  writer->BeginTransaction();
  Run(*writer, L"insert into SlowaWSzablonie values (1,1,1,1)");
  std::unique_ptr<CDBFSQLite> other;
  // Opening beside an uncommitted writer works, because the table check in the constructor just
  // needs to read.
  ASSERT_NO_THROW(other = Open());
  std::vector<int32_t> ids;
  EXPECT_EQ(other->GetWordTemplateIds(1, ids), 0);  // readers see the committed state
  EXPECT_TRUE(ids.empty());
  try {
    // The begin itself must ask for the write lock; if it waited until the first write, the
    // conflict would show at a later statement.
    other->BeginTransaction();
    ADD_FAILURE() << "began";
  } catch (const EDatabase& e) {
    EXPECT_EQ(e.Message(), L"Baza danych jest zajęta przez inny program");
  }
  EXPECT_EQ(other->TransactionDepth(), 0);
  writer->CommitTransaction();
  // The commit releases the lock, and the same connection can begin after its earlier refusal.
  EXPECT_NO_THROW(other->BeginTransaction());
  other->RollbackTransaction();

  try {
    // SQLite creates a missing file but not a missing folder, so the create flag does not help
    // here.
    CDBFSQLite missing(L"szablony.de", platform::PathToWide(dir.Path() / "brak") + L"/", 6, L"", -1);
    ADD_FAILURE() << "opened";
  } catch (const EConnectionNotOpen& e) {
    EXPECT_EQ(e.Message(), L"Nie można otworzyć pliku \"" + platform::PathToWide(dir.Path() / "brak" / "szablony.de") +
                               L"\": Nie można otworzyć pliku bazy danych.");
  }
}
