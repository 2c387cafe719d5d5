#include "shared/db/DatabaseSettings.h"

#include "shared/db/SystemUtilities.h"

namespace db {

bool ReadDatabasePassword(UnicodeString& password) {
  AnsiString text;
  if (!RegistryReadString(HKEY_LOCAL_MACHINE, kProductKey, kDatabasePasswordValue, text)) return false;
  password = platform::AnsiToWide(text);
  return true;
}

bool WriteDatabasePassword(const UnicodeString& password) {
  return RegistryCreateKey(HKEY_LOCAL_MACHINE, kProductKey) &&
         RegistryWriteString(HKEY_LOCAL_MACHINE, kProductKey, kDatabasePasswordValue, platform::WideToAnsi(password));
}

}  // namespace db
