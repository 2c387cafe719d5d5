/*
 * Converts between a day count with a fraction, calendar fields and ISO text. Encoding turns the
 * date into days since 1970 and shifts them by kEpochOffset to the TDateTime origin; decoding
 * rounds to whole milliseconds first and then undoes the same steps. The text functions and the
 * clock reading both go through this pair. Only the ISO reader checks that a date exists, so other
 * callers of the encoder must do so themselves.
 */
#include "platform/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

// Days from 0001-01-01 (proleptic Gregorian) to the given date.
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before, so 29 February 2000 is the end of year 1999.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // days since 1970-01-01
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The divisions take out the leap days before dividing by 365. On the last day of an era, 146096
  // - 100 + 4 - 1 = 145999 gives year 399 and not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);  // TDateTime 0 in Unix days
constexpr int64_t kMsPerDay = 86400000;

bool ValidDate(int y, int m, int d) {
  if (m < 1 || m > 12 || d < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

}  // namespace

TDateTime EncodeDateTime(const DateTimeParts& p) {
  int64_t days = DaysFromCivil(p.year, p.month, p.day) - kEpochOffset;
  int64_t ms = ((p.hour * 60 + p.minute) * 60 + p.second) * 1000LL + p.millisecond;
  return static_cast<double>(days) + static_cast<double>(ms) / kMsPerDay;
}

DateTimeParts DecodeDateTime(TDateTime value) {
  int64_t total = std::llround(value * kMsPerDay);
  // Rounds down for negative values so that the time of day stays positive: -0.5 is day -1 with 12
  // hours, matching how the encoder adds the fraction.
  int64_t days = total >= 0 ? total / kMsPerDay : -((-total + kMsPerDay - 1) / kMsPerDay);
  int64_t ms = total - days * kMsPerDay;
  DateTimeParts p;
  CivilFromDays(days + kEpochOffset, p.year, p.month, p.day);
  p.millisecond = static_cast<int>(ms % 1000);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.hour = static_cast<int>(ms / 3600000);
  return p;
}

std::string DateTimeToIso(TDateTime value) {
  DateTimeParts p = DecodeDateTime(value);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day, p.hour, p.minute,
                p.second, p.millisecond);
  return buf;
}

std::optional<TDateTime> IsoToDateTime(std::string_view text) {
  size_t i = 0;
  auto number = [&](size_t digits, int& out) {
    if (i + digits > text.size()) return false;
    out = 0;
    for (size_t k = 0; k < digits; ++k) {
      char c = text[i + k];
      if (c < '0' || c > '9') return false;
      out = out * 10 + (c - '0');
    }
    i += digits;
    return true;
  };
  auto expect = [&](char c) {
    if (i < text.size() && text[i] == c) {
      ++i;
      return true;
    }
    return false;
  };
  DateTimeParts p;
  if (!number(4, p.year) || !expect('-') || !number(2, p.month) || !expect('-') || !number(2, p.day)) return {};
  if (!ValidDate(p.year, p.month, p.day)) return {};
  if (i < text.size()) {
    if (!expect(' ') && !expect('T')) return {};
    if (!number(2, p.hour) || !expect(':') || !number(2, p.minute)) return {};
    if (expect(':')) {
      if (!number(2, p.second)) return {};
      if (expect('.')) {
        // The first three digits count: ".5" is 500 ms and ".1239" is 123, as the scale has
        // reached 0 by the fourth.
        int scale = 100, digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
          p.millisecond += (text[i] - '0') * scale;
          scale /= 10;
          ++i;
          ++digits;
        }
        if (digits == 0) return {};
      }
    }
    // Text left over after the time makes the whole value invalid, as does an hour of 24.
    if (i != text.size() || p.hour > 23 || p.minute > 59 || p.second > 59) return {};
  }
  return EncodeDateTime(p);
}

TDateTime Now() {
  struct timespec ts {};
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm local {};
  localtime_r(&ts.tv_sec, &local);
  DateTimeParts p;
  p.year = local.tm_year + 1900;
  p.month = local.tm_mon + 1;
  p.day = local.tm_mday;
  p.hour = local.tm_hour;
  p.minute = local.tm_min;
  p.second = local.tm_sec;
  p.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
  return EncodeDateTime(p);
}

}  // namespace platform
