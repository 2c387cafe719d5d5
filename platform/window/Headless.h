// Stands in for a user and a clock in tests: the controls of the headless
// back end, which keeps windows in memory, takes input injected here and
// moves its clock only when told.
// Supports: pointer, buttons, wheel, keys and typed text, focus changes,
// the monitor layout, and running the loop for a stretch of simulated time
// with every timer firing at its due time. Leaves out: nothing a test of the
// window system needs; all calls raise Exception unless the headless back
// end is the current one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Api.h"
#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "platform/window/RawInput.h"

namespace platform::headless {

// Queues one raw input record, as a back end would report it.
RIVO_API void Inject(const RawInput& input);
RIVO_API void MouseMove(WindowId window, int x, int y);
RIVO_API void MouseDown(WindowId window, int x, int y, MouseButton button = MouseButton::Left, int clicks = 1);
RIVO_API void MouseUp(WindowId window, int x, int y, MouseButton button = MouseButton::Left);
RIVO_API void Click(WindowId window, int x, int y);
RIVO_API void Wheel(WindowId window, int x, int y, int notches);
RIVO_API void KeyDown(WindowId window, int virtualKey);
RIVO_API void KeyUp(WindowId window, int virtualKey);
// KeyDown then KeyUp.
RIVO_API void PressKey(WindowId window, int virtualKey);
RIVO_API void Type(WindowId window, const UnicodeString& text);
// Moves the keyboard to the window (the old active window loses it).
RIVO_API void Focus(WindowId window);

// Moves the clock without handling anything.
RIVO_API void AdvanceClock(uint64_t ms);
// Runs the loop for ms of simulated time: the clock goes from timer to timer,
// and everything ready at each step is handled (ProcessMessages).
RIVO_API void RunFor(uint64_t ms);

// The monitors the headless screen reports (default one 1280 × 1024).
RIVO_API void SetMonitors(const std::vector<TRect>& monitors);

}  // namespace platform::headless
