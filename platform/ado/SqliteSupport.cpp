/*
 * Wraps the SQLite calls this layer shares, so that a refused call leaves as an EOleException with
 * readable text. TextOn builds that text from the engine's code and message and adds the database
 * file's name when the file itself is at fault. The two registrations tie the Polish collation and
 * the id test to a handle, for the statements on it to use.
 */
#include "platform/ado/SqliteSupport.h"

#include <filesystem>
#include <string_view>

#include "platform/ErrorTexts.h"
#include "platform/Paths.h"
#include "platform/PolishCollation.h"
#include "platform/ado/ADOConnection.h"
#include "platform/ado/IdSelection.h"
#include "platform/ado/OleException.h"

namespace platform::ado {

namespace {

// A failure of the file itself (a full disk, a file that cannot be written,
// an I/O error, damage) says which database file it is; a statement's own
// error needs no file. The name alone: the drills' boxes hold four lines.
bool OfTheFile(int code) {
  // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
  // 0xff is 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

UnicodeString TextOn(sqlite3* db, std::string_view message) {
  const int code = sqlite3_extended_errcode(db);
  UnicodeString text = SqliteErrorText(code, message);
  const char* file = sqlite3_db_filename(db, "main");
  if (OfTheFile(code) && file && *file)
    text += L" (baza danych \"" + PathToWide(std::filesystem::path(file).filename()) + L"\")";
  return text;
}

}  // namespace

UnicodeString EngineMessage(sqlite3* db) {
  // SQLite leaves the handle null when it had no memory to create one.
  return db ? TextOn(db, sqlite3_errmsg(db)) : SqliteErrorText(SQLITE_NOMEM, "out of memory");
}

sqlite3_stmt* PrepareOne(sqlite3* db, const UnicodeString& sql) {
  std::string text = WideToUtf8(sql);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt, &tail) != SQLITE_OK) {
    UnicodeString message = EngineMessage(db);
    sqlite3_finalize(stmt);
    throw EOleException(message);
  }
  // Blanks and semicolons may follow the statement; "select 1; select 2" stops at the second s and
  // is refused, as is a trailing comment.
  for (; tail && *tail; ++tail) {
    if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';') {
      sqlite3_finalize(stmt);
      throw EOleException(L"Polecenie zawiera więcej niż jedną instrukcję SQL.");
    }
  }
  // Text that is empty or only a comment prepares without an error but yields no statement.
  if (!stmt) throw EOleException(L"Polecenie SQL jest puste.");
  return stmt;
}

void ExecAll(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The engine allocated the error text, so it is copied into the message before being freed.
    UnicodeString message = TextOn(db, error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    throw EOleException(message);
  }
}

void RegisterPolishCollation(sqlite3* db) {
  UCollator* collator = OpenPolishCollator();
  if (!collator) throw EOleException(L"Nie można utworzyć polskiego porządku sortowania.");
  if (sqlite3_create_collation_v2(db, "POLISH", SQLITE_UTF8, collator, ComparePolish, ClosePolishCollator) !=
      SQLITE_OK) {
    // SQLite does not call the destructor when this registration fails, so the collator is closed
    // here; after a success the engine closes it.
    ClosePolishCollator(collator);
    throw EOleException(EngineMessage(db));
  }
}

namespace {

void Selected(sqlite3_context* context, int, sqlite3_value** arguments) {
  // The selection is looked up at each call, so selections come and go without registering the
  // function again.
  TIdSelection* selection = static_cast<TADOConnection*>(sqlite3_user_data(context))->IdSelection();
  if (!selection) {
    sqlite3_result_error(context, "rivo_selected: no ids are selected", -1);
    return;
  }
  sqlite3_result_int(context, sqlite3_value_type(arguments[0]) == SQLITE_INTEGER &&
                                      selection->Contains(sqlite3_value_int64(arguments[0]))
                                  ? 1
                                  : 0);
}

}  // namespace

// The handle keeps the plain connection pointer, so the connection must live as long as statements
// can call the function.
void RegisterIdSelection(sqlite3* db, TADOConnection* connection) {
  // Only the program's own statements may call it, never a view or trigger
  // stored in the file.
  if (sqlite3_create_function_v2(db, "rivo_selected", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, connection, Selected,
                                 nullptr, nullptr, nullptr) != SQLITE_OK)
    throw EOleException(EngineMessage(db));
}

}  // namespace platform::ado
