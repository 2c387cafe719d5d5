// rivo-admin check DIR: the structure-version check of the installation in
// DIR with the upgrade, exactly as the program's start-up runs it: the same
// user, the settings' password, the exclusive open, the same messages; a
// half-made installation is named as such, with how to finish it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/Paths.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/db/HalfMadeInstallation.h"
#include "tools/rivo-admin/Command.h"

namespace fs = std::filesystem;

namespace admin {
namespace {

int Check(const Arguments& arguments) {
  if (arguments.size() != 1) return Fail(L"użycie: rivo-admin check FOLDER");
  std::error_code ec;
  if (!fs::is_directory(arguments[0], ec))
    return Fail(L"Folder " + platform::Utf8ToWide(arguments[0]) + L" nie istnieje.");
  if (::chdir(arguments[0].c_str()) != 0)
    return Fail(L"Nie można przejść do folderu " + platform::Utf8ToWide(arguments[0]) + L".");
  if (db::IsHalfMadeInstallation(fs::current_path(ec))) return Fail(db::HalfMadeInstallationText(fs::current_path(ec)));
  UnicodeString password;
  if (!db::ReadDatabasePassword(password)) return Fail(db::MissingPasswordText());

  CDBFExtended database(db::kApplicationUser, password, true, db::kApplicationCode, ProgramVersion());
  if (database.CheckDatabaseVersion(UpgradeDatabase, &database) < 0)
    return Fail(L"Struktura bazy danych nie jest prawidłowa i nie można jej uaktualnić.");
  std::printf("Struktura bazy danych jest prawidłowa.\n");
  return 0;
}

const AdminCommand kCheck("check", "FOLDER", Check);

}  // namespace
}  // namespace admin
