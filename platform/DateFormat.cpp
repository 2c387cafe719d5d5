// Writing a date and time by a format pattern.
#include "platform/DateFormat.h"

#include <cwctype>

namespace platform {

namespace {

// Pads with zeros but never shortens: 7 at width 2 gives "07", 123 stays "123".
UnicodeString Digits(int value, size_t width) {
  UnicodeString text = std::to_wstring(value);
  if (text.size() < width) text.insert(0, width - text.size(), L'0');
  return text;
}

}  // namespace

UnicodeString FormatDateTime(const UnicodeString& pattern, TDateTime value) {
  const DateTimeParts p = DecodeDateTime(value);
  UnicodeString out;
  // Set by an hour and kept across separators until the next m run uses it up: in "HH:mm dd-MM"
  // the first run gives minutes, the second the month.
  bool afterHour = false;
  for (size_t i = 0; i < pattern.size();) {
    const wchar_t c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(pattern[i])));
    size_t run = 1;
    while (i + run < pattern.size() &&
           static_cast<wchar_t>(std::towlower(static_cast<wint_t>(pattern[i + run]))) == c)
      ++run;
    // A run longer than two still gives two digits, so "MMM" in May is "05".
    const size_t width = run >= 2 ? 2 : 1;
    switch (c) {
      case L'y':
        out += run >= 4 ? Digits(p.year, 4) : Digits(p.year % 100, 2);
        break;
      case L'm':
        out += Digits(afterHour ? p.minute : p.month, width);
        afterHour = false;
        break;
      case L'd':
        out += Digits(p.day, width);
        break;
      case L'h':
        out += Digits(p.hour, width);
        afterHour = true;
        break;
      case L's':
        out += Digits(p.second, width);
        break;
      default:
        // Copies from the pattern and not from c, which has been lowered, so a literal letter
        // keeps its case.
        out.append(run, pattern[i]);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace platform
