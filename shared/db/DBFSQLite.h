// The thin layer over an SQLite file that mirrors the word templates
// ("Data\sh\szablony.de"): a connection, the result of one statement, and the
// table object with its transactions, statement batches and the two queries
// on SlowaWSzablonie. SQL texts, text values, column names and SQLite's
// messages pass in the ANSI code page (Windows-1250), as the file has always
// been written; only the file's path is a path of this system.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "shared/db/DBField.h"
#include "shared/db/DatabaseErrors.h"

struct sqlite3;

// The open flags the system passes: read-write, created when missing.
inline constexpr int32_t kSQLiteOpenReadWriteCreate = 6;

// One SQLite connection, opened on first use.
class CSQLiteDatabase {
 public:
  CSQLiteDatabase(UnicodeString fileName, UnicodeString folder, int32_t openFlags);
  ~CSQLiteDatabase();
  CSQLiteDatabase(const CSQLiteDatabase&) = delete;
  CSQLiteDatabase& operator=(const CSQLiteDatabase&) = delete;

  // The handle, opening folder + file name when there is none; raises
  // EConnectionNotOpen with the file and SQLite's reason when that fails.
  sqlite3* Open();
  void Close();
  sqlite3* Handle() const { return handle_; }
  // Closes the file and raises EConnectionNotOpen naming it, with the
  // reason (the open succeeds before the engine has read the file).
  [[noreturn]] void CloseRefused(const UnicodeString& reason);

 private:
  int32_t openFlags_;
  UnicodeString fileName_;
  UnicodeString folder_;
  sqlite3* handle_ = nullptr;
};

// What one statement returned. Values follow the storage class of each value:
// integers (low 32 bits) and reals (truncated toward zero) as integers, a
// non-empty text as text, an empty text, NULL and BLOB as NULL.
class CSQLiteResult {
 public:
  int32_t code = 0;
  UnicodeString message;
  std::unordered_map<UnicodeString, uint32_t> columnIndex;
  std::vector<UnicodeString> columnNames;
  // The type each column reported before the first step.
  std::vector<int32_t> columnTypes;
  std::vector<TVCDBField> rows;
  // From the integer view of a row's first value to the earliest row with it.
  std::unordered_map<int32_t, size_t> rowIndex;
};

using TSQLiteResults = std::vector<std::unique_ptr<CSQLiteResult>>;

// A statement with values bound to its "?" parameters in order, so texts
// never have to be written into the SQL. A NULL value binds NULL, an integer
// or boolean an integer, a float a real, a text its ANSI bytes, a date its
// ISO-8601 text.
struct TSQLiteStatement {
  UnicodeString sql;
  std::vector<CDBField> values;
};

class CDBFSQLite {
 public:
  // Opens folder + file name at once and makes sure the table
  // SlowaWSzablonie with its indexes exists; raises EConnectionNotOpen with
  // SQLite's message when the file cannot be opened or is no database.
  CDBFSQLite(const UnicodeString& fileName, const UnicodeString& folder, int32_t openFlags,
             const UnicodeString& text, int32_t integer);
  // Closes the connection; SQLite rolls back a transaction still open.
  ~CDBFSQLite();
  CDBFSQLite(const CDBFSQLite&) = delete;
  CDBFSQLite& operator=(const CDBFSQLite&) = delete;

  sqlite3* GetHandle() const;
  bool IsOpen() const;
  bool InTransaction() const { return depth_ >= 1; }
  int32_t TransactionDepth() const { return depth_; }

  // Raise EDatabase with SQLite's message on failure, leaving the depth.
  // Nothing happens while the connection is closed.
  void BeginTransaction();
  void CommitTransaction();
  void RollbackTransaction();

  // Runs complete statements one by one. Outside a transaction every text
  // runs and `errorCode` holds the code of the last failure; inside one the
  // run stops at the first failure, whose result is dropped.
  void ExecuteQueries(const std::vector<UnicodeString>& queries, int32_t& errorCode, TSQLiteResults& results);
  // The same for statements with bound values.
  void ExecuteStatements(const std::vector<TSQLiteStatement>& statements, int32_t& errorCode,
                         TSQLiteResults& results);
  // One statement's result; null when none was produced.
  std::unique_ptr<CSQLiteResult> ExecuteQuery(const UnicodeString& query, int32_t& errorCode);

  // Append the ids of the templates that hold a word (distinct), or a word
  // with one media item; return 0, or SQLite's code when the query could
  // not be prepared or bound.
  int32_t GetWordTemplateIds(int32_t idSlowa, std::vector<int32_t>& ids);
  int32_t GetWordMultimediaTemplateIds(int32_t idSlowa, int32_t idMultimedia, std::vector<int32_t>& ids);

 private:
  void RunTransactionStatement(const char* sql, int32_t depthChange);
  int32_t CollectTemplateIds(const char* sql, const std::vector<int32_t>& parameters, std::vector<int32_t>& ids);

  std::unique_ptr<CSQLiteDatabase> database_;
  // Given by the callers and only kept.
  [[maybe_unused]] UnicodeString text_;
  [[maybe_unused]] int32_t integer_;
  int32_t depth_ = 0;
};
