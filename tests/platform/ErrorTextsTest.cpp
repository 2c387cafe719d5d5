// The Polish texts of the libraries' errors, the original kept after them.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include "platform/ErrorTexts.h"

using platform::SqliteErrorText;
using platform::SystemErrorText;

namespace {

TEST(ErrorTexts, CommonSystemErrorsArePolishWithTheOriginalAfter) {
  const struct {
    int error;
    const wchar_t* polish;
  } cases[] = {
      {ENOENT, L"Nie ma takiego pliku ani folderu"}, {EACCES, L"Brak uprawnień dostępu"},
      {EPERM, L"Brak uprawnień dostępu"},           {ENOSPC, L"Brak miejsca na dysku"},
      {EDQUOT, L"Brak miejsca na dysku"},           {EROFS, L"Dysk jest tylko do odczytu"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemErrorText(c.error),
              std::wstring(c.polish) + L" (" + platform::Utf8ToWide(std::strerror(c.error)) + L")");
  }
  // A rare one keeps the system's words alone.
  EXPECT_EQ(SystemErrorText(EXDEV), platform::Utf8ToWide(std::strerror(EXDEV)));
}

TEST(ErrorTexts, SqliteCodesPrimaryAndExtended) {
  const struct {
    int code;
    const char* message;
    const wchar_t* expected;
  } cases[] = {
      {SQLITE_BUSY, "database is locked", L"Baza danych jest zajęta przez inny program (database is locked)"},
      {SQLITE_LOCKED_SHAREDCACHE, "database table is locked",
       L"Baza danych jest zajęta przez inny program (database table is locked)"},
      {SQLITE_CORRUPT, "database disk image is malformed",
       L"Plik bazy danych jest uszkodzony albo nie jest bazą danych (database disk image is malformed)"},
      {SQLITE_NOTADB, "file is not a database",
       L"Plik bazy danych jest uszkodzony albo nie jest bazą danych (file is not a database)"},
      {SQLITE_FULL, "database or disk is full", L"Brak miejsca na dysku (database or disk is full)"},
      {SQLITE_IOERR_WRITE, "disk I/O error", L"Błąd odczytu lub zapisu pliku bazy danych (disk I/O error)"},
      {SQLITE_READONLY, "attempt to write a readonly database",
       L"Brak uprawnień do zapisu bazy danych (attempt to write a readonly database)"},
      {SQLITE_CANTOPEN, "", L"Nie można otworzyć pliku bazy danych (unable to open database file)"},
      // Errors of the statements themselves are the maintainer's: kept as they
      // are, but for those that say the file is not the program's database.
      {SQLITE_ERROR, "near \"selec\": syntax error", L"near \"selec\": syntax error"},
      {SQLITE_ERROR, "no such table: users",
       L"W bazie danych brakuje tabeli albo kolumny: plik nie jest bazą tego programu albo jest niekompletny (no "
       L"such table: users)"},
      {SQLITE_ERROR, "table Szablony already exists",
       L"W bazie danych jest już tabela albo indeks o tej nazwie (table Szablony already exists)"},
  };
  for (const auto& c : cases) EXPECT_EQ(SqliteErrorText(c.code, c.message), c.expected) << c.message;
}

}  // namespace
