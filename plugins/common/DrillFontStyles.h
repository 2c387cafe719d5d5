// The named font styles of the drill windows, registered by each window when
// it builds its screen: the small drills' table and the enlarged caption's
// (a window's own table goes through RegisterFontStyles, FontsContainer.h).
#pragma once

#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

class CFontsContainer;
class CScreen;

namespace plugin {

// Registers the small drills' 17 styles: the shared ones, then their own.
void RegisterDrillFontStyles(CFontsContainer& fonts, const CScreen& screen);
// Registers the enlarged caption's eight styles, prefix1 to prefix8: Arial
// from 200 down to 20 design pixels, scaled. Returns their names, largest
// first, the order a box tries them in.
std::vector<UnicodeString> RegisterEnlargedCaptionStyles(CFontsContainer& fonts, const CScreen& screen,
                                                         const UnicodeString& prefix);

}  // namespace plugin
