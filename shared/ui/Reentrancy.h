// The toolkit's re-entrancy rule as two helpers, for the toolkit's own code
// and for every screen built on it.
//
// Any call that can run a closure (an event, a handler that fires one, a
// focus or hover change) may delete the component it was made for, any other
// component, or the whole form. So:
//  - a closure is fired through FireClosure, on a copy, so it may replace or
//    clear itself (or free its owner) while it runs;
//  - a call that may run a closure is made through GuardedCall, which says
//    whether the component and its form are still alive afterwards. The
//    caller stops when they are not, and otherwise re-reads the form's
//    references (focused, hovered, captured, popup), which a component's
//    removal clears. The result cannot be ignored, so a forgotten check is a
//    compile error in the strict build.
// Code that deletes components directly keeps working: the rule only asks
// that nothing runs on after a call without asking first.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/window/Liveness.h"

class CGraphicComponent;

// The liveness of a component and of the form it is in at the moment it is
// made (a component outside any form: the component alone).
class TLifeGuard {
 public:
  explicit TLifeGuard(const CGraphicComponent* component);
  bool Alive() const { return component_.Alive() && form_.Alive(); }

 private:
  platform::LifeWatch component_;
  platform::LifeWatch form_;
};

// Runs step and returns whether component and its form outlived it.
template <class Step>
[[nodiscard]] bool GuardedCall(const CGraphicComponent* component, Step&& step) {
  const TLifeGuard guard(component);
  std::forward<Step>(step)();
  return guard.Alive();
}

// The same for an object that is no component (the scanner, a screen's
// helper): step runs, and the watch taken on the object before it says
// whether the object outlived it.
template <class Step>
[[nodiscard]] bool GuardedCall(const platform::LifeWatch& watch, Step&& step) {
  std::forward<Step>(step)();
  return watch.Alive();
}

// Calls a copy of closure with args when it is set and returns its result
// (a value-initialised result when it is not set).
template <class Closure, class... Args>
auto FireClosure(const Closure& closure, Args&&... args) {
  using Result = decltype(closure(std::forward<Args>(args)...));
  if (!closure) {
    if constexpr (std::is_void_v<Result>) {
      return;
    } else {
      return Result{};
    }
  }
  const Closure copy = closure;
  return copy(std::forward<Args>(args)...);
}
