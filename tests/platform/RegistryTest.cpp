// The settings store's file: what a writer killed mid-save leaves behind,
// one write for a batch of changes, a store that cannot be read, and
// writers in several processes.
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/FileWrites.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using rivo::test::ReadWholeFile;
using rivo::test::TempDir;

// A process id no process has: a child that has ended and been reaped.
pid_t EndedPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(SettingsStore, TemporaryFilesOfKilledWritersGoAndAPlantedLinkIsNotFollowed) {
  TempDir dir;
  const fs::path store = dir.Path() / "registry.ini";
  const fs::path target = dir.Write("target", "keep");
  // The fixed name earlier writers used, planted as a link to another file;
  // a dead writer's leftover with the password; a running writer's file.
  fs::create_symlink(target, dir.Path() / "registry.ini.tmp");
  const fs::path dead = dir.Write("registry.ini.tmp." + std::to_string(EndedPid()) + ".a1b2c3", "\"pass\"=\"tajne\"\n");
  const fs::path live = dir.Write("registry.ini.tmp." + std::to_string(::getpid()) + ".d4e5f6", "");
  const fs::path other = dir.Write("registry.ini.tmpx", "");

  const char* saved = std::getenv("RIVO_REGISTRY");
  const std::string previous = saved ? saved : "";
  ::setenv("RIVO_REGISTRY", store.c_str(), 1);
  const bool written = platform::RegCreateKey(HKEY_CURRENT_USER, "Software\\Test") &&
                       platform::RegSetString(HKEY_CURRENT_USER, "Software\\Test", "a", "b");
  const auto value = platform::RegQuery(HKEY_CURRENT_USER, "Software\\Test", "a");
  if (saved) {
    ::setenv("RIVO_REGISTRY", previous.c_str(), 1);
  } else {
    ::unsetenv("RIVO_REGISTRY");
  }

  ASSERT_TRUE(written);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->text, "b");
  EXPECT_FALSE(fs::is_symlink(dir.Path() / "registry.ini.tmp"));
  EXPECT_EQ(ReadWholeFile(target), "keep");
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other));
  struct stat s {};
  ASSERT_EQ(::stat(store.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0600u);
  // The save left no temporary file of its own.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    files += entry.path().filename() != "target" && entry.path().filename() != "registry.ini.lock";
  EXPECT_EQ(files, 3);  // the store, the running writer's file, the other file
}

// Points the store at a file of the test's own for its lifetime.
class StoreAt {
 public:
  explicit StoreAt(const fs::path& file) {
    const char* saved = std::getenv("RIVO_REGISTRY");
    had_ = saved != nullptr;
    if (saved) previous_ = saved;
    ::setenv("RIVO_REGISTRY", file.c_str(), 1);
  }
  ~StoreAt() {
    if (had_) {
      ::setenv("RIVO_REGISTRY", previous_.c_str(), 1);
    } else {
      ::unsetenv("RIVO_REGISTRY");
    }
  }
  StoreAt(const StoreAt&) = delete;
  StoreAt& operator=(const StoreAt&) = delete;

 private:
  bool had_ = false;
  std::string previous_;
};

