// The age text of the "Wiek: " fields: whole years and the months beyond
// them, from the birth date to now in mean years (365.25 days) and mean
// months (30.4375 days): " 7,3" for seven years and three months, " 5" for
// five years, "8" for eight months, the empty text under one month. A date
// in the future counts as far as a past one.
#pragma once

#include "platform/DateTime.h"
#include "platform/Text.h"

namespace shell {

UnicodeString FormatAge(TDateTime birthDate, TDateTime now);
UnicodeString FormatAge(TDateTime birthDate);

}  // namespace shell
