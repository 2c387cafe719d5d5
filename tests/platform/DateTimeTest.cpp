// TDateTime: days since 1899 with the time as a fraction, and its ISO text.
#include <gtest/gtest.h>

#include "platform/DateTime.h"

namespace {

// Pins the day number to known dates, then takes ISO text through IsoToDateTime and DateTimeToIso
// and back.
TEST(DateTime, EncodesDaysSince1899AndTheTimeAsFraction) {
  EXPECT_EQ(platform::EncodeDateTime({1899, 12, 30}), 0.0);
  EXPECT_EQ(platform::EncodeDateTime({2019, 5, 12}), 43597.0);
  // 1 January 1900 is two days after day zero, 30 December 1899, and noon adds half a day, giving
  // 2.5.
  EXPECT_NEAR(platform::EncodeDateTime({1900, 1, 1, 12, 0, 0, 0}), 2.5, 1e-12);
  EXPECT_EQ(platform::EncodeDateTime({1899, 12, 29}), -1.0);
  // The last millisecond of a leap day: a rounding error in the fraction would carry into 1 March.
  platform::DateTimeParts p = platform::DecodeDateTime(platform::EncodeDateTime({2024, 2, 29, 23, 59, 59, 999}));
  EXPECT_EQ(p.year, 2024);
  EXPECT_EQ(p.month, 2);
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.hour, 23);
  EXPECT_EQ(p.second, 59);
  EXPECT_EQ(p.millisecond, 999);
}

TEST(DateTime, IsoTextRoundTripsAndRefusesWhatIsNoDate) {
  for (const char* text : {"2019-05-12 13:45:00.000", "1899-12-30 00:00:00.000", "2100-12-31 23:59:59.999"}) {
    auto v = platform::IsoToDateTime(text);
    // Stops here on an empty result, since the next line dereferences it.
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(platform::DateTimeToIso(*v), text);
  }
  EXPECT_EQ(platform::DateTimeToIso(*platform::IsoToDateTime("2019-05-12")), "2019-05-12 00:00:00.000");
  EXPECT_EQ(platform::DateTimeToIso(*platform::IsoToDateTime("2019-05-12T08:30")), "2019-05-12 08:30:00.000");
  for (const char* bad : {"", "2019-02-30", "2019-13-01", "12-05-2019", "2019-05-12 25:00", "2019-05-12 10:00x",
                          "2019-05-12 10:00:00."})
    EXPECT_FALSE(platform::IsoToDateTime(bad)) << bad;
}

}  // namespace
