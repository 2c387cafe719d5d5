// The screen record: resolution classes, scales and prefixes, unusable and very
// wide screens, the monitor list fallback and byte-for-byte copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/Exception.h"
#include "platform/window/Headless.h"
#include "shared/skin/Screen.h"
#include "tests/support/MessageRecorder.h"

namespace {

// Runs CScreen against a monitor list kept by the headless platform. A test sets the list first,
// because a CScreen measures it while being constructed, and Detect measures it again on an
// existing record. The list would outlive the test that set it, so it is emptied after each one.
// Messages raised on the way land in a recorder.
class ScreenTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::headless::SetMonitors({}); }
  static void SetScreen(int w, int h) { platform::headless::SetMonitors({TRect{0, 0, w, h}}); }
  rivo::test::MessageRecorder messages;
};

}  // namespace

TEST_F(ScreenTest, ResolutionClassesScalesAndPrefixes) {
  struct Case {
    int w, h, resolutionClass;
    float scaleX, scaleY;
    const wchar_t* prefix;
    const wchar_t* prefixFull;
  };
  // Scales are the size over 1280 by 1024, so 1024x768 gives 0.8 and 0.75. Both sides limit the
  // class: 1600x900 stays in class 1 for its height and 1024x1200 for its width. In these rows the
  // two prefixes differ for class 3 alone, 1280_ against the full 1600_.
  const Case cases[] = {
      {1280, 1024, 2, 1.0f, 1.0f, L"1280_", L"1280_"}, {1024, 768, 1, 0.8f, 0.75f, L"1024_", L"1024_"},
      {1366, 768, 1, 1366 / 1280.0f, 0.75f, L"1024_", L"1024_"}, {1600, 900, 1, 1.25f, 900 / 1024.0f, L"1024_", L"1024_"},
      {1920, 1080, 2, 1.5f, 1080 / 1024.0f, L"1280_", L"1280_"}, {1920, 1200, 3, 1.5f, 1200 / 1024.0f, L"1280_", L"1600_"},
      {2560, 1440, 3, 2.0f, 1.40625f, L"1280_", L"1600_"},      {1024, 1200, 1, 0.8f, 1200 / 1024.0f, L"1024_", L"1024_"},
      {1599, 1024, 2, 1599 / 1280.0f, 1.0f, L"1280_", L"1280_"},
  };
  for (const Case& c : cases) {
    SetScreen(c.w, c.h);
    const CScreen screen;
    EXPECT_EQ(screen.initFailed, 0) << c.w << "x" << c.h;
    EXPECT_EQ(screen.resolutionClass, c.resolutionClass) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(screen.scaleX, c.scaleX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(screen.scaleY, c.scaleY) << c.w << "x" << c.h;
    EXPECT_EQ(screen.GetFilePrefix(), c.prefix);
    EXPECT_EQ(screen.GetFilePrefixFull(), c.prefixFull);
    EXPECT_EQ(screen.screenWidth, c.w);
    EXPECT_EQ(screen.usableHeight, c.h);
    EXPECT_EQ(screen.offsetX, 0);
    EXPECT_EQ(screen.offsetY, 0);
    EXPECT_EQ(screen.desktopWidth, c.w);
    EXPECT_EQ(screen.desktopHeight, c.h);
    EXPECT_FLOAT_EQ(screen.GetMinScale(), std::min(c.scaleX, c.scaleY));
  }
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ScreenTest, UnusableScreensAreReportedOnceAndMarkTheRecordFailed) {
  struct Case {
    int w, h;
    const wchar_t* text;
  };
  // The number after BSWRONG goes with the width: 1024 gives 1, 1280 gives 2, 1920 and the capped
  // 4800 give 3, and 800 gives 4.
  const Case cases[] = {
      {1024, 600, L"Error: Błędna rozdzielczość. BSWRONG 1 1024 600"},
      {1280, 600, L"Error: Błędna rozdzielczość. BSWRONG 2 1280 600"},
      {1920, 600, L"Error: Błędna rozdzielczość. BSWRONG 3 1920 600"},
      {800, 600, L"Error: Błędna rozdzielczość. BSWRONG 4 800 600"},
      {6000, 650, L"Error: Błędna rozdzielczość. BSWRONG 3 4800 650"},  // the message names the capped size
  };
  for (const Case& c : cases) {
    // A new recorder for each row, made before the screen, so the count of 1 below covers this
    // construction alone.
    rivo::test::MessageRecorder recorder;
    SetScreen(c.w, c.h);
    const CScreen screen;
    EXPECT_EQ(screen.initFailed, 1);
    EXPECT_EQ(screen.resolutionClass, 0);
    EXPECT_EQ(screen.GetFilePrefix(), L"Error");
    EXPECT_EQ(screen.GetFilePrefixFull(), L"Error");
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, c.text);
    EXPECT_EQ(recorder.Messages()[0].caption, L"Rivo");
    EXPECT_EQ(recorder.Messages()[0].flags, platform::kMbOk | platform::kMbIconError);
  }
  // Detect itself raises the platform's base exception.
  SetScreen(800, 600);
  // The constructor turns the failure into initFailed and a message, while a direct call to Detect
  // lets the exception out.
  CScreen screen;
  EXPECT_THROW(screen.Detect(0), Exception);
}

