// A file's new content beside it and renamed into place: what a reader, a
// writer killed half way, a long name and a stray umask see, and the
// removal of what killed writers left.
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
    EXPECT_NE(e.Message().find(L"Plik już istnieje"), UnicodeString::npos) << platform::WideToUtf8(e.Message());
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

// What killed writers left goes; a running writer's file, other files of
// the stem's look and a folder of such a name stay.
TEST(ReplacementFile, StaleTemporariesOfGoneWritersAreRemovedAndNothingElse) {
  TempDir dir;
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = ".rivo-" + std::to_string(gone) + "-a1B2c3";
  const std::string live = ".rivo-" + std::to_string(::getpid()) + "-d4E5f6";
  for (const std::string& name : {dead, live, std::string(".rivo-Xy12ab"), std::string(".rivo-notes.txt"),
                                  std::string(".rivo-12-abc"), std::string("kot.+jpg")})
    dir.Write(name, "x");
  fs::create_directory(dir.Path() / (".rivo-" + std::to_string(gone) + "-folder"));
  EXPECT_EQ(platform::RemoveStaleTemporaries(dir.Path()), 2);  // the dead writer's, the older form
  std::vector<std::string> kept{live, ".rivo-" + std::to_string(gone) + "-folder", ".rivo-12-abc", ".rivo-notes.txt",
                                "kot.+jpg"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(dir.Path()), kept);

  // A writer names itself in its temporary.
  platform::TReplacementFile writing(dir.Path() / "kot.+jpg");
  EXPECT_EQ(writing.Temporary().filename().string().rfind(".rivo-" + std::to_string(::getpid()) + "-", 0), 0u);
  EXPECT_EQ(platform::RemoveStaleTemporaries(dir.Path()), 0);
}
