// The program's date text and back.
#include "platform/DateConversion.h"

#include <cmath>
#include <cstdio>

#include "platform/Exception.h"

namespace {

// Reads 1 to maxDigits decimal digits at pos; false when there are none or
// more.
bool ReadNumber(const UnicodeString& text, size_t& pos, size_t maxDigits, int& value, size_t& digits) {
  value = 0;
  digits = 0;
  while (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9') {
    if (++digits > maxDigits) return false;
    value = value * 10 + (text[pos] - L'0');
    ++pos;
  }
  return digits > 0;
}

// A one- or two-digit year lies within fifty years before or after now.
int WidenYear(int year) {
  constexpr int kCenturyWindow = 50;
  const int threshold = platform::DecodeDateTime(platform::Now()).year - kCenturyWindow;
  year += threshold / 100 * 100;
  if (year < threshold) year += 100;
  return year;
}

[[noreturn]] void NotADate(const UnicodeString& text) {
  throw EConvertError(L"'" + text + L"' nie jest poprawną datą");
}

}  // namespace

TDateTime StrToDate(const UnicodeString& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && text[begin] == L' ') ++begin;
  while (end > begin && text[end - 1] == L' ') --end;
  const UnicodeString body = text.substr(begin, end - begin);
  size_t pos = 0;
  size_t digits = 0;
  int day = 0;
  int month = 0;
  int year = 0;
  if (!ReadNumber(body, pos, 2, day, digits) || pos >= body.size() || body[pos++] != L'-') NotADate(text);
  if (!ReadNumber(body, pos, 2, month, digits) || pos >= body.size() || body[pos++] != L'-') NotADate(text);
  if (!ReadNumber(body, pos, 4, year, digits) || pos != body.size()) NotADate(text);
  if (digits <= 2) year = WidenYear(year);
  if (year < 1) NotADate(text);
  // A date that does not exist (31 February) comes back as another day.
  const TDateTime value = platform::EncodeDateTime({year, month, day});
  const platform::DateTimeParts back = platform::DecodeDateTime(value);
  if (month < 1 || month > 12 || day < 1 || back.year != year || back.month != month || back.day != day)
    NotADate(text);
  return value;
}

UnicodeString DateToStr(TDateTime value) {
  const platform::DateTimeParts p = platform::DecodeDateTime(std::floor(value));
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"%02d-%02d-%04d", p.day, p.month, p.year);
  return buffer;
}
