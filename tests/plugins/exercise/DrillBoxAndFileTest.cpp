// The drills' shared pieces for their boxes and media files: the timers
// held while a box is up and given a full interval after it, and the check
// of a step's media file by kind, with its stored name, on a program folder
// of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/forms/Timer.h"
#include "platform/window/Headless.h"
#include "plugins/common/BoxTimersPause.h"
#include "plugins/common/MediaFileCheck.h"
#include "shared/model/MultimediaExtended.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/TempDir.h"

namespace rivo::test {
namespace {

TEST(DrillBoxTimersPause, NothingFiresUnderTheBoxAndEachStoppedTimerRunsAFullIntervalAfter) {
  int advanced = 0;
  int hinted = 0;
  TTimer advance;
  advance.SetInterval(1000);
  advance.OnTimer = [&](TObject*) { ++advanced; };
  TTimer hint;  // not running when the box goes up: it stays off
  hint.SetInterval(300);
  hint.OnTimer = [&](TObject*) { ++hinted; };
  TTimer started;  // started under the box by its owner: left as it is
  started.SetInterval(5000);
  advance.SetEnabled(true);
  platform::headless::RunFor(600);
  {
    plugin::CBoxTimersPause pause({&advance, &hint, &started, nullptr});
    EXPECT_FALSE(advance.Enabled());
    started.SetEnabled(true);
    platform::headless::RunFor(3000);  // the box is up for three seconds
    EXPECT_EQ(advanced, 0);
  }
  EXPECT_TRUE(advance.Enabled());
  EXPECT_FALSE(hint.Enabled());
  EXPECT_TRUE(started.Enabled());
  platform::headless::RunFor(900);
  EXPECT_EQ(advanced, 0) << "a full interval from the box's end, not the 400 ms left before it";
  platform::headless::RunFor(200);
  EXPECT_EQ(advanced, 1);
  EXPECT_EQ(hinted, 0);
}

class DrillMediaFileCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* home = std::getenv("RIVO_HOME");
    savedHome_ = home ? home : "";
    setenv("RIVO_HOME", folder_.Path().c_str(), 1);
    folder_.Write("data/obr/kot.+jpg", "x");
    folder_.Write("data/lek/kot.+wav", "x");
  }
  void TearDown() override {
    plugin::CMediaFileCheck::SetProbe({});
    if (savedHome_.empty()) unsetenv("RIVO_HOME");
    else setenv("RIVO_HOME", savedHome_.c_str(), 1);
  }
  MemoryLibrary library_;

 private:
  TempDir folder_;
  std::string savedHome_;
};

TEST_F(DrillMediaFileCheck, OnlyFilesOfSoundsPicturesAndVideosAreNeeded) {
  struct Case {
    int32_t type;
    const wchar_t* uri;
    bool present;
  };
  const Case cases[] = {
      {1, L"kot.+jpg", true},    {1, L"pies.+jpg", false},  // a picture, there or not
      {4, L"kot.+wav", true},    {4, L"kot.+jpg", false},   // a narrator in its own folder only
      {3, L"kot.+mpg", false},                              // a video without its file
      {1, L"../obr/kot.+jpg", false},                       // no plain name: nothing to open
      {13, L"", true},           {9, L"kot", true},         // drawn from the word's text
  };
  int32_t id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + platform::WideToUtf8(c.uri));
    EXPECT_EQ(plugin::CMediaFileCheck::Present(library_.Media(id++, c.type, c.uri)), c.present);
  }
  EXPECT_TRUE(plugin::CMediaFileCheck::Present(nullptr));
}

TEST_F(DrillMediaFileCheck, AProbeStandsInForTheDiskUntilTakenAway) {
  CMultimediaExtended* missing = library_.Media(1, 1, L"pies.+jpg");
  CMultimediaExtended* text = library_.Media(2, 13, L"");
  int asked = 0;
  plugin::CMediaFileCheck::SetProbe([&](const CMultimediaExtended&) { return ++asked, true; });
  EXPECT_TRUE(plugin::CMediaFileCheck::Present(missing));
  EXPECT_TRUE(plugin::CMediaFileCheck::Present(text));
  EXPECT_EQ(asked, 1) << "items that need no file are not asked about";
  plugin::CMediaFileCheck::SetProbe({});
  EXPECT_FALSE(plugin::CMediaFileCheck::Present(missing));
}

}  // namespace
}  // namespace rivo::test
