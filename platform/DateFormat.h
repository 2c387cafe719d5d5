// Stands in for the class library's FormatDateTime with a pattern taken
// from a format settings record (ShortDateFormat, LongTimeFormat...).
// Supports: "yyyy" and "yy", "MM" and "M" (month), "dd" and "d", "HH"/"hh"
// and "H"/"h" (hour of the 24-hour clock), "mm" and "m" right after an
// hour (minutes, else the month, as the class library reads them), "ss"
// and "s"; every other character stands as it is. Leaves out: names of
// months and days, AM/PM, quoted text.
#pragma once

#include "platform/Api.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

namespace platform {

RIVO_API UnicodeString FormatDateTime(const UnicodeString& pattern, TDateTime value);

}  // namespace platform
