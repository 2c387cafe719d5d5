// The named font styles of the program's screens, registered once by the
// start-up window before anything is drawn.
#pragma once

class CFontsContainer;
class CScreen;

namespace shell {

// Registers the program's 34 styles, the shared ones (SharedFontStyles.h)
// and then its own, each table in its fixed order; scaled heights are
// computed now from screen's smaller scale factor. Registered again, for
// another screen, each style takes that screen's height in place.
void RegisterFontStyles(CFontsContainer& fonts, const CScreen& screen);

}  // namespace shell
