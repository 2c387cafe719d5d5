// The start-up's database open and structure check.
#include "app/shell/StartupDatabase.h"

#include <filesystem>
#include <functional>

#include "app/shell/InterruptedWrites.h"
#include "app/shell/VersionInfo.h"
#include "platform/Exception.h"
#include "platform/PlainMessage.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/DBField.h"
#include "shared/db/Database.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/db/HalfMadeInstallation.h"
#include "shared/db/TaskForeignKeys.h"
#include "shared/db/WordLinkIndex.h"

namespace shell {

int OpenDatabaseAtStartup(std::unique_ptr<CDBFExtended>& database, const std::function<void()>& besideCheck) {
  // Every later conversion of dates and times to text uses these formats.
  FillDbFormatSettings();
  platform::ProcessMessages();
  // A killed init leaves a folder that only another init can finish.
  std::error_code ec;
  if (const std::filesystem::path home = std::filesystem::current_path(ec); db::IsHalfMadeInstallation(home)) {
    platform::ShowPlainMessage(L"Rivo", db::HalfMadeInstallationText(home), platform::kMbOk | platform::kMbIconError);
    return -1;
  }
  const int32_t programVersion = static_cast<int32_t>(TVersionInfo().GetVersionNumber(4));
  UnicodeString password;
  if (!db::ReadDatabasePassword(password)) throw Exception(db::MissingPasswordText());
  // The password's check is slow by design: what reads no data goes on
  // beside it, and the database is opened only once it has passed.
  if (besideCheck) {
    CDatabase(nullptr, true, db::kApplicationUser, password).CheckUserAhead();
    besideCheck();
  }
  database = std::make_unique<CDBFExtended>(db::kApplicationUser, password, true, db::kApplicationCode, programVersion);
  if (database->CheckDatabaseVersion(UpgradeDatabase, database.get()) < 0) {
    platform::ShowPlainMessage(L"Rivo", L"Struktura bazy danych nie jest prawidłowa i nie można jej uaktualnić.",
                               platform::kMbOk);
    return -1;
  }
  // Files made before the task rows had their keys get them now, once.
  db::AddTaskForeignKeys(*database);
  // And the index by which the start-up reads the words' media links.
  db::AddWordLinkIndex(*database);
  RemoveInterruptedWrites(*database);
  return 0;
}

}  // namespace shell
