// The named font styles of the small drills' windows, registered by each
// window when it builds its screen.
#pragma once

class CFontsContainer;
class CScreen;

namespace plugin {

// Registers the drills' 17 styles; scaled heights from screen's smaller
// scale factor, fraction dropped. A window built again for another screen
// takes that screen's heights in place.
void RegisterDrillFontStyles(CFontsContainer& fonts, const CScreen& screen);

}  // namespace plugin
