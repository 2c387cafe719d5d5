// Runs the main loop in tests that drive real windows.
#pragma once

#include <functional>

namespace rivo::test {

// Runs a modal loop (waiting in the window system) until the condition holds
// or `ms` milliseconds passed; returns the condition.
bool PumpUntil(const std::function<bool()>& done, unsigned ms);

}  // namespace rivo::test
