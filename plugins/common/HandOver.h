// CHandOver: a drill window's switch of the screen with the host's window
// that launched it. The window shown comes up at once; the one it replaces
// goes half a second later, and only when both are still up then, so the
// screen never stands empty between them and a window closed meanwhile is
// not hidden twice. The drill brings its own window up itself (its launch:
// the frame, the scanning, the first step); a launch that ends in its
// beginning refuses, and the switch ends there with nothing to hide. Once
// the drill's window is up, the presses still waiting are dropped: they
// were given to the host.
//
// What the switch holds while it waits (the window to hide and the one
// shown) stays set when the hide found one of them gone, so a drill that
// asks "is my window on its way out" still knows it.
#pragma once

#include <functional>

#include "platform/forms/Timer.h"

class TForm;

namespace plugin {

class CHandOver {
 public:
  static constexpr unsigned kHandOverMs = 500;
  // Brings the drill's own window up; false when the launch ended there.
  using TShowWindow = std::function<bool()>;

  CHandOver(TForm& window, TShowWindow showWindow);
  CHandOver(const CHandOver&) = delete;
  CHandOver& operator=(const CHandOver&) = delete;

  // Shows show (the drill's window through showWindow) and hides hide half
  // a second later, when both are still visible; a refused launch leaves
  // the switch as it was, stopped.
  void Switch(TForm* hide, TForm* show);
  // Forgets a pending hide: the caller keeps the screen.
  void Cancel() { timer_.SetEnabled(false); }

  // Called after the hide, with the window hidden (the drill's own: the
  // screen went back to the host).
  std::function<void(TForm* hidden)> OnHidden;

  // --- The pending hide, read by the tests and the drill.
  TForm* FormToHide() const { return formToHide_; }
  TForm* FormShown() const { return formShown_; }
  // The hide's timer, which a box of the drill holds while it is up.
  TTimer& HideTimer() { return timer_; }

 private:
  void HideTimerTimer();

  TTimer timer_;
  TForm* formToHide_ = nullptr;
  TForm* formShown_ = nullptr;
  TForm& window_;
  TShowWindow showWindow_;
};

}  // namespace plugin
