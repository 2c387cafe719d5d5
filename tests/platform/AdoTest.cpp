// The ADO stand-in on SQLite: commands and their parameters, transactions,
// the Polish order, opening and its refusals, field types, id selections,
// and what a commit that the disk refuses leaves behind.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Paths.h"
#include "platform/PolishCollation.h"
#include "platform/ado/ADOCommand.h"
#include "platform/ado/ADOConnection.h"
#include "platform/ado/ADODataSet.h"
#include "platform/ado/IdSelection.h"
#include "platform/ado/OleException.h"
#include "platform/ado/Workgroup.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const wchar_t kUser[] = L"application";
const wchar_t kPassword[] = L"sekret-ąę 123";

// One workgroup per process: hashing is slow by design.
const fs::path& Workgroup() {
  static rivo::test::TempDir dir;
  static fs::path file = [] {
    fs::path f = dir.Path() / "rivo.ow";
    platform::workgroup::Create(f);
    platform::workgroup::AddUser(f, kUser, kPassword);
    return f;
  }();
  return file;
}

class Ado : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(Workgroup(), dir.Path() / "rivo.ow");
    // A database file with no table yet: an empty file is no database.
    rivo::test::ExecOnDataFile(dir.Path() / "rivo.od", "PRAGMA journal_mode=WAL");
    connection.ConnectionString = ConnectionString(true);
    connection.Open(kUser, kPassword);
    Run(L"create table T (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT COLLATE POLISH, n INTEGER)");
  }
  UnicodeString ConnectionString(bool exclusive) const {
    UnicodeString folder = platform::PathToWide(dir.Path());
    return UnicodeString(L"Provider=Microsoft.Jet.OLEDB.4.0; ") +
           (exclusive ? L" Mode=Share Deny Read|Share Deny Write; " : L"") + L"Data Source=" + folder +
           L"\\rivo.od; Jet OLEDB:System Database=" + folder + L"\\rivo.ow;";
  }
  void Run(const UnicodeString& sql) {
    TADOCommand c;
    c.SetConnection(&connection);
    c.SetCommandText(sql);
    c.Execute();
  }
  int Count(const UnicodeString& where = L"1") {
    TADOQuery q;
    q.SetConnection(&connection);
    q.SetSQL(L"select count(*) as n from T where " + where);
    q.Open();
    return q.FieldByName(L"n").AsInteger();
  }
  UnicodeString OpenError(const UnicodeString& connectionString, const UnicodeString& user,
                          const UnicodeString& password) {
    TADOConnection other;
    other.ConnectionString = connectionString;
    try {
      other.Open(user, password);
    } catch (const EOleException& e) {
      return e.Message();
    }
    return L"";
  }

  rivo::test::TempDir dir;
  TADOConnection connection;
};

TEST_F(Ado, ParametersAreFoundWithoutRegardToCase) {
  TADOCommand c;
  c.SetConnection(&connection);
  c.SetCommandText(L"insert into T (name, n) values (:NazwaWyswietlana, :n)");
  c.Parameters().ParamByName(L"nazwawyswietlana").Value = Variant::String(L"Zwierzęta");
  c.Parameters().ParamByName(L"N").Value = Variant::Integer(5);
  c.Execute();
  EXPECT_EQ(Count(L"name = 'Zwierzęta' and n = 5"), 1);
  EXPECT_THROW(c.Parameters().ParamByName(L"brak"), EOleException);
  // Names inside quoted texts are no parameters.
  c.SetCommandText(L"insert into T (name) values (':nie')");
  EXPECT_EQ(c.Parameters().Count(), 0u);
}

TEST_F(Ado, ACommandRunAgainForgetsItsEarlierValues) {
  TADOCommand c;
  c.SetConnection(&connection);
  const UnicodeString sql = L"insert into T (name, n) values (:name, :n)";
  c.SetCommandText(sql);
  c.Parameters().ParamByName(L"name").Value = Variant::String(L"pierwszy");
  c.Parameters().ParamByName(L"n").Value = Variant::Integer(1);
  c.Execute();
  c.SetCommandText(sql);
  c.Parameters().ParamByName(L"n").Value = Variant::Integer(2);  // name left unset: NULL
  c.Execute();
  EXPECT_EQ(Count(L"n = 2 and name is null"), 1);
  EXPECT_EQ(Count(L"n = 1 and name = 'pierwszy'"), 1);
}

