// rivo-admin demo [--small] DIR: a demo installation a new user can start at
// once: what `init` makes, plus a small Polish word library in a few groups
// with pictures, photos, narrator recordings, sounds and scene videos, its
// author, two sample patients and two word templates. --small makes a few
// words only, for quick end-to-end runs. A folder that already holds an
// installation is refused and left as it is, like `init` does; a failure
// removes everything the command made.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "shared/db/DBF.h"
#include "shared/db/DatabaseSettings.h"
#include "tools/rivo-admin/Command.h"
#include "tools/rivo-admin/DemoLibrary.h"
#include "tools/rivo-admin/DemoMedia.h"
#include "tools/rivo-admin/Installation.h"
#include "tools/rivo-admin/ProcessPool.h"

namespace fs = std::filesystem;

namespace admin {
namespace {

// The database connection opens the data file of the current folder, as
// the program's start folder.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

std::vector<DemoEntry> Entries(bool small) {
  std::vector<DemoEntry> entries;
  for (const DemoGroup& g : DemoGroups())
    for (const DemoWord& w : g.words)
      if (!small || w.small) entries.push_back({&w, &g});
  return entries;
}

int Demo(const Arguments& arguments) {
  bool small = false;
  std::string folder;
  if (const int status = FlagAndFolder(arguments, "demo", "--small", small, folder)) return status;

  // Everything the media need is checked first, so a missing tool changes nothing.
  for (const char* program : {"espeak-ng", "sox", "ffmpeg"})
    if (!IsOnPath(program))
      return Fail(L"Brak programu " + platform::Utf8ToWide(program) +
                  L"; uruchom scripts/install-deps. Nic nie zmieniono.");

  const auto start = std::chrono::steady_clock::now();
  const std::vector<DemoEntry> entries = Entries(small);
  DemoCounts counts;
  int files = 0;
  const int status = CreateInstallation(folder, true, [&](const fs::path& target, const UnicodeString& password) {
    const DemoFiles made = MakeDemoMedia(target, entries);
    files = made.files;
    InFolder here(target);
    CDBF database(db::kApplicationUser, password, true, db::kApplicationCode, ProgramVersion());
    counts = WriteDemoLibrary(database, entries, made);
  });
  if (status != 0) return status;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Counts after a colon: no Polish plural form to choose.
  std::printf("Biblioteka przykładowa: słowa: %d, grupy: %d, multimedia: %d (pliki: %d), autorzy: %d, "
              "pacjenci: %d, szablony: %d; %.1f s.\n",
              counts.words, counts.groups, counts.media, files, counts.authors, counts.patients, counts.templates,
              seconds);
  return 0;
}

const AdminCommand kDemo("demo", "[--small] FOLDER", Demo);

}  // namespace
}  // namespace admin
