// Stands in for the raw input the Windows kernel queued for a window before
// it became messages: one record per pointer, button, wheel, key, text or
// window event, as a back end reports it. The window system turns these into
// the window messages (keyboard state, capture, double clicks and the
// characters of control keys are decided there, once for every back end).
// Supports: what SDL reports and what tests inject. Leaves out: touch, pens
// and IME composition.
#pragma once

#include "platform/Text.h"
#include "platform/window/Messages.h"

namespace platform {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct RawInput {
  enum class Kind {
    MouseMove,    // x, y in the window's client coordinates
    ButtonDown,   // button, clicks (2 for the second press of a double click), x, y
    ButtonUp,     // button, x, y
    Wheel,        // notches (positive away from the user), x, y
    KeyDown,      // virtualKey, repeat
    KeyUp,        // virtualKey
    Text,         // text: characters typed (Polish letters come this way)
    MouseLeave,   // the pointer left the window
    FocusGained,  // the window became the active one and has the keyboard
    FocusLost,
    Exposed,      // the window's pixels were lost and must be shown again
    Resized,      // width, height: the new client size
    CloseRequest  // the user asked to close the window
  };
  Kind kind = Kind::MouseMove;
  WindowId window = 0;
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::Left;
  int clicks = 1;
  int notches = 0;
  int virtualKey = 0;
  bool repeat = false;
  UnicodeString text;
  int width = 0;
  int height = 0;
};

}  // namespace platform
