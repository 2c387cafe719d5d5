// Reading and writing the program's date format.
#include <gtest/gtest.h>

#include "platform/DateConversion.h"
#include "platform/Exception.h"

namespace {

// Compares StrToDate and DateToStr with serial days built by platform::EncodeDateTime, so a
// swapped day and month shows up as a wrong number.
TEST(DateConversion, ReadsRealDaysOfTheProgramsFormat) {
  EXPECT_EQ(StrToDate(L"12-05-2019"), platform::EncodeDateTime({2019, 5, 12}));
  EXPECT_EQ(StrToDate(L" 1-2-2010 "), platform::EncodeDateTime({2010, 2, 1}));
  EXPECT_EQ(StrToDate(L"29-02-2012"), platform::EncodeDateTime({2012, 2, 29}));
  // The year is taken from the clock because two digits leave the century open: in 2025 the text
  // is 01-01-25 and must read as 2025.
  const int year = platform::DecodeDateTime(platform::Now()).year;
  EXPECT_EQ(platform::DecodeDateTime(StrToDate(L"01-01-" + std::to_wstring(year % 100))).year, year);
  for (const wchar_t* bad : {L"", L"31-02-2010", L"29-02-2011", L"00-01-2010", L"01-13-2010", L"12-0m-yyyy",
                             L"dd-mm-yyyy", L"12-05-20100", L"123-05-2010", L"12.05.2010", L"12-05-2010x",
                             L"12--2010", L"2010-05-12"}) {
    EXPECT_THROW(StrToDate(bad), EConvertError) << platform::WideToUtf8(bad);
  }
}

TEST(DateConversion, WritesTheDayAndRoundTrips) {
  // 23:59 must not round up to 03-05-2019.
  EXPECT_EQ(DateToStr(platform::EncodeDateTime({2019, 5, 2, 23, 59, 0, 0})), L"02-05-2019");
  EXPECT_EQ(DateToStr(StrToDate(L"31-12-1999")), L"31-12-1999");
}

}  // namespace
