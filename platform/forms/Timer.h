// Stands in for the class library's TTimer: an object that calls OnTimer
// every Interval milliseconds while it is enabled.
// Supports: Interval (1000 ms when made), Enabled and OnTimer; enabling, or
// a new interval while enabled, starts a full period from now; a handler may disable, change or
// free its own timer. It runs as a system timer of the window system's one
// queue, so it fires from whichever loop runs (modal loops included) and
// follows the controllable clock in headless tests.
// Leaves out: the owner component and the hidden window the class
// library's timer creates (a system timer needs none). Unlike the class
// library's, a timer is made disabled: every user sets its handler first,
// and making one (in a static object, say) touches no window system.
#pragma once

#include <cstdint>

#include "platform/Api.h"
#include "platform/Object.h"
#include "platform/forms/Form.h"

class RIVO_API TTimer : public TObject {
 public:
  TTimer() = default;
  ~TTimer() override;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  unsigned Interval() const { return interval_; }
  // 0 stops the timer until another interval is set.
  void SetInterval(unsigned milliseconds);

  // Sender is the timer.
  TNotifyEvent OnTimer;

 private:
  void Restart();
  void Kill();
  void Fire();

  bool enabled_ = false;
  unsigned interval_ = 1000;
  uintptr_t id_ = 0;
};
