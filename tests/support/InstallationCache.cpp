// The once-per-build installations of InstallationCache.h.
#include "tests/support/InstallationCache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Registry.h"
#include "platform/Text.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/db/SystemUtilities.h"

namespace fs = std::filesystem;

namespace rivo::test {
namespace {

// Held while the cache is checked and filled; released with the object.
class CacheLock {
 public:
  explicit CacheLock(const fs::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT, 0644)) {
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~CacheLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  CacheLock(const CacheLock&) = delete;
  CacheLock& operator=(const CacheLock&) = delete;

 private:
  int fd_;
};

// "<status>\n<output>" as the run that made the installation left it.
bool ReadOutcome(const fs::path& file, CommandOutcome& outcome) {
  std::ifstream in(file, std::ios::binary);
  if (!(in >> outcome.status)) return false;
  in.get();
  std::ostringstream rest;
  rest << in.rdbuf();
  outcome.output = rest.str();
  return true;
}

}  // namespace

fs::path CachedFolder(const std::string& name, const fs::path& maker,
                      const std::function<bool(const fs::path&)>& make) {
  const fs::path root = fs::path(RIVO_FIXTURE_CACHE);
  fs::create_directories(root);
  const fs::path folder = root / name;
  const fs::path stamp = root / (name + ".made");
  const CacheLock lock(root / (name + ".lock"));
  std::error_code ec;
  if (fs::exists(stamp, ec) && fs::last_write_time(stamp, ec) >= fs::last_write_time(maker, ec)) return folder;
  fs::remove(stamp, ec);
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  if (!make(folder)) return {};
  std::ofstream(stamp, std::ios::binary).put('\n');
  return folder;
}

CachedInstallation MakeCachedInstallation(const fs::path& admin, const std::string& name,
                                          const std::string& arguments) {
  const fs::path root = fs::path(RIVO_FIXTURE_CACHE);
  fs::create_directories(root);
  const fs::path folder = root / name;
  const fs::path stamp = root / (name + ".outcome");
  CachedInstallation cached{{}, folder / "home", folder / "settings.ini"};
  const CacheLock lock(root / (name + ".lock"));
  std::error_code ec;
  // The installation links the modules built beside rivo-admin: a module
  // built (or rebuilt) since makes it stale as a newer rivo-admin does.
  fs::file_time_type made = fs::last_write_time(admin, ec);
  const fs::file_time_type modules = fs::last_write_time(admin.parent_path() / "Plugins", ec);
  if (!ec && modules > made) made = modules;
  const bool current = fs::exists(stamp, ec) && fs::last_write_time(stamp, ec) >= made;
  if (current && ReadOutcome(stamp, cached.outcome)) return cached;

  fs::remove(stamp, ec);
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  // Its own settings file and HOME: the one of this process stays untouched.
  cached.outcome = RunCommand("RIVO_REGISTRY=" + ShellQuote(cached.settings) + " HOME=" + ShellQuote(folder) + " " +
                              ShellQuote(admin) + " " + arguments + " " + ShellQuote(cached.home));
  // A failure is not kept: the next process tries again.
  if (cached.outcome.status == 0)
    std::ofstream(stamp, std::ios::binary) << cached.outcome.status << '\n' << cached.outcome.output;
  return cached;
}

bool CopyInstallation(const CachedInstallation& cached, const fs::path& home) {
  if (cached.outcome.status != 0) return false;
  std::error_code ec;
  // Links stay links: the plug-in modules are linked, not copied.
  fs::copy(cached.home, home, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  if (ec) return false;
  const char* settings = std::getenv("RIVO_REGISTRY");
  if (!settings || !*settings) return false;
  fs::copy_file(cached.settings, settings, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  return RegistryWriteString(HKEY_LOCAL_MACHINE, db::kProductKey, db::kAppPathValue,
                             platform::Utf8ToAnsi(fs::weakly_canonical(home, ec).string()));
}

}  // namespace rivo::test