TEST_F(ScreenTest, VeryWideScreensAreCappedAndCentred) {
  SetScreen(5120, 2880);
  const CScreen screen;
  // The width stops at 4800 and the scale follows the capped size: 4800 / 1280 = 3.75. The 320
  // surplus pixels are split into an offset of 160, while screenWidth keeps the real 5120.
  EXPECT_EQ(screen.usableWidth, 4800);
  EXPECT_EQ(screen.usableHeight, 2880);
  EXPECT_EQ(screen.screenWidth, 5120);
  EXPECT_FLOAT_EQ(screen.scaleX, 3.75f);
  EXPECT_FLOAT_EQ(screen.scaleY, 2.8125f);
  EXPECT_EQ(screen.offsetX, 160);
  EXPECT_EQ(screen.offsetY, 0);
  EXPECT_EQ(screen.resolutionClass, 3);

  SetScreen(3000, 4001);
  const CScreen tall;
  EXPECT_EQ(tall.usableHeight, 3600);
  EXPECT_EQ(tall.offsetY, 200);
}

TEST_F(ScreenTest, ZeroSizedPrimaryFallsBackToTheMonitorList) {
  platform::headless::SetMonitors({TRect{0, 0, 0, 0}, TRect{-1280, 100, 0, 1124}});
  CScreen screen;  // the primary reports nothing usable
  EXPECT_EQ(screen.initFailed, 1);
  // The second monitor lies left of the primary, so its origin is negative and its size is a
  // difference: 0 - (-1280) = 1280 wide, 1124 - 100 = 1024 high.
  screen.Detect(1);
  EXPECT_EQ(screen.monitorIndex, 1);
  EXPECT_EQ(screen.screenWidth, 1280);
  EXPECT_EQ(screen.screenHeight, 1024);
  EXPECT_EQ(screen.screenLeft, -1280);
  EXPECT_EQ(screen.screenTop, 100);
  EXPECT_EQ(screen.desktopLeft, -1280);
  EXPECT_EQ(screen.desktopTop, 100);
  EXPECT_EQ(screen.desktopWidth, 1280);
  EXPECT_EQ(screen.desktopHeight, 1024);
  EXPECT_EQ(screen.resolutionClass, 2);
  // A monitor index beyond the list measures monitor 0.
  EXPECT_THROW(screen.Detect(5), Exception);
  // Monitor 0 has no size here, hence the throw, yet the index has already gone from 1 to 0.
  EXPECT_EQ(screen.monitorIndex, 0);
}

TEST_F(ScreenTest, CopiesAreByteForByteTheSame) {
  SetScreen(1920, 1080);
  const CScreen program;
  unsigned char zero[44] = {};
  EXPECT_EQ(std::memcmp(program.reserved, zero, sizeof zero), 0);
  CScreen pluginCopy = program;
  EXPECT_EQ(std::memcmp(&pluginCopy, &program, sizeof(CScreen)), 0);
  unsigned char raw[sizeof(CScreen)];
  std::memcpy(raw, &program, sizeof raw);
  CScreen fromBytes;
  std::memcpy(&fromBytes, raw, sizeof raw);
  EXPECT_EQ(std::memcmp(&fromBytes, &program, sizeof(CScreen)), 0);
  float scaleY = 0;
  // The offsets are fixed: scaleY lies at byte 48 and resolutionClass at byte 108. Moving either
  // field breaks code that reads the record as raw bytes.
  std::memcpy(&scaleY, raw + 48, 4);
  EXPECT_FLOAT_EQ(scaleY, 1080 / 1024.0f);
  int32_t resolutionClass = 0;
  std::memcpy(&resolutionClass, raw + 108, 4);
  EXPECT_EQ(resolutionClass, 2);
}
