// Where the installation keeps what opening the main database needs: the
// product's key in the settings store, the program folder under "AppPath"
// and the password of the database user "application".
#pragma once

#include "platform/Text.h"

namespace db {

inline constexpr char kProductKey[] = "SOFTWARE\\Vantrel\\Rivo.Zenara";
inline constexpr char kAppPathValue[] = "AppPath";
// The value that holds the password of the database user kApplicationUser.
inline constexpr char kDatabasePasswordValue[] = "DatabasePassword";
inline constexpr wchar_t kApplicationUser[] = L"application";
inline constexpr wchar_t kApplicationCode[] = L"RIVOX";

// False when the setting is missing.
bool ReadDatabasePassword(UnicodeString& password);
// What the program and rivo-admin say when ReadDatabasePassword found
// nothing: which settings file, why it holds no password (missing,
// unreadable, empty, not a settings file, no such value) and what to do.
UnicodeString MissingPasswordText();
// Creates the product key when needed.
bool WriteDatabasePassword(const UnicodeString& password);

}  // namespace db
