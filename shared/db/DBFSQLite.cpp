// The SQLite access layer of the template mirror.
#include "shared/db/DBFSQLite.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/DateTime.h"
#include "platform/ErrorTexts.h"
#include "platform/Paths.h"
#include "shared/db/SystemUtilities.h"

namespace {

// The mirror's table as the template code writes it, with the indexes its
// deletes (by template) and queries (by word, by word and media item) use.
// A file that lacks it gets it on open; a file made elsewhere keeps its own.
constexpr const char* kMirrorTableCheck =
    "select count(*) from sqlite_master where type = 'table' and name = 'SlowaWSzablonie';";
constexpr const char* kMirrorTableCreate =
    "CREATE TABLE IF NOT EXISTS SlowaWSzablonie (idSlowa INTEGER, idSzablonu INTEGER, idMultimedia INTEGER, "
    "kolejnosc INTEGER);"
    "CREATE INDEX IF NOT EXISTS SlowaWSzablonie_idSzablonu ON SlowaWSzablonie (idSzablonu);"
    "CREATE INDEX IF NOT EXISTS SlowaWSzablonie_idSlowa ON SlowaWSzablonie (idSlowa, idMultimedia);";

// SQLite takes no lock at a deferred BEGIN; an immediate one takes the write
// lock at once, so a mirror another connection is writing fails here, before
// the caller has changed anything, and not in the middle of its statements.
constexpr const char* kBegin = "BEGIN IMMEDIATE TRANSACTION";
constexpr const char* kCommit = "COMMIT TRANSACTION";
constexpr const char* kRollback = "ROLLBACK TRANSACTION";

UnicodeString ErrorText(sqlite3* db) { return platform::SqliteErrorText(sqlite3_extended_errcode(db), sqlite3_errmsg(db)); }

class Statement {
 public:
  Statement(sqlite3* db, const AnsiString& sql) {
    rc_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* Get() const { return stmt_; }
  int PrepareResult() const { return rc_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

int32_t TruncateToInt32(double v) {
  // Out of range (or NaN) gives the integer indefinite value, as the
  // processor's truncating conversion does.
  if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

CDBField ColumnValue(sqlite3_stmt* stmt, int column) {
  CDBField value;
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      value.SetInteger(sqlite3_column_int(stmt, column));
      break;
    case SQLITE_FLOAT:
      value.SetInteger(TruncateToInt32(sqlite3_column_double(stmt, column)));
      break;
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      int bytes = sqlite3_column_bytes(stmt, column);
      value.SetString(platform::AnsiToWide(std::string_view(text ? text : "", static_cast<size_t>(bytes))));
      break;
    }
    default:  // NULL, and BLOB, which no table of the system holds
      break;
  }
  return value;
}

int BindValue(sqlite3_stmt* stmt, int index, const CDBField& value) {
  if (value.IsNull()) return sqlite3_bind_null(stmt, index);
  switch (value.kind) {
    case CDBField::kInteger:
    case CDBField::kBoolean:
      return sqlite3_bind_int(stmt, index, value.integerValue);
    case CDBField::kFloat:
      return sqlite3_bind_double(stmt, index, value.floatValue);
    case CDBField::kText: {
      AnsiString ansi = platform::WideToAnsi(value.textValue);
      return sqlite3_bind_text(stmt, index, ansi.data(), static_cast<int>(ansi.size()), SQLITE_TRANSIENT);
    }
    case CDBField::kDateTime: {
      std::string iso = platform::DateTimeToIso(value.dateValue);
      return sqlite3_bind_text(stmt, index, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
    }
    default:
      return sqlite3_bind_null(stmt, index);
  }
}

// Runs one statement into a result (steps 2.1 to 2.5 of a batch); the
// statement is finalized when this returns.
std::unique_ptr<CSQLiteResult> RunStatement(sqlite3* db, const UnicodeString& sql, const std::vector<CDBField>* values) {
  auto result = std::make_unique<CSQLiteResult>();
  // The preparation's own result is not needed: a text that fails leaves no
  // statement, and its error is read from the connection below.
  Statement stmt(db, platform::WideToAnsi(sql));
  sqlite3_stmt* s = stmt.Get();
  int bindError = SQLITE_OK;
  if (s && values) {
    for (size_t i = 0; i < values->size() && bindError == SQLITE_OK; ++i) {
      bindError = BindValue(s, static_cast<int>(i + 1), (*values)[i]);
    }
  }
  if (s) {
    int columns = sqlite3_column_count(s);
    for (int c = 0; c < columns; ++c) {
      result->columnTypes.push_back(sqlite3_column_type(s, c));
      UnicodeString name = platform::AnsiToWide(sqlite3_column_name(s, c));
      result->columnIndex.emplace(name, static_cast<uint32_t>(c));
      result->columnNames.push_back(std::move(name));
    }
    while (bindError == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      TVCDBField row;
      row.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) row.push_back(ColumnValue(s, c));
      if (!row.empty()) result->rowIndex.emplace(row[0].AsInteger(), result->rows.size());
      result->rows.push_back(std::move(row));
    }
  }
  int code = bindError != SQLITE_OK ? bindError : sqlite3_errcode(db);
  if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
    result->code = code;
    result->message = ErrorText(db);
  }
  return result;
}

}  // namespace

CSQLiteDatabase::CSQLiteDatabase(UnicodeString fileName, UnicodeString folder, int32_t openFlags)
    : openFlags_(openFlags), fileName_(std::move(fileName)), folder_(std::move(folder)) {}

CSQLiteDatabase::~CSQLiteDatabase() { Close(); }

sqlite3* CSQLiteDatabase::Open() {
  if (handle_) return handle_;
  std::filesystem::path path = platform::ResolveFileName(folder_ + fileName_);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, openFlags_, nullptr);
  handle_ = db;
  if (rc != SQLITE_OK) CloseRefused(db ? ErrorText(db) : platform::SqliteErrorText(rc, sqlite3_errstr(rc)));
  return handle_;
}

