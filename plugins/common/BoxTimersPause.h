// CBoxTimersPause: holds a drill's timers for the life of one of its
// message boxes. A box is modal but keeps the message loop running, so a
// drill's automatic advance, praise, hint or feedback timer would otherwise
// go on under it and the patient would find another step, or the run over,
// when the box closes ("Wróć" must keep the step on screen).
//
//   {
//     plugin::CBoxTimersPause pause({&advanceTimer, &HelpTimer}, graphicForm.get());
//     answer = box.ShowMessage(...);
//   }
//
// Made just before the box: every running timer of the list is stopped and
// the drill's toolkit form (when given) is painted at once, so the darkened
// copy the box lies on shows the drill as it is now (a praise picture hidden
// a moment before is not kept under the box). When it goes, each timer it
// stopped runs again for a full interval, unless someone started it
// meanwhile. A timer that must not come back (the run ended) is stopped by
// its owner after the box, as at any other end.
#pragma once

#include <initializer_list>
#include <vector>

class CGraphicForm;
class TTimer;

namespace plugin {

class CBoxTimersPause {
 public:
  CBoxTimersPause(std::initializer_list<TTimer*> timers, CGraphicForm* form = nullptr);
  ~CBoxTimersPause();
  CBoxTimersPause(const CBoxTimersPause&) = delete;
  CBoxTimersPause& operator=(const CBoxTimersPause&) = delete;

 private:
  std::vector<TTimer*> stopped_;
};

}  // namespace plugin
