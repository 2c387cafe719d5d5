// The timer object over the window system's system timers.
#include "platform/forms/Timer.h"

#include "platform/window/WindowSystem.h"

TTimer::~TTimer() { Kill(); }

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Restart();
}

void TTimer::SetInterval(unsigned milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Restart();
}

void TTimer::Restart() {
  Kill();
  if (!enabled_ || interval_ == 0) return;
  // The destructor kills the system timer and a killed one never fires again,
  // so the timer is alive whenever this runs.
  id_ = platform::SetSystemTimer(interval_, [this](uintptr_t) { Fire(); });
}

void TTimer::Kill() {
  if (id_ == 0) return;
  platform::KillSystemTimer(id_);
  id_ = 0;
}

void TTimer::Fire() {
  // A copy: the handler may replace it or free the timer.
  if (TNotifyEvent handler = OnTimer) handler(this);
}