void CSQLiteDatabase::CloseRefused(const UnicodeString& reason) {
  Close();
  throw EConnectionNotOpen(L"Nie można otworzyć pliku \"" +
                           platform::PathToWide(platform::ResolveFileName(folder_ + fileName_)) + L"\": " + reason +
                           L".");
}

void CSQLiteDatabase::Close() {
  if (!handle_) return;
  sqlite3_close(handle_);
  handle_ = nullptr;
}

CDBFSQLite::CDBFSQLite(const UnicodeString& fileName, const UnicodeString& folder, int32_t openFlags,
                       const UnicodeString& text, int32_t integer)
    : database_(std::make_unique<CSQLiteDatabase>(fileName, folder, openFlags)), text_(text), integer_(integer) {
  sqlite3* db = database_->Open();
  // SQLite reads the file only now: a damaged file fails here.
  bool present = false;
  {
    Statement check(db, kMirrorTableCheck);
    int rc = check.Get() ? sqlite3_step(check.Get()) : check.PrepareResult();
    if (rc == SQLITE_ROW) {
      present = sqlite3_column_int(check.Get(), 0) > 0;
    } else {
      database_->CloseRefused(ErrorText(db));
    }
  }
  if (!present && sqlite3_exec(db, kMirrorTableCreate, nullptr, nullptr, nullptr) != SQLITE_OK)
    database_->CloseRefused(ErrorText(db));
}

CDBFSQLite::~CDBFSQLite() = default;

sqlite3* CDBFSQLite::GetHandle() const { return database_ ? database_->Handle() : nullptr; }

bool CDBFSQLite::IsOpen() const { return GetHandle() != nullptr; }

void CDBFSQLite::RunTransactionStatement(const char* sql, int32_t depthChange) {
  if (!IsOpen()) return;
  if (sqlite3_exec(GetHandle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    throw EDatabase(ErrorText(GetHandle()));
  }
  depth_ += depthChange;
}

void CDBFSQLite::BeginTransaction() { RunTransactionStatement(kBegin, +1); }
void CDBFSQLite::CommitTransaction() { RunTransactionStatement(kCommit, -1); }
void CDBFSQLite::RollbackTransaction() { RunTransactionStatement(kRollback, -1); }

void CDBFSQLite::ExecuteQueries(const std::vector<UnicodeString>& queries, int32_t& errorCode,
                                TSQLiteResults& results) {
  std::vector<TSQLiteStatement> statements;
  statements.reserve(queries.size());
  for (const UnicodeString& q : queries) statements.push_back({q, {}});
  ExecuteStatements(statements, errorCode, results);
}

void CDBFSQLite::ExecuteStatements(const std::vector<TSQLiteStatement>& statements, int32_t& errorCode,
                                   TSQLiteResults& results) {
  errorCode = 0;
  if (!IsOpen()) return;
  for (const TSQLiteStatement& statement : statements) {
    std::unique_ptr<CSQLiteResult> result = RunStatement(GetHandle(), statement.sql, &statement.values);
    if (result->code != 0) {
      errorCode = result->code;
      if (InTransaction()) return;
    }
    results.push_back(std::move(result));
  }
}

std::unique_ptr<CSQLiteResult> CDBFSQLite::ExecuteQuery(const UnicodeString& query, int32_t& errorCode) {
  TSQLiteResults results;
  ExecuteQueries({query}, errorCode, results);
  if (results.empty()) return nullptr;
  return std::move(results.front());
}

int32_t CDBFSQLite::CollectTemplateIds(const char* sql, const std::vector<int32_t>& parameters,
                                       std::vector<int32_t>& ids) {
  if (!IsOpen()) return SQLITE_MISUSE;
  Statement stmt(GetHandle(), sql);
  if (stmt.PrepareResult() != SQLITE_OK) return stmt.PrepareResult();
  for (size_t i = 0; i < parameters.size(); ++i) {
    int rc = sqlite3_bind_int(stmt.Get(), static_cast<int>(i + 1), parameters[i]);
    if (rc != SQLITE_OK) return rc;
  }
  // A failing step ends the rows read so far; the query still counts as run.
  while (sqlite3_step(stmt.Get()) == SQLITE_ROW) ids.push_back(sqlite3_column_int(stmt.Get(), 0));
  return 0;
}

int32_t CDBFSQLite::GetWordTemplateIds(int32_t idSlowa, std::vector<int32_t>& ids) {
  return CollectTemplateIds("select distinct idSzablonu from SlowaWSzablonie where idSlowa = ?;", {idSlowa}, ids);
}

int32_t CDBFSQLite::GetWordMultimediaTemplateIds(int32_t idSlowa, int32_t idMultimedia, std::vector<int32_t>& ids) {
  return CollectTemplateIds("select idSzablonu from SlowaWSzablonie where idMultimedia = ? and idSlowa = ?;",
                            {idMultimedia, idSlowa}, ids);
}
