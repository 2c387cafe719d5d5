// The named font styles of the drill windows, registered by each window when
// it builds its screen: the small drills' table, and one registration for
// every window's own table.
#pragma once

#include <span>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

class CFontsContainer;
class CScreen;

namespace plugin {

// One named style: its face, its height at the design size (scaled: by the
// screen's smaller scale factor, fraction dropped; else the same pixel
// height on every screen), colour and style.
struct TFontStyleRow {
  const wchar_t* name;
  const wchar_t* face;
  int height;
  bool scaled;
  TColor color;
  TFontStyles style;
};

// Registers the rows' styles in their order; a window built again for
// another screen puts that screen's heights in place of the first's (a
// second style of a name is never found).
void RegisterFontStyles(CFontsContainer& fonts, const CScreen& screen, std::span<const TFontStyleRow> rows);
// Registers the small drills' 17 styles.
void RegisterDrillFontStyles(CFontsContainer& fonts, const CScreen& screen);
// Registers the enlarged caption's eight styles, prefix1 to prefix8: Arial
// from 200 down to 20 design pixels, scaled. Returns their names, largest
// first, the order a box tries them in.
std::vector<UnicodeString> RegisterEnlargedCaptionStyles(CFontsContainer& fonts, const CScreen& screen,
                                                         const UnicodeString& prefix);

}  // namespace plugin
