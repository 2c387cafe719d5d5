// The hourglass while the main window works (a patient's data loading, a
// plug-in starting), the arrow again on every way out.
#pragma once

#include "platform/window/Desktop.h"

namespace shell {

struct BusyCursor {
  BusyCursor() { platform::SetCursorShape(platform::CursorShape::Wait); }
  ~BusyCursor() { platform::SetCursorShape(platform::CursorShape::Arrow); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace shell