TEST_F(Ado, EngineErrorsRaiseWithTheEnginesMessage) {
  TADOCommand c;
  c.SetConnection(&connection);
  c.SetCommandText(L"insert into Missing values (1)");
  try {
    c.Execute();
    FAIL();
  } catch (const EOleException& e) {
    EXPECT_NE(e.Message().find(L"Missing"), UnicodeString::npos);
    EXPECT_EQ(e.ClassName(), L"EOleException");
  }
}

TEST_F(Ado, NestedTransactionsAreSavepointsOfTheOuterOne) {
  EXPECT_EQ(connection.BeginTrans(), 1);
  Run(L"insert into T (n) values (1)");
  EXPECT_EQ(connection.BeginTrans(), 2);
  Run(L"insert into T (n) values (2)");
  connection.CommitTrans();  // into the outer one
  EXPECT_EQ(connection.TransactionLevel(), 1);
  EXPECT_EQ(connection.BeginTrans(), 2);
  Run(L"insert into T (n) values (3)");
  connection.RollbackTrans();  // only the inner one
  EXPECT_EQ(Count(), 2);
  connection.RollbackTrans();
  EXPECT_FALSE(connection.InTransaction());
  EXPECT_EQ(Count(), 0);
}

TEST_F(Ado, TextsSortInPolishOrder) {
  // A hyphen or an apostrophe weighs nothing among the letters: "e-mail"
  // stands among the e-words, after "ea".
  for (const wchar_t* name : {L"żaba", L"łoś", L"lis", L"ćma", L"cebula", L"Ala", L"ąb", L"b", L"emaj", L"e-mail",
                              L"ea", L"E", L"dom", L"d''Artagnan"})
    Run(UnicodeString(L"insert into T (name) values ('") + name + L"')");
  TADOQuery q;
  q.SetConnection(&connection);
  q.SetSQL(L"select name from T order by name");
  q.Open();
  UnicodeString order;
  for (; !q.Eof(); q.Next()) order += q.FieldByName(L"NAME").AsString() + L" ";
  EXPECT_EQ(order, L"Ala ąb b cebula ćma d'Artagnan dom E ea e-mail emaj lis łoś żaba ");
  // Only after the letters: texts that differ in a hyphen are not equal.
  platform::PolishCollator polish;
  EXPECT_LT(polish.Compare("email", "e-mail"), 0);
  EXPECT_GT(polish.Compare("emaj", "e-mail"), 0);
}

TEST_F(Ado, OpenRefusesBadUsersFilesAndASecondExclusiveUser) {
  UnicodeString wrong = OpenError(ConnectionString(false), kUser, L"zle haslo");
  EXPECT_NE(wrong.find(L"nieprawidłowe hasło"), UnicodeString::npos);
  EXPECT_EQ(wrong.find(L"zle haslo"), UnicodeString::npos);
  EXPECT_EQ(OpenError(ConnectionString(false), L"nikt", kPassword), wrong);
  EXPECT_NE(OpenError(ConnectionString(true), kUser, kPassword).find(L"w użyciu"), UnicodeString::npos);

  rivo::test::TempDir other;
  UnicodeString folder = platform::PathToWide(other.Path());
  UnicodeString otherString =
      L"Data Source=" + folder + L"\\rivo.od; Jet OLEDB:System Database=" + folder + L"\\rivo.ow;";
  EXPECT_NE(OpenError(otherString, kUser, kPassword).find(L"Nie można odnaleźć pliku bazy danych"),
            UnicodeString::npos);
  other.Write("rivo.od", std::string(4096, 'x'));
  EXPECT_NE(OpenError(otherString, kUser, kPassword).find(L"grupy roboczej"), UnicodeString::npos);
  fs::copy_file(Workgroup(), other.Path() / "rivo.ow");
  EXPECT_NE(OpenError(otherString, kUser, kPassword).find(L"uszkodzony"), UnicodeString::npos);
}

