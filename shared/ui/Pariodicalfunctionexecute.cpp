/*
 * Keeps one pending call in a file-wide record: starting fills it and sets a system timer, each
 * tick checks it before calling the function, and stopping zeroes the timer id, which marks the
 * record idle.
 */
#include "shared/ui/Pariodicalfunctionexecute.h"

#include <cstdint>

#include "platform/window/WindowSystem.h"

namespace {

struct PeriodicCallState {
  uintptr_t timerId = 0;
  int remainingCount = 0;
  PeriodicFunction function = nullptr;
  void* object = nullptr;
  int argument = 0;
  platform::LifeWatch watch;
};

PeriodicCallState g_periodic;

void PeriodicTimerProc(uintptr_t timerId) {
  // A tick left over from a stopped or replaced timer no longer matches and is dropped.
  if (timerId != g_periodic.timerId) return;
  if (!g_periodic.watch.Alive()) {
    StopPeriodicCall();
    return;
  }
  // With count 3 the third tick reaches 0 and stops the timer before calling, so a call started by
  // the function survives; -1 never counts down.
  if (g_periodic.remainingCount > 0 && --g_periodic.remainingCount == 0) StopPeriodicCall();
  // Copies: the function may start a new periodic call.
  const PeriodicFunction function = g_periodic.function;
  void* const object = g_periodic.object;
  const int argument = g_periodic.argument;
  if (function) function(object, argument);
}

}  // namespace

void StartPeriodicCall(unsigned intervalMs, int count, int argument, void* object, PeriodicFunction function,
                       platform::LifeWatch watch) {
  StopPeriodicCall();
  g_periodic.function = function;
  g_periodic.object = object;
  g_periodic.argument = argument;
  g_periodic.remainingCount = count;
  g_periodic.watch = std::move(watch);
  if (count != 0) g_periodic.timerId = platform::SetSystemTimer(intervalMs, PeriodicTimerProc);
}

bool StopPeriodicCall() {
  if (g_periodic.timerId == 0) return false;
  platform::KillSystemTimer(g_periodic.timerId);
  g_periodic.timerId = 0;
  g_periodic.remainingCount = 0;
  return true;
}