// A save of all the settings is one write of the file, whatever it holds
// and however the batches nest; until then the file is the old one, and a
// write that fails keeps nothing of the batch as if it were stored.
TEST(SettingsStore, ABatchWritesItsKeysAndValuesOnceAndAFailedWriteKeepsNone) {
  TempDir dir;
  const fs::path folder = dir.Path() / "cfg";
  const fs::path store = folder / "registry.ini";
  const StoreAt at(store);
  ASSERT_TRUE(platform::RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Rivo"));
  rivo::test::FileWrites writes(store);
  {
    platform::RegistryBatch batch;
    for (const char* key : {"Software\\Rivo\\memory", "Software\\Rivo\\pokaz"}) {
      ASSERT_TRUE(platform::RegCreateKey(HKEY_LOCAL_MACHINE, key));
      platform::RegistryBatch nested;
      for (uint32_t i = 0; i < 20; ++i)
        ASSERT_TRUE(platform::RegSetDword(HKEY_LOCAL_MACHINE, key, "v" + std::to_string(i), i));
      ASSERT_TRUE(platform::RegSetString(HKEY_LOCAL_MACHINE, key, "tekst", "żółw"));
    }
    EXPECT_EQ(writes.Count(), 0);
    EXPECT_EQ(ReadWholeFile(store).find("v19"), std::string::npos);
    EXPECT_EQ(platform::RegQuery(HKEY_LOCAL_MACHINE, "Software\\Rivo\\pokaz", "v19")->number, 19u);
  }
  EXPECT_EQ(writes.Count(), 1);
  const std::string text = ReadWholeFile(store);
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Rivo\\memory]"), std::string::npos);
  EXPECT_NE(text.find("\"v19\"=dword:00000013"), std::string::npos);
  EXPECT_NE(text.find("\"tekst\"=\"żółw\""), std::string::npos);
  struct stat s {};
  ASSERT_EQ(::stat(store.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0600u);

  // The folder gives way to a file while the batch is open: nothing can be
  // written, and the value set in the batch is not taken as stored.
  const fs::path away = dir.Path() / "cfg.away";
  {
    platform::RegistryBatch batch;
    ASSERT_TRUE(platform::RegSetDword(HKEY_LOCAL_MACHINE, "Software\\Rivo", "utracona", 1));
    fs::rename(folder, away);
    dir.Write("cfg", "");
  }
  EXPECT_FALSE(platform::RegQuery(HKEY_LOCAL_MACHINE, "Software\\Rivo", "utracona").has_value());
  fs::remove(folder);
  fs::rename(away, folder);
  EXPECT_FALSE(platform::RegQuery(HKEY_LOCAL_MACHINE, "Software\\Rivo", "utracona").has_value());
  EXPECT_EQ(platform::RegQuery(HKEY_LOCAL_MACHINE, "Software\\Rivo\\memory", "v3")->number, 3u);
}

// What cannot be read may hold another installation's password: it is never
// taken for an empty store and written over.
TEST(SettingsStore, AStoreThatCannotBeReadIsNeverWrittenOver) {
  TempDir dir;
  const fs::path store = dir.Path() / "registry.ini";
  fs::create_directory(store);  // there, and no file that reads
  const fs::path inside = dir.Write("registry.ini/keep", "keep");
  const StoreAt at(store);
  EXPECT_FALSE(platform::RegStoreReadable());
  EXPECT_FALSE(platform::RegCreateKey(HKEY_CURRENT_USER, "Software\\Test"));
  EXPECT_FALSE(platform::RegSetString(HKEY_CURRENT_USER, "Software\\Test", "a", "b"));
  EXPECT_TRUE(fs::is_directory(store));
  EXPECT_EQ(ReadWholeFile(inside), "keep");

  const StoreAt missing(dir.Path() / "brak.ini");
  EXPECT_TRUE(platform::RegStoreReadable());  // a store not made yet is an empty one
}

// Writers in several processes at once: each one's value survives, none is
// lost to another's read-modify-write.
TEST(SettingsStore, ConcurrentWritersInSeveralProcessesLoseNoValue) {
  TempDir dir;
  const StoreAt at(dir.Path() / "registry.ini");
  ASSERT_TRUE(platform::RegCreateKey(HKEY_CURRENT_USER, "Software\\Test"));
  constexpr int kWriters = 4, kValues = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = ::fork();
    if (child == 0) {
      bool ok = true;
      for (int v = 0; v < kValues; ++v)
        ok = platform::RegSetDword(HKEY_CURRENT_USER, "Software\\Test",
                                   "w" + std::to_string(w) + "v" + std::to_string(v), static_cast<uint32_t>(v)) &&
             ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int found = 0;
  for (int w = 0; w < kWriters; ++w)
    for (int v = 0; v < kValues; ++v)
      found += platform::RegQuery(HKEY_CURRENT_USER, "Software\\Test", "w" + std::to_string(w) + "v" +
                                                                             std::to_string(v))
                   .has_value();
  EXPECT_EQ(found, kWriters * kValues);
}

}  // namespace
