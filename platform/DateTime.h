// Stands in for the class library's date and time type (TDateTime) and its
// encoding and decoding helpers.
// Supports: whole days since 30 December 1899 with the time of day as the
// fraction, the proleptic Gregorian calendar, the ISO-8601 text the database
// columns hold ("YYYY-MM-DD HH:MM:SS.SSS"), and the local clock.
// Leaves out: time zones beyond the local one, negative dates before 1899
// with the class library's odd fraction rule, locale formatting.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Api.h"
#include "platform/Text.h"

using TDateTime = double;

namespace platform {

struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

RIVO_API TDateTime EncodeDateTime(const DateTimeParts& parts);
// Rounded to the millisecond, so a value written and read back is the same.
RIVO_API DateTimeParts DecodeDateTime(TDateTime value);
// "YYYY-MM-DD HH:MM:SS.SSS".
RIVO_API std::string DateTimeToIso(TDateTime value);
// Accepts "YYYY-MM-DD", optionally followed by " " or "T" and "HH:MM",
// ":SS" and ".fraction"; nothing when the text is not such a date or the
// date does not exist.
RIVO_API std::optional<TDateTime> IsoToDateTime(std::string_view text);
// The local date and time now.
RIVO_API TDateTime Now();

}  // namespace platform
