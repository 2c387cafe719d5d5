// The video manager: one entry per file on disk with its users counted, slot
// reuse, the missing-file error and the repair of leftover alias names. No
// file is ever changed by opening or closing it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/Exception.h"
#include "platform/Paths.h"
#include "shared/ui/VideoManager.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::PathToWide;

// Opens and closes small files through CVideoManager in a temporary folder and checks the returned
// indices, user counts and paths. A file's entry lives from its first OpenVideoFile to the
// matching last CloseVideoFile, after which the index is invalid and its slot is free again.
// ReadAll fetches raw bytes in binary mode so that content can be compared before and after. The
// alias tests plant a file under a leftover name and check whether opening the proper name renames
// it back.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class VideoManagerTest : public ::testing::Test {
 protected:
  UnicodeString Name(const std::string& relative) const { return PathToWide(dir_.Path() / relative); }
  fs::path Make(const std::string& relative, const std::string& bytes = std::string("\x10 zakodowane", 12)) {
    return dir_.Write(relative, bytes);
  }
  // Declared before the manager, so the folder is destroyed after it.
  rivo::test::TempDir dir_;
  CVideoManager manager_;
};

TEST_F(VideoManagerTest, UsersOfOneFileShareAnEntryAndTheFileIsNeverTouched) {
  fs::path file = Make("Kot.mpg");
  std::string before = ReadAll(file);
  auto written = fs::last_write_time(file);
  int first = manager_.OpenVideoFile(Name("Kot.mpg"));
  int second = manager_.OpenVideoFile(Name("Kot.mpg"));
  EXPECT_EQ(first, second);
  EXPECT_EQ(manager_.Entry(first)->count, 2);
  EXPECT_EQ(manager_.FilePath(first), file);
  manager_.CloseVideoFile(first);
  // Two opens need two closes; the entry must outlive the first one.
  EXPECT_TRUE(manager_.IsValidIndex(first));
  manager_.CloseVideoFile(first);
  EXPECT_FALSE(manager_.IsValidIndex(first));
  EXPECT_EQ(manager_.FilePath(first), fs::path());
  manager_.CloseVideoFile(first);  // once more: nothing
  EXPECT_FALSE(manager_.IsValidIndex(first));
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(fs::last_write_time(file), written);
  // The file is alone in the folder, so no temporary copy or alias was left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()), 1);
}

TEST_F(VideoManagerTest, KeyIsTheResolvedPathWithItsExtension) {
  Make("Data/fon/X.mpg");
  // Same stem as the other file once letter case is ignored, so only the extension keeps the two
  // apart.
  Make("Data/fon/x.avi");
  int upper = manager_.OpenVideoFile(Name("Data/fon/X.mpg"));
  EXPECT_EQ(manager_.OpenVideoFile(Name("data/FON/x.MPG")), upper);
  EXPECT_EQ(manager_.OpenVideoFile(PathToWide(dir_.Path()) + L"\\DATA\\fon\\X.mpg"), upper);
  EXPECT_EQ(manager_.Entry(upper)->count, 3);
  int avi = manager_.OpenVideoFile(Name("Data/fon/x.avi"));
  EXPECT_NE(avi, upper);
  // The search takes a finished key, not a plain name, so the name goes through MakeVideoFileKey
  // first.
  EXPECT_EQ(manager_.FindOpenedFile(MakeVideoFileKey(Name("data/fon/X.AVI"))), avi);
  EXPECT_EQ(manager_.FindOpenedFile(Name("Data/fon/X")), -1);
}

TEST_F(VideoManagerTest, FreedSlotsAreReusedLowestFirst) {
  Make("a.mpg");
  Make("b.mpg");
  Make("c.mpg");
  int a = manager_.OpenVideoFile(Name("a.mpg"));
  int b = manager_.OpenVideoFile(Name("b.mpg"));
  ASSERT_EQ(a, 0);
  ASSERT_EQ(b, 1);
  manager_.CloseVideoFile(a);
  EXPECT_EQ(manager_.OpenVideoFile(Name("c.mpg")), 0);
  // Slots 0 and 1 are in use, so a new one is appended. It has no user yet, which is why 2 counts
  // as invalid on the next line.
  EXPECT_EQ(manager_.AddEntry(), 2);
  for (int invalid : {-1, 2, 99}) EXPECT_FALSE(manager_.IsValidIndex(invalid));
}

TEST_F(VideoManagerTest, MissingFileRaisesAndLeavesNoEntry) {
  try {
    manager_.OpenVideoFile(Name("brak.mpg"));
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"CVideoManager::OpenVideoFile - Brak pliku video!");
  }
  EXPECT_FALSE(manager_.IsValidIndex(0));
  // The failed open has not used up slot 0.
  EXPECT_EQ(manager_.AddEntry(), 0);
}

TEST_F(VideoManagerTest, LeftoverAliasOfAnOlderRunGetsItsNameBack) {
  struct Case {
    const char* leftover;
    bool restored;
  };
  // The names are split after the escape because a hex escape swallows all hex digits that follow,
  // and A is one.
  const Case cases[] = {
      {"kot\xC3\xA1" "AAABPDKCACL.mpg", true},
      {"kot\xC3\xA1" "aaabpdkcacl.MPG", true},   // letters in either case, extension in any case
      {"kot\xC3\xA1" "AAAB.mpg", false},         // code too short
      {"kot\xC3\xA1" "AAABPDKCACLA.mpg", false}, // code too long
      {"kot\xC3\xA1" "AAABPDKCACQ.mpg", false},  // Q is no code letter
      {"kot\xC3\xA1" "AAABPDKCACL.avi", false},  // another extension
      {"kotek\xC3\xA1" "AAABPDKCACL.mpg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftover);
    // A new folder per case, so that one case's leftover cannot be found by the next.
    rivo::test::TempDir dir;
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once: 1 + 1 + 6 = 8.
    std::string bytes("\x00 czysty", 8);
    fs::path leftover = dir.Write(c.leftover, bytes);
    UnicodeString name = PathToWide(dir.Path() / "kot.mpg");
    CVideoManager manager;
    if (c.restored) {
      int index = manager.OpenVideoFile(name);
      EXPECT_EQ(manager.FilePath(index), dir.Path() / "kot.mpg");
      EXPECT_EQ(ReadAll(dir.Path() / "kot.mpg"), bytes);
      EXPECT_FALSE(fs::exists(leftover));
    } else {
      // A name that does not fit is no substitute for the missing file, and it must stay where it
      // is.
      EXPECT_THROW(manager.OpenVideoFile(name), Exception);
      EXPECT_TRUE(fs::exists(leftover));
    }
  }
}

TEST_F(VideoManagerTest, OnlyTheFirstLeftoverIsExamined) {
  Make("kot\xC3\xA1" "AAAB.mpg");
  Make("kot\xC3\xA1" "BAABPDKCACL.mpg");
  // The second name is well formed, but the search gives up after the first, whose code is too
  // short.
  EXPECT_FALSE(RestoreLeftoverAlias(Name("kot.mpg")));
  EXPECT_FALSE(fs::exists(dir_.Path() / "kot.mpg"));
}

}  // namespace
