// The settings store's file: what a writer killed mid-save leaves behind.
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
  for (const auto& entry : fs::directory_iterator(dir.Path())) files += entry.path().filename() != "target";
  EXPECT_EQ(files, 3);  // the store, the running writer's file, the other file
}

}  // namespace
