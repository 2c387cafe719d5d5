#include "platform/ado/SqliteSupport.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

#include "platform/ado/OleException.h"

namespace platform::ado {

UnicodeString EngineMessage(sqlite3* db) {
  return Utf8ToWide(db ? sqlite3_errmsg(db) : "out of memory");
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
  for (; tail && *tail; ++tail) {
    if (*tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n' && *tail != ';') {
      sqlite3_finalize(stmt);
      throw EOleException(L"Polecenie zawiera więcej niż jedną instrukcję SQL.");
    }
  }
  if (!stmt) throw EOleException(L"Polecenie SQL jest puste.");
  return stmt;
}

void ExecAll(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    UnicodeString message = Utf8ToWide(error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    throw EOleException(message);
  }
}

namespace {

int ComparePolish(void* collator, int aLen, const void* a, int bLen, const void* b) {
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = ucol_strcollUTF8(static_cast<UCollator*>(collator), static_cast<const char*>(a), aLen,
                                        static_cast<const char*>(b), bLen, &status);
  if (U_FAILURE(status)) {
    // Invalid UTF-8 never reaches the columns through this layer; keep a
    // total order all the same.
    int n = std::min(aLen, bLen);
    int c = std::memcmp(a, b, static_cast<size_t>(n));
    return c != 0 ? c : aLen - bLen;
  }
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

void CloseCollator(void* collator) { ucol_close(static_cast<UCollator*>(collator)); }

}  // namespace

void RegisterPolishCollation(sqlite3* db) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("pl", &status);
  if (U_FAILURE(status) || !collator) throw EOleException(L"Nie można utworzyć polskiego porządku sortowania.");
  if (sqlite3_create_collation_v2(db, "POLISH", SQLITE_UTF8, collator, ComparePolish, CloseCollator) !=
      SQLITE_OK) {
    ucol_close(collator);
    throw EOleException(EngineMessage(db));
  }
}

}  // namespace platform::ado
