// Opening the main database at start-up, with its structure check.
#pragma once

#include <functional>
#include <memory>

#include "shared/db/DBFExtended.h"

namespace shell {

// Sets the program's Polish date and time formats ("dd-MM-yyyy", "hh:mm"),
// then creates the database object for the program's version (user
// "application", the installation's password setting, exclusive open,
// application code "RIVOX") into database, where it stays for the life of
// the process, and runs the structure check with the upgrade. 0 when the
// structure is usable; -1 after showing that it is not. A missing password
// setting or a connection that cannot be opened raises. besideCheck, when
// given, is work that reads and writes no data: it runs while the password
// is checked on a second thread, before the database is touched.
int OpenDatabaseAtStartup(std::unique_ptr<CDBFExtended>& database, const std::function<void()>& besideCheck = {});

}  // namespace shell
