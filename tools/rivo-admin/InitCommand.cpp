// rivo-admin init DIR: a new, empty installation in DIR.
//
// It writes the version-10 data file, the workgroup file with the user
// "application" and a fresh random password, the data folders, and the
// settings (the password and "AppPath"), the help page, and links to the
// plug-in modules built beside it. One settings store serves one
// installation, so it refuses when the store names another one, even one
// that moved away, or cannot be read: a second init never replaces the only
// copy of the first one's password. Inits run at once take their turns on
// the store's lock. On any failure it removes what it created; a marker file
// kept until the very end tells a half-made installation (a killed init)
// from a real one, and the next init replaces it. Unless told --no-skin it
// also draws the skin and makes the bitmap fonts, so the program can start.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/PluginModules.h"
#include "platform/Random.h"
#include "platform/Registry.h"
#include "platform/ReplacementFile.h"
#include "platform/ado/Workgroup.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/db/HalfMadeInstallation.h"
#include "shared/db/Schema.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/MultimediaExtended.h"
#include "tools/rivo-admin/Command.h"
#include "tools/rivo-admin/FontGenerator.h"
#include "tools/rivo-admin/HelpPage.h"
#include "tools/rivo-admin/Installation.h"
#include "tools/rivo-admin/SkinGenerator.h"

namespace fs = std::filesystem;

namespace admin {
namespace {

// Beside the media folders: the template files and the database backups.
const wchar_t* const kOtherDataFolders[] = {L"Data\\sh", L"Data\\backupDb"};

UnicodeString NewPassword() {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  UnicodeString password;
  while (password.size() < 24) {
    uint8_t b = 0;
    platform::RandomBytes(&b, 1);
    if (b < 248) password += static_cast<wchar_t>(kAlphabet[b % 62]);  // 248 = 4 * 62: no bias
  }
  return password;
}


// A finished installation: a half-made one holds nothing worth keeping.
bool IsInstallation(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(platform::ResolvePath(folder, L"rivo.od"), ec) && !db::IsHalfMadeInstallation(folder);
}

// Why the settings may not be given to an installation in `folder`, or
// nothing. Called with the store locked.
UnicodeString StoreRefusal(const fs::path& folder) {
  const UnicodeString store = platform::PathToWide(platform::RegistryFile());
  if (!platform::RegStoreReadable())
    return L"Nie można odczytać ustawień z pliku " + store +
           L"; mogą zawierać hasło innej instalacji, więc nic nie zmieniono.";
  AnsiString appPath;
  if (RegistryReadString(HKEY_LOCAL_MACHINE, db::kProductKey, db::kAppPathValue, appPath) && !appPath.empty()) {
    std::error_code ec;
    const fs::path other = fs::weakly_canonical(fs::path(platform::AnsiToUtf8(appPath)), ec);
    if (other == folder || db::IsHalfMadeInstallation(other)) return {};
    if (IsInstallation(other))
      return L"Ustawienia wskazują już inną instalację (" + platform::AnsiToWide(appPath) +
             L"); jedna instalacja na jeden magazyn ustawień.";
    return L"Ustawienia w pliku " + store + L" należą do instalacji w " + platform::AnsiToWide(appPath) +
           L", której tam nie ma (przeniesiona albo usunięta). Przywróć ją albo usuń ten plik, jeśli nie jest już "
           L"potrzebna; nic nie zmieniono.";
  }
  UnicodeString password;
  if (db::ReadDatabasePassword(password) && !password.empty())
    return L"Ustawienia w pliku " + store +
           L" zawierają hasło bazy danych bez ścieżki instalacji; usuń ten plik, jeśli nie jest już potrzebny. "
           L"Nic nie zmieniono.";
  return {};
}

// The program writes its paths with "\" between folders: in a folder name
// it would split the name, and the database would not be found there.
bool HasBackslash(const fs::path& folder) { return folder.string().find('\\') != std::string::npos; }

// Removes, in reverse order, what this run created.
class Undo {
 public:
  ~Undo() {
    if (done_) return;
    std::error_code ec;
    // A folder made by this run holds only what this run wrote (the skin).
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      fs::remove_all(*it, ec);
      fs::remove(it->string() + "-wal", ec);
      fs::remove(it->string() + "-shm", ec);
    }
  }
  void Created(const fs::path& p) { created_.push_back(p); }
  void Keep() { done_ = true; }

 private:
  std::vector<fs::path> created_;
  bool done_ = false;
};

// Creates the folder and its missing parents, noting each one made.
void MakeFolders(const fs::path& root, const wchar_t* winPath, Undo& undo) {
  fs::path folder = root;
  UnicodeString part;
  UnicodeString path = winPath;
  path += L'\\';
  for (wchar_t c : path) {
    if (c != L'\\') {
      part += c;
      continue;
    }
    if (part.empty()) continue;  // a name that ends with a backslash
    folder = platform::ResolvePath(folder, part);
    part.clear();
    std::error_code ec;
    if (fs::is_directory(folder, ec)) continue;
    if (!platform::CreateFolder(folder))
      throw EFOpenError(L"Nie można utworzyć folderu " + platform::PathToWide(folder) + L".");
    undo.Created(folder);
  }
}

// The installation's own "Plugins" folder with the links to the modules.
void MakePluginFolder(const fs::path& folder, Undo& undo) {
  MakeFolders(folder, L"Plugins", undo);
  LinkPluginModules(platform::ResolvePath(folder, L"Plugins"), [&undo](const fs::path& link) { undo.Created(link); });
}

}  // namespace

