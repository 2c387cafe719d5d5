// Conversions of a column value between its kinds.
#include "shared/db/DBField.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>

#include "shared/db/DatabaseErrors.h"

// A non-NULL value of a known kind lives in one member chosen by that kind, and the code here
// fills that member and converts it to whichever reading a caller asks for. The readers test the
// NULL flag first and then switch on the kind; members of other kinds may hold leftovers, so they
// must not be read directly. Text goes through two parsers, TextToInteger for the integer reading
// and TextToDateTime for the float one. DbFormatSettings is separate global state that these
// conversions do not consult.
TFormatSettings DbFormatSettings;

void FillDbFormatSettings() {
  // This replaces the whole structure, so it has to come before the three overrides, which it
  // would otherwise wipe out.
  DbFormatSettings = platform::GetLocaleFormatSettings(platform::kLocalePolish);
  DbFormatSettings.ShortDateFormat = L"dd-MM-yyyy";
  DbFormatSettings.DateSeparator = L'-';
  DbFormatSettings.LongTimeFormat = L"hh:mm";
}

bool TextToInteger(const UnicodeString& text, int32_t& out) {
  size_t i = 0;
  while (i < text.size() && text[i] == L' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  // An empty text, blanks alone or a bare sign ends here, since no digit is left to read.
  if (i == text.size()) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < L'0' || text[i] > L'9') return false;
    value = value * 10 + (text[i] - L'0');
    // The bound is one above the 32-bit maximum so that -2147483648 can pass as a positive
    // 2147483648 before its sign is applied; without the minus that value is refused below.
    // Stopping at once also keeps a long run of digits from overflowing the 64-bit sum.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  value = negative ? -value : value;
  if (value > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(value);
  return true;
}

bool TextToDateTime(const UnicodeString& text, double& out) {
  std::string narrow = platform::WideToUtf8(text);
  if (auto iso = platform::IsoToDateTime(narrow)) {
    out = *iso;
    return true;
  }
  int d = 0, m = 0, y = 0, hh = 0, mm = 0, ss = 0, n = 0;
  // Day-first text is rewritten as ISO text and handed back to IsoToDateTime: "5-3-2021 14:30"
  // becomes "2021-03-05 14:30:00". The %n records where the date ended, so that the rest can be
  // read as a time.
  if (std::sscanf(narrow.c_str(), "%2d-%2d-%4d%n", &d, &m, &y, &n) == 3) {
    std::string rest = narrow.substr(static_cast<size_t>(n));
    std::string iso = std::to_string(y);
    while (iso.size() < 4) iso.insert(iso.begin(), '0');
    char buf[16];
    std::snprintf(buf, sizeof buf, "-%02d-%02d", m, d);
    iso += buf;
    if (!rest.empty()) {
      int k = 0;
      if (std::sscanf(rest.c_str(), " %2d:%2d%n", &hh, &mm, &k) == 2) {
        ss = 0;
        // Seconds are optional: when this scan finds none, ss keeps its zero.
        std::sscanf(rest.c_str() + k, ":%2d%n", &ss, &k);
        std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", hh, mm, ss);
        iso += buf;
      } else {
        return false;
      }
    }
    if (auto v = platform::IsoToDateTime(iso)) {
      out = *v;
      return true;
    }
    return false;
  }
  n = 0;
  ss = 0;
  int got = std::sscanf(narrow.c_str(), "%2d:%2d%n", &hh, &mm, &n);
  if (got == 2) {
    int k = 0;
    if (std::sscanf(narrow.c_str() + n, ":%2d%n", &ss, &k) == 1) n += k;
    if (static_cast<size_t>(n) != narrow.size() || hh > 23 || mm > 59 || ss > 59) return false;
    // A time alone is a fraction of a day: 14:30 is 52200 of 86400 seconds, about 0.604.
    out = ((hh * 60 + mm) * 60 + ss) / 86400.0;
    return true;
  }
  return false;
}

namespace {

// The class library's float-to-text conversion: general format with 15
// significant digits, "E" exponents without "+" or leading zeros.
UnicodeString FloatToText(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", value);
  std::string s = buf;
  size_t e = s.find('E');
  if (e != std::string::npos) {
    std::string mantissa = s.substr(0, e);
    std::string exponent = s.substr(e + 1);
    bool negative = !exponent.empty() && exponent[0] == '-';
    // Skips the sign and leading zeros, so "1E-07" becomes "1E-7" and "1E+20" becomes "1E20".
    size_t digits = exponent.find_first_not_of("+-0");
    s = mantissa + "E" + (negative ? "-" : "") + (digits == std::string::npos ? "0" : exponent.substr(digits));
  }
  return platform::Utf8ToWide(s);
}

// Truncation toward zero; values beyond the 32-bit range stop at its ends.
int32_t TruncToInt32(double value) {
  if (std::isnan(value)) return 0;
  double t = std::trunc(value);
  // The limits are tested before the cast because casting an out-of-range double is undefined.
  // 3000000000 gives 2147483647 here, whereas TruncateToInt32 in the SQLite layer gives the
  // minimum for it.
  if (t >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (t <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(t);
}

UnicodeString DateToText(double value) {
  platform::DateTimeParts p = platform::DecodeDateTime(value);
  wchar_t buf[32];
  std::swprintf(buf, 32, L"%02d-%02d-%04d", p.day, p.month, p.year);
  return buf;
}

}  // namespace

void CDBField::SetFromField(const TField* field) {
  if (!field) {
    // Only the flag changes; the kind and the stored members keep what they held before.
    isNull = true;
    return;
  }
  const TFieldValue value = field->Value();
  if (value.IsNull()) {
    isNull = true;
    return;
  }
  isNull = false;
  switch (value.DataType()) {
    case ftString:
    case ftMemo:
    case ftFixedChar:
    case ftWideString:
    case ftWideMemo:
      kind = kText;
      textValue = value.AsString();
      break;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
      kind = kInteger;
      integerValue = value.AsInteger();
      break;
    case ftBoolean:
      kind = kBoolean;
      integerValue = value.AsBoolean() ? 1 : 0;
      break;
    case ftFloat:
      kind = kFloat;
      floatValue = value.AsFloat();
      break;
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
      kind = kDateTime;
      dateValue = value.AsDateTime();
      break;
    default:
      // The value is then not NULL but has no readable content: AsInteger gives 0 and AsString an
      // empty text.
      kind = kUnknown;
      break;
  }
}

void CDBField::Assign(const CDBField& other) {
  kind = other.kind;
  isNull = other.isNull;
  // A NULL source hands over its kind but no data. Otherwise only the member its kind selects is
  // copied, and the target's other members keep their old contents.
  if (isNull) return;
  switch (kind) {
    case kText: textValue = other.textValue; break;
    case kInteger:
    case kBoolean: integerValue = other.integerValue; break;
    case kFloat: floatValue = other.floatValue; break;
    case kDateTime: dateValue = other.dateValue; break;
    default: break;
  }
}

void CDBField::SetInteger(int32_t value) {
  isNull = false;
  kind = kInteger;
  integerValue = value;
}

void CDBField::SetString(const UnicodeString& text) {
  if (text.empty()) {
    isNull = true;
    kind = kUnknown;
    return;
  }
  isNull = false;
  kind = kText;
  textValue = text;
}

void CDBField::SetDateTime(TDateTime value) {
  isNull = false;
  kind = kDateTime;
  dateValue = value;
}

int32_t CDBField::ConvertedInteger() const {
  if (isNull) return 0;
  switch (kind) {
    case kText: {
      int32_t v = 0;
      // Text that is not wholly an integer reads as 0, so a caller cannot tell "abc" from "0" by
      // the result.
      return TextToInteger(textValue, v) ? v : 0;
    }
    case kInteger:
    case kBoolean: return integerValue;
    case kFloat: return TruncToInt32(floatValue);
    case kDateTime: return TruncToInt32(dateValue);
    default: return 0;
  }
}

UnicodeString CDBField::AsString() const {
  if (isNull) return {};
  switch (kind) {
    case kText: return textValue;
    case kInteger: return std::to_wstring(integerValue);
    // A true boolean set from a field is stored as 1 but spelled "-1", which AsBool reads back as
    // true.
    case kBoolean: return integerValue != 0 ? L"-1" : L"0";
    case kFloat: return FloatToText(floatValue);
    case kDateTime: return DateToText(dateValue);
    default: return {};
  }
}

double CDBField::AsFloat() const {
  if (isNull) return 0.0;
  switch (kind) {
    case kText: {
      double v = 0.0;
      // Text is parsed as a date or time, not as a decimal number, and whatever TextToDateTime
      // refuses reads as 0.0.
      return TextToDateTime(textValue, v) ? v : 0.0;
    }
    case kInteger: return integerValue;
    case kFloat: return floatValue;
    case kDateTime: return dateValue;
    default: return 0.0;  // a boolean has no float reading of its own
  }
}

bool CDBField::AsBool() const {
  if (isNull) return false;
  switch (kind) {
    case kText: {
      // Only "-1", "1" and "true" in any case count as true, so the text "2" is false although the
      // integer 2 is true.
      if (textValue == L"-1" || textValue == L"1") return true;
      return platform::EqualsNoCase(textValue, L"true");
    }
    case kInteger:
    case kBoolean: return integerValue != 0;
    case kFloat: return floatValue != 0.0;
    default: return false;
  }
}

Variant CDBField::ToVariant() const {
  if (isNull) throw EDatabase(L"CDBField: Should not be here");
  switch (kind) {
    case kText: return Variant::String(textValue);
    case kInteger: return Variant::Integer(integerValue);
    case kBoolean: return Variant::Boolean(integerValue != 0);
    case kFloat: return Variant::Double(floatValue);
    case kDateTime: return Variant::Date(dateValue);
    default: return Variant();
  }
}
