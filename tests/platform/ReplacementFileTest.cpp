// A file's new content beside it and renamed into place: what a reader, a
// writer killed half way, a long name and a stray umask see.
#include "platform/ReplacementFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using rivo::test::ReadWholeFile;
using rivo::test::TempDir;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A writer killed after half its content: the real name still has the old
// content, and no part of the new one is under it.
TEST(ReplacementFile, AWriterKilledHalfWayLeavesTheOldContent) {
  TempDir dir;
  const fs::path file = dir.Write("obraz.+bmp", "stary");
  const pid_t child = ::fork();
  if (child == 0) {
    platform::TReplacementFile replacement(file);
    replacement.Write("now", 3);
    ::_exit(0);  // no destructor, no commit: as a kill would end it
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(ReadWholeFile(file), "stary");

  platform::ReplaceFileContent(file, "nowy", 4);
  EXPECT_EQ(ReadWholeFile(file), "nowy");
}

// The temporary name is short: a target whose own name is near the limit
// of 255 bytes is written, and a message names the target, never the
// temporary file.
TEST(ReplacementFile, ANameNearTheLengthLimitIsWrittenAndMessagesNameTheTarget) {
  TempDir dir;
  const fs::path file = dir.Path() / (std::string(250, 'a') + ".+bmp");
  platform::ReplaceFileContent(file, "abc", 3);
  EXPECT_EQ(ReadWholeFile(file), "abc");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{file.filename().string()});

  // Not replacing: an existing target stays, the message names it.
  try {
    platform::TReplacementFile second(file);
    second.Write("xyz", 3);
    second.Commit(false);
    FAIL() << "an existing file was replaced";
  } catch (const EWriteError& e) {
    EXPECT_NE(e.Message().find(platform::PathToWide(file)), UnicodeString::npos);
    EXPECT_EQ(e.Message().find(L".rivo-"), UnicodeString::npos);
  }
  EXPECT_EQ(ReadWholeFile(file), "abc");
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{file.filename().string()});
}

// Files and folders get the modes asked for, whatever the umask.
TEST(ReplacementFile, ModesAreExplicitUnderAnyUmask) {
  TempDir dir;
  const mode_t before = ::umask(0);
  platform::ReplaceFileContent(dir.Path() / "plik", "x", 1);
  platform::ReplaceFileContent(dir.Path() / "tajny", "x", 1, 0600);
  const bool made = platform::CreateFolder(dir.Path() / "folder");
  const bool again = platform::CreateFolder(dir.Path() / "folder");
  const fs::path created = platform::ResolvePath(dir.Path(), L"nowy\\plik", true);
  ::umask(before);
  struct Case {
    const char* name;
    unsigned mode;
  };
  for (const Case& c : {Case{"plik", 0644}, Case{"tajny", 0600}, Case{"folder", 0755}, Case{"nowy", 0755}}) {
    struct stat st {};
    ASSERT_EQ(::stat((dir.Path() / c.name).c_str(), &st), 0) << c.name;
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
  }
  EXPECT_TRUE(made);
  EXPECT_FALSE(again);
  EXPECT_EQ(created, dir.Path() / "nowy" / "plik");
}

}  // namespace
