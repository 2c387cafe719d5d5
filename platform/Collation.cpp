// The locale comparison of texts over ICU's collator.
#include "platform/Collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <string>

namespace platform {

int CompareStringUser(const UnicodeString& a, const UnicodeString& b, bool ignoreCase) {
  UErrorCode status = U_ZERO_ERROR;
  // The system's users are Polish: their locale, whatever the process's
  // environment says (a C or POSIX locale would order by code points).
  UCollator* collator = ucol_open("pl", &status);
  if (U_FAILURE(status)) return 0;
  // Secondary strength tells accents apart but not letter case.
  ucol_setStrength(collator, ignoreCase ? UCOL_SECONDARY : UCOL_TERTIARY);
  const std::string ua = WideToUtf8(a);
  const std::string ub = WideToUtf8(b);
  const UCollationResult r = ucol_strcollUTF8(collator, ua.data(), static_cast<int32_t>(ua.size()), ub.data(),
                                              static_cast<int32_t>(ub.size()), &status);
  ucol_close(collator);
  if (U_FAILURE(status)) return 0;
  return r == UCOL_LESS ? 1 : r == UCOL_EQUAL ? 2 : 3;
}

std::string UserSortKeyIgnoreCase(const UnicodeString& text) {
  // One collator for the GUI thread's sorts, opened on first use and kept.
  static UCollator* collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open("pl", &status);
    if (U_FAILURE(status)) return static_cast<UCollator*>(nullptr);
    ucol_setStrength(c, UCOL_SECONDARY);
    return c;
  }();
  if (!collator) return {};
  const std::string utf8 = WideToUtf8(text);
  UCharIterator it;
  uiter_setUTF8(&it, utf8.data(), static_cast<int32_t>(utf8.size()));
  uint32_t state[2] = {0, 0};
  std::string key;
  uint8_t part[256];
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucol_nextSortKeyPart(collator, &it, state, part, static_cast<int32_t>(sizeof part), &status);
    if (U_FAILURE(status) || n < 0) return {};
    key.append(reinterpret_cast<const char*>(part), static_cast<size_t>(n));
    if (n < static_cast<int32_t>(sizeof part)) return key;
  }
}

}  // namespace platform
