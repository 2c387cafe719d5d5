// The Polish texts of the libraries' errors: no English reaches a box.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>

#include "platform/ErrorTexts.h"

using platform::SqliteErrorText;
using platform::SystemErrorText;

namespace {

TEST(ErrorTexts, SystemErrorsArePolish) {
  const struct {
    int error;
    const wchar_t* polish;
  } cases[] = {
      {ENOENT, L"Nie ma takiego pliku ani folderu"}, {EACCES, L"Brak uprawnień dostępu"},
      {EPERM, L"Brak uprawnień dostępu"},           {ENOSPC, L"Brak miejsca na dysku"},
      {EDQUOT, L"Brak miejsca na dysku"},           {EROFS, L"Dysk jest tylko do odczytu"},
  };
  for (const auto& c : cases) EXPECT_EQ(SystemErrorText(c.error), c.polish);
  // A rare one is named by its number.
  EXPECT_EQ(SystemErrorText(EXDEV), L"Błąd systemu nr " + std::to_wstring(EXDEV));
}

TEST(ErrorTexts, SqliteCodesPrimaryAndExtended) {
  const struct {
    int code;
    const char* message;
    const wchar_t* expected;
  } cases[] = {
      {SQLITE_BUSY, "database is locked", L"Baza danych jest zajęta przez inny program"},
      {SQLITE_LOCKED_SHAREDCACHE, "database table is locked",
       L"Baza danych jest zajęta przez inny program"},
      {SQLITE_CORRUPT, "database disk image is malformed",
       L"Plik bazy danych jest uszkodzony albo nie jest bazą danych"},
      {SQLITE_NOTADB, "file is not a database",
       L"Plik bazy danych jest uszkodzony albo nie jest bazą danych"},
      {SQLITE_FULL, "database or disk is full", L"Brak miejsca na dysku"},
      {SQLITE_IOERR_WRITE, "disk I/O error", L"Błąd odczytu lub zapisu pliku bazy danych"},
      {SQLITE_READONLY, "attempt to write a readonly database",
       L"Brak uprawnień do zapisu bazy danych"},
      {SQLITE_CANTOPEN, "", L"Nie można otworzyć pliku bazy danych"},
      // Errors of the statements themselves are the maintainer's: kept as they
      // are, but for those that say the file is not the program's database.
      {SQLITE_ERROR, "near \"selec\": syntax error", L"near \"selec\": syntax error"},
      {SQLITE_ERROR, "no such table: users",
       L"W bazie danych brakuje tabeli albo kolumny users: plik nie jest bazą tego programu albo jest niekompletny"},
      {SQLITE_ERROR, "table Szablony already exists",
       L"W bazie danych jest już tabela albo indeks Szablony"},
      {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed", L"Zapis naruszyłby powiązania danych w bazie"},
      // A rare one is named by its number.
      {SQLITE_PROTOCOL, "locking protocol", L"Błąd bazy danych nr 15"},
  };
  for (const auto& c : cases) EXPECT_EQ(SqliteErrorText(c.code, c.message), c.expected) << c.message;
}

}  // namespace
