/*
 * Reads and writes the database password under the product key of the settings store, and explains
 * a missing one. The password is wide text in the program and ANSI text in the store, so both
 * directions convert it. The explanation looks at the settings file itself, from the broadest
 * cause to the narrowest.
 */
#include "shared/db/DatabaseSettings.h"

#include <filesystem>

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "shared/db/SystemUtilities.h"

namespace db {

// On failure the caller's password keeps its old value.
bool ReadDatabasePassword(UnicodeString& password) {
  AnsiString text;
  if (!RegistryReadString(HKEY_LOCAL_MACHINE, kProductKey, kDatabasePasswordValue, text)) return false;
  password = platform::AnsiToWide(text);
  return true;
}

UnicodeString MissingPasswordText() {
  namespace fs = std::filesystem;
  const fs::path file = platform::RegistryFile();
  const UnicodeString shown = L"\"" + platform::PathToWide(file) + L"\"";
  // With an error code the file tests do not throw: a failed size query gives the largest value,
  // so it is not taken for an empty file.
  std::error_code ec;
  UnicodeString why;
  if (!platform::RegStoreReadable())
    why = L"Nie można odczytać pliku ustawień " + shown + L".";
  else if (!fs::exists(file, ec))
    why = L"Plik ustawień " + shown + L" nie istnieje.";
  else if (fs::file_size(file, ec) == 0)
    why = L"Plik ustawień " + shown + L" jest pusty.";
  else if (!platform::RegKeyExists(HKEY_LOCAL_MACHINE, kProductKey))
    why = L"Plik " + shown + L" nie zawiera ustawień programu: jest uszkodzony albo nie jest plikiem ustawień.";
  else
    why = L"Plik ustawień " + shown + L" nie zawiera hasła.";
  // The password is made by init and kept only there: without a copy of
  // the file the database cannot be opened.
  return L"Brak hasła bazy danych w ustawieniach instalacji. " + why +
         L" Przywróć ten plik z kopii zapasowej albo utwórz nową instalację poleceniem rivo-admin init.";
}

// The value is written only after the key exists; a failure of either step gives false.
bool WriteDatabasePassword(const UnicodeString& password) {
  return RegistryCreateKey(HKEY_LOCAL_MACHINE, kProductKey) &&
         RegistryWriteString(HKEY_LOCAL_MACHINE, kProductKey, kDatabasePasswordValue, platform::WideToAnsi(password));
}

}  // namespace db
