// Holds a drill window's timers while one of its boxes is up. A box runs
// its own loop, which fires every timer: without the hold a turn would be
// resolved, a show stepped on or a smiley ended behind the box the patient
// or the therapist is reading. The timers that run are stopped when the
// hold begins and started again, each for a full period, when it ends. One
// that something under the box started again is left as it is, and none is
// started when the drill ended under the box.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/forms/Timer.h"

namespace plugin {

class THeldTimers {
 public:
  // stillOn, when given, is asked as the box closes: false keeps every
  // held timer stopped (the drill has ended under the box).
  explicit THeldTimers(std::initializer_list<TTimer*> timers, std::function<bool()> stillOn = {})
      : stillOn_(std::move(stillOn)) {
    for (TTimer* timer : timers) {
      if (!timer || !timer->Enabled()) continue;
      timer->SetEnabled(false);
      held_.push_back(timer);
    }
  }
  ~THeldTimers() {
    if (stillOn_ && !stillOn_()) return;
    for (TTimer* timer : held_)
      if (!timer->Enabled()) timer->SetEnabled(true);
  }
  THeldTimers(const THeldTimers&) = delete;
  THeldTimers& operator=(const THeldTimers&) = delete;

 private:
  std::vector<TTimer*> held_;
  std::function<bool()> stillOn_;
};

}  // namespace plugin
