// Stands in for the class library's StrToDate and DateToStr with the
// program's date settings: the short date "dd-MM-yyyy", separator "-".
// Supports: day, month and year as decimal numbers between separators, one
// or two digits for day and month, one to four for the year (a year of one
// or two digits is taken within fifty years of now, as the class library's
// century window does), blanks around the whole text. Leaves out: other
// formats and separators, time parts.
#pragma once

#include "platform/Api.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

// The date of a "dd-MM-yyyy" text, midnight of that day. A text that is no
// real calendar date in that form raises EConvertError.
RIVO_API TDateTime StrToDate(const UnicodeString& text);
// The day of the value as "dd-MM-yyyy"; the time of day is left out.
RIVO_API UnicodeString DateToStr(TDateTime value);
