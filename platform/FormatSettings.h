// Stands in for the class library's format settings record (TFormatSettings)
// and for reading a locale's settings from Windows (GetLocaleFormatSettings).
// Supports: the Polish locale (identifier 1045), the only one the system
// asks for. Leaves out: every other locale, the user's overrides.
#pragma once

#include <array>

#include "platform/Api.h"
#include "platform/Text.h"

struct TFormatSettings {
  wchar_t ThousandSeparator = L',';
  wchar_t DecimalSeparator = L'.';
  wchar_t DateSeparator = L'/';
  wchar_t TimeSeparator = L':';
  UnicodeString CurrencyString;
  UnicodeString ShortDateFormat;
  UnicodeString LongDateFormat;
  UnicodeString TimeAMString;
  UnicodeString TimePMString;
  UnicodeString ShortTimeFormat;
  UnicodeString LongTimeFormat;
  std::array<UnicodeString, 12> ShortMonthNames;
  std::array<UnicodeString, 12> LongMonthNames;
  std::array<UnicodeString, 7> ShortDayNames;  // Sunday first
  std::array<UnicodeString, 7> LongDayNames;
};

namespace platform {

inline constexpr int kLocalePolish = 1045;

// The settings of a locale; the Polish ones for 1045, the empty record for
// any other identifier.
RIVO_API TFormatSettings GetLocaleFormatSettings(int localeId);

}  // namespace platform
