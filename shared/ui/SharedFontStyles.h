// The named font styles the program's screens and the drill windows both
// register, alike in every row; what differs between them (a style of the
// same name drawn otherwise, the styles only one side has) stays in each
// side's own table, registered after these.
#pragma once

#include <span>

#include "shared/ui/FontsContainer.h"

// The 14 shared rows: the patient's and number labels, the default controls,
// the list rows and the message boxes' caption and text.
std::span<const TFontStyleRow> SharedFontStyles();
