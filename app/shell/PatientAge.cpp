// The age text.
#include "app/shell/PatientAge.h"

#include <cmath>
#include <string>

namespace shell {

// Turns the distance between two dates into years and leftover months, where 12 mean months make
// exactly one mean year: 2660 days give 7 years and 87 months, 87 - 84 leaves 3, so " 7,3".
UnicodeString FormatAge(TDateTime birthDate, TDateTime now) {
  const double days = std::fabs(now - birthDate);
  const auto years = static_cast<long long>(days / 365.25);
  const auto months = static_cast<long long>(days / 30.4375);
  UnicodeString text;
  if (years > 0) text += L" " + std::to_wstring(years);
  if (const long long rest = months - 12 * years; rest > 0) {
    if (years > 0) text += L",";
    text += std::to_wstring(rest);
  }
  return text;
}

UnicodeString FormatAge(TDateTime birthDate) { return FormatAge(birthDate, platform::Now()); }

}  // namespace shell
