// Stands in for CompareStringW with the user default locale and the
// string-sort flag, optionally ignoring case (NORM_IGNORECASE).
// Supports: the Polish collation of whole texts (the users' locale), with
// or without letter case counting.
// Leaves out: the other comparison flags, explicit locales and partial
// lengths.
#pragma once

#include "platform/Api.h"
#include "platform/Text.h"

namespace platform {

// 1 less, 2 equal, 3 greater, as CompareStringW; 0 when the comparison
// itself fails.
RIVO_API int CompareStringUser(const UnicodeString& a, const UnicodeString& b, bool ignoreCase);

}  // namespace platform