// A check started ahead answers the next check only when it was asked the
// same user and password; asked otherwise, the check is made again, so a
// right password checked ahead never lets a wrong one in.
TEST_F(Ado, ACheckStartedAheadAnswersOnlyTheSameQuestion) {
  const fs::path file = dir.Path() / "rivo.ow";
  const struct {
    const wchar_t* aheadUser;
    const wchar_t* aheadPassword;
    const wchar_t* user;
    const wchar_t* password;
    bool passes;
  } cases[] = {
      {kUser, kPassword, kUser, kPassword, true},
      {kUser, L"zle haslo", kUser, L"zle haslo", false},
      {L"nikt", kPassword, L"nikt", kPassword, false},
      {kUser, kPassword, kUser, L"zle haslo", false},
      {kUser, kPassword, L"nikt", kPassword, false},
      {kUser, L"zle haslo", kUser, kPassword, true},
      {L"nikt", kPassword, kUser, kPassword, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(std::wstring(c.aheadUser) + L"/" + c.aheadPassword + L" then " + c.user + L"/" +
                                      c.password));
    platform::workgroup::CheckUserAhead(file, c.aheadUser, c.aheadPassword);
    EXPECT_EQ(platform::workgroup::CheckUser(file, c.user, c.password), c.passes);
    // Taken by that check: the next one answers for itself.
    EXPECT_FALSE(platform::workgroup::CheckUser(file, kUser, L"zle haslo"));
  }
  // Through the connection: a wrong password checked ahead is refused by the
  // open in its own words.
  connection.Close();
  TADOConnection ahead;
  ahead.ConnectionString = ConnectionString(false);
  ahead.CheckUserAhead(kUser, L"zle haslo");
  EXPECT_EQ(OpenError(ConnectionString(false), kUser, L"zle haslo"),
            L"Nie można otworzyć bazy danych: nieznany użytkownik lub nieprawidłowe hasło.");
  ahead.CheckUserAhead(kUser, kPassword);
  EXPECT_EQ(OpenError(ConnectionString(false), kUser, kPassword), L"");
}

TEST_F(Ado, CloseReleasesTheFileForTheNextUser) {
  TADOQuery pending;
  pending.SetConnection(&connection);
  pending.SetSQL(L"select * from T");
  pending.Open();
  connection.Close();
  EXPECT_FALSE(pending.Active());
  EXPECT_EQ(OpenError(ConnectionString(true), kUser, kPassword), L"");
}

TEST_F(Ado, FieldsReportTheDeclaredTypeOfTheirColumn) {
  Run(L"create table Types (i INTEGER, t TEXT(255), c CHAR(6), b YESNO, d DATETIME, f REAL, m MONEY, x)");
  Run(L"insert into Types values (1, 'a', 'b', 1, '2020-01-02 03:04:05.678', 1.5, 2, 'free')");
  TADOTable table;
  table.SetConnection(&connection);
  table.TableName = L"Types";
  table.Open();
  const std::pair<const wchar_t*, TFieldType> cases[] = {
      {L"i", ftInteger}, {L"t", ftWideString}, {L"c", ftWideString}, {L"b", ftBoolean},
      {L"d", ftDateTime}, {L"f", ftFloat},     {L"m", ftCurrency},   {L"x", ftWideString},
  };
  for (auto [name, type] : cases) EXPECT_EQ(table.FieldByName(name).DataType(), type) << platform::WideToUtf8(name);
  EXPECT_EQ(platform::DateTimeToIso(table.FieldByName(L"d").AsDateTime()), "2020-01-02 03:04:05.678");
  EXPECT_TRUE(table.FieldByName(L"b").AsBoolean());
  EXPECT_EQ(table.FindField(L"brak"), nullptr);
}

// Each reading asks the engine once: a NULL value, and any column once the
// rows are over, read as NULL, 0, empty text and false in every type.
TEST_F(Ado, NullValuesAndTheEndOfTheRowsReadAsNullInEveryType) {
  Run(L"create table Nulls (i INTEGER, t TEXT, b YESNO, d DATETIME, f REAL, x)");
  Run(L"insert into Nulls values (NULL, NULL, NULL, NULL, NULL, NULL)");
  Run(L"insert into Nulls values (7, 'żółw', 'true', '2020-01-02', 2.5, 'wolny')");
  TADOQuery q;
  q.SetConnection(&connection);
  q.SetSQL(L"select i, t, b, d, f, x, i + 1 as e from Nulls order by rowid");
  q.Open();
  auto expectNull = [&q](const char* where) {
    for (int c = 0; c < q.FieldCount(); ++c) {
      const TField& f = q.Field(c);
      SCOPED_TRACE(std::string(where) + " " + platform::WideToUtf8(f.FieldName()));
      EXPECT_TRUE(f.IsNull());
      EXPECT_EQ(f.AsString(), L"");
      EXPECT_EQ(f.AsUtf8(), "");
      EXPECT_EQ(f.AsInteger(), 0);
      EXPECT_EQ(f.AsFloat(), 0.0);
      EXPECT_FALSE(f.AsBoolean());
      EXPECT_EQ(f.AsDateTime(), 0.0);
    }
  };
  expectNull("NULL row");
  EXPECT_EQ(q.FieldByName(L"e").DataType(), ftUnknown);
  q.Next();
  ASSERT_FALSE(q.Eof());
  EXPECT_EQ(q.FieldByName(L"i").AsInteger(), 7);
  EXPECT_EQ(q.FieldByName(L"t").AsString(), L"żółw");
  EXPECT_EQ(q.FieldByName(L"t").AsUtf8(), "\xc5\xbc\xc3\xb3\xc5\x82w");
  EXPECT_TRUE(q.FieldByName(L"b").AsBoolean());
  EXPECT_EQ(platform::DateTimeToIso(q.FieldByName(L"d").AsDateTime()), "2020-01-02 00:00:00.000");
  EXPECT_EQ(q.FieldByName(L"f").AsFloat(), 2.5);
  EXPECT_EQ(q.FieldByName(L"e").DataType(), ftInteger);
  EXPECT_EQ(q.FieldByName(L"e").AsInteger(), 8);
  q.Next();
  ASSERT_TRUE(q.Eof());
  expectNull("after the last row");
}

