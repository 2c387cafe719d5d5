// The one periodic call of a deliverable, driven by a system timer without
// a window: the auto-repeat of a held scroll-bar button. Starting a new call
// stops the running one.
#pragma once

#include "platform/window/Liveness.h"

using PeriodicFunction = void (*)(void* object, int argument);

// Stops the running call, then, when count is not 0, calls function(object,
// argument) every intervalMs: count times, or until stopped when count is -1.
// The call is also stopped, without calling, once watch is dead (the object
// was destroyed while the call was pending).
void StartPeriodicCall(unsigned intervalMs, int count, int argument, void* object, PeriodicFunction function,
                       platform::LifeWatch watch = {});
// Stops the running call; whether one ran.
bool StopPeriodicCall();
