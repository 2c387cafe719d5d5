// Stands in for CompareStringW with the user default locale and the
// string-sort flag, optionally ignoring case (NORM_IGNORECASE).
// Supports: the Polish collation of whole texts (the users' locale), with
// or without letter case counting.
// Leaves out: the other comparison flags, explicit locales and partial
// lengths.
#pragma once

#include <string>

#include "platform/Api.h"
#include "platform/Text.h"

namespace platform {

// 1 less, 2 equal, 3 greater, as CompareStringW; 0 when the comparison
// itself fails.
RIVO_API int CompareStringUser(const UnicodeString& a, const UnicodeString& b, bool ignoreCase);

// The key of a text in the same order with case ignored: two keys compare
// (as bytes) as CompareStringUser(a, b, true) does. A list sorted by many
// comparisons makes each row's key once. Empty when the collator fails.
RIVO_API std::string UserSortKeyIgnoreCase(const UnicodeString& text);

}  // namespace platform