// A scan keeps the rows whose id the selection holds, whatever order they
// come in; without a selection, or with a second one, it fails clearly.
TEST_F(Ado, AnIdSelectionKeepsExactlyItsRows) {
  for (int i = 0; i < 12; ++i) Run(L"insert into T (n) values (" + std::to_wstring(i % 3) + L")");
  auto selected = [this](const UnicodeString& sql) {
    TADOQuery q;
    q.SetConnection(&connection);
    q.SetSQL(sql);
    q.Open();
    std::vector<int32_t> ids;
    for (; !q.Eof(); q.Next()) ids.push_back(q.FieldByName(L"id").AsInteger());
    return ids;
  };
  const std::vector<int32_t> ids = {2, 3, 7, 11, 40};
  {
    TIdSelection selection(connection, ids);
    EXPECT_EQ(selected(L"select id from T where rivo_selected(id) order by id"), (std::vector<int32_t>{2, 3, 7, 11}));
    EXPECT_EQ(selected(L"select id from T where rivo_selected(id) order by id desc"),
              (std::vector<int32_t>{11, 7, 3, 2}));
    // An id that is not an integer is never selected; repeated ids are.
    EXPECT_EQ(selected(L"select id from (select null as id union all select 7 union all select 7 union all select "
                       L"'7' union all select 2) where rivo_selected(id)"),
              (std::vector<int32_t>{7, 7, 2}));
    EXPECT_THROW(TIdSelection(connection, ids), EOleException);
  }
  EXPECT_THROW(selected(L"select id from T where rivo_selected(id)"), EOleException);
  const std::vector<int32_t> none;
  TIdSelection empty(connection, none);
  EXPECT_TRUE(selected(L"select id from T where rivo_selected(id)").empty());
}

// A commit the disk refuses: what the connection reports is what the file
// holds, while the program goes on and after it is killed (the files copied
// as they are, then opened afresh, which reads the log back).
class AdoCommit : public Ado {
 protected:
  using Fault = rivo::test::FailingDisk::Fault;
  // Rows of n = tag that a start after a kill now would find.
  std::string CountAfterAKill(int tag) {
    return rivo::test::QueryAfterAKill(dir.Path() / "rivo.od",
                                       "select count(*) from T where n = " + std::to_string(tag))[0][0];
  }

  rivo::test::FailingDisk disk;
};

TEST_F(AdoCommit, ARefusedCommitIsUndoneAndOneThatLandedIsReportedSo) {
  struct Case {
    Fault fault;
    const char* what;
    bool stored;
  };
  // A commit copies the log back into the file once the log holds some
  // thousand pages: the big row makes this commit's log that long.
  const Case cases[] = {
      {Fault::kLogWrite, "the log not written", false},
      {Fault::kLogSync, "the log written, its sync refused", false},
      {Fault::kDatabaseWrite, "the commit in the log, its copy into the file refused", true},
  };
  Run(L"create table Big (b BLOB)");
  int tag = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++tag;
    connection.BeginTrans();
    Run(L"insert into T (n) values (" + std::to_wstring(tag) + L")");
    Run(L"insert into Big values (randomblob(4200000))");
    disk.Arm(c.fault);
    bool reported = true;
    try {
      connection.CommitTrans();
    } catch (const EOleException&) {
      reported = false;
    }
    EXPECT_TRUE(disk.Struck());
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(reported, c.stored);
    EXPECT_EQ(Count(L"n = " + std::to_wstring(tag)), c.stored ? 1 : 0);
    EXPECT_EQ(CountAfterAKill(tag), c.stored ? "1" : "0");
    // The connection goes on: the next commit lands.
    Run(L"insert into T (n) values (" + std::to_wstring(100 + tag) + L")");
    EXPECT_EQ(CountAfterAKill(100 + tag), "1");
    Run(L"delete from Big");
  }
}

}  // namespace
