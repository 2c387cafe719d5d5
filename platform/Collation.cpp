// The locale comparison of texts over ICU's collator.
#include "platform/Collation.h"

#include <unicode/ucol.h>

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

}  // namespace platform
