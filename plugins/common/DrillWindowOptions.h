// The window every drill opens, under the program's title "Rivo. Wersja
// Lumira.": the memory game, the odd-one-out, the show, the exercise and the
// caption exercise alike.
#pragma once

#include "platform/window/Window.h"

namespace plugin {

inline platform::WindowOptions DrillWindowOptions() {
  platform::WindowOptions options;
  options.title = L"Rivo. Wersja Lumira.";
  return options;
}

}  // namespace plugin