// The program loads its plug-in modules from the installation's "Plugins":
// a link there to each module built beside this tool (its "Plugins"), so an
// installation runs the modules of its build, rebuilt ones too. The folder
// itself is the installation's own, so what is put into it later never
// lands among the built modules. A module file someone put there already
// stays; a link left by a killed init is made again.
void LinkPluginModules(const fs::path& plugins, const std::function<void(const fs::path& link)>& created) {
  for (const fs::path& module : platform::PluginModuleFiles(platform::ExecutableFolder() / "Plugins")) {
    const fs::path link = plugins / module.filename();
    std::error_code ec;
    const fs::file_status present = fs::symlink_status(link, ec);
    if (fs::is_symlink(present)) fs::remove(link, ec);
    else if (fs::exists(present)) continue;
    fs::create_symlink(module, link, ec);
    if (ec)
      throw EFOpenError(L"Nie można dołączyć modułu " + platform::PathToWide(module) + L" do folderu " +
                        platform::PathToWide(plugins) + L".");
    if (created) created(link);
  }
}

int CreateInstallation(const std::string& folderArgument, bool skin, const InstallationContents& contents) {
  std::error_code ec;
  fs::path folder = fs::absolute(folderArgument, ec);
  if (ec) return Fail(L"Nieprawidłowa nazwa folderu " + platform::Utf8ToWide(folderArgument) + L".");
  if (HasBackslash(fs::weakly_canonical(folder, ec)))
    return Fail(L"Nazwa folderu " + platform::PathToWide(folder) +
                L" zawiera znak \"\\\", którego program nie przyjmuje w ścieżkach; wybierz inny folder. "
                L"Nic nie zmieniono.");
  // Held to the end: inits run at once each see the store as the one before
  // left it.
  const platform::RegistryLock lock;
  Undo undo;
  if (!fs::exists(folder, ec)) {
    if (!platform::CreateFolder(folder))
      return Fail(L"Nie można utworzyć folderu " + platform::PathToWide(folder) + L".");
    undo.Created(folder);
  }
  if (!fs::is_directory(folder, ec)) return Fail(platform::PathToWide(folder) + L" nie jest folderem.");
  folder = fs::canonical(folder, ec);

  fs::path dataFile = platform::ResolvePath(folder, L"rivo.od");
  fs::path workgroupFile = platform::ResolvePath(folder, L"rivo.ow");
  const fs::path marker = platform::ResolvePath(folder, db::kHalfMadeMarker);
  const bool halfMade = db::IsHalfMadeInstallation(folder);
  if (!halfMade && (fs::exists(dataFile, ec) || fs::exists(workgroupFile, ec)))
    return Fail(L"W folderze " + platform::PathToWide(folder) + L" jest już instalacja; nic nie zmieniono.");
  if (const UnicodeString refusal = StoreRefusal(folder); !refusal.empty()) return Fail(refusal);

  if (halfMade) {
    // What a killed init left: its database and workgroup are replaced, its
    // folders and pictures written over.
    for (const fs::path& f : {dataFile, workgroupFile})
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(f.string() + suffix, ec);
  } else {
    platform::ReplaceFileContent(marker, "", 0);
  }
  undo.Created(marker);

  const UnicodeString password = NewPassword();
  db::CreateMainDatabase(dataFile, db::kApplicationCode, ProgramVersion());
  undo.Created(dataFile);
  platform::workgroup::Create(workgroupFile);
  undo.Created(workgroupFile);
  platform::workgroup::AddUser(workgroupFile, db::kApplicationUser, password);
  // Every media type id (TypyMultimediow); not every type has files.
  for (int32_t type = kTypePicture; type <= kTypeCaption; ++type)
    if (const wchar_t* f = model::MediaFolderOfType(type)) MakeFolders(folder, f, undo);
  for (const wchar_t* f : kOtherDataFolders) MakeFolders(folder, f, undo);
  MakeFolders(folder, L"Help", undo);
  undo.Created(WriteHelpPage(folder));
  MakePluginFolder(folder, undo);
  // Every installation starts with a skin and its bitmap fonts.
  if (skin) {
    GenerateSkin(folder, true);
    GenerateFonts(folder);
  }
  // What the caller adds is undone with the rest when it fails.
  if (contents) contents(folder, password);

  if (!db::WriteDatabasePassword(password) ||
      !RegistryWriteString(HKEY_LOCAL_MACHINE, db::kProductKey, db::kAppPathValue,
                           platform::Utf8ToAnsi(folder.string())))
    return Fail(L"Nie można zapisać ustawień instalacji w " + platform::PathToWide(platform::RegistryFile()) + L".");
  if (::unlink(marker.c_str()) != 0)
    return Fail(L"Nie można usunąć pliku " + platform::PathToWide(marker) + L"; instalacja nie jest ukończona.");
  platform::SyncFolder(folder);
  undo.Keep();
  std::printf("Utworzono instalację w %s\n", folder.c_str());
  return 0;
}

namespace {

int Init(const Arguments& arguments) {
  bool noSkin = false;
  std::string folder;
  if (const int status = FlagAndFolder(arguments, "init", "--no-skin", noSkin, folder)) return status;
  return CreateInstallation(folder, !noSkin, nullptr);
}

const AdminCommand kInit("init", "[--no-skin] FOLDER", Init);

}  // namespace
}  // namespace admin
