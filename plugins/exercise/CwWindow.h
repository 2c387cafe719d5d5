// ICwWindow: what the run of the question-and-answer exercise asks of its
// window. The window (the screens, their drawing and timers) owns the run
// and carries out these operations on screen; the run decides when. One
// factory makes the module's window; the tests make a recording one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Text.h"
#include "shared/ui/MsgResults.h"

class CCwRun;
class CScreen;
class TComponent;

// The buttons of a message box (its results are TMsgResult's).
enum class TCwButtons { kOk, kNoYesCancel };

class ICwWindow {
 public:
  // Whoever frees the window (its owner or the plug-in object), the module
  // learns it here and never frees or uses it again.
  virtual ~ICwWindow() {
    if (onDestroyed) onDestroyed();
  }
  std::function<void()> onDestroyed;

  // The run the window owns.
  virtual CCwRun& Run() = 0;
  // The plug-in's Stop: frees the skin's praise pictures, closes the window
  // and shows the caller again.
  virtual void Stop() = 0;
  // Shows the window, builds its screens for the run the plug-in prepared,
  // begins the task (CCwRun::BeginTask) and hides the caller later.
  virtual void SwitchToExercise() = 0;
  // Shows the caller of the run again and closes the window later.
  virtual void SwitchToCaller() = 0;
  // Shows step `step` (from 1), or the results page for stepCount + 1.
  virtual void ShowStep(int32_t step) = 0;
  virtual void HideScanButton() = 0;
  // The test's results page, for an open or a closed test.
  virtual void ArrangeTestResults(bool closed) = 0;
  // The window unit's message box, without automatic closing; returns the
  // result of the button pressed.
  virtual int32_t Message(const UnicodeString& caption, const UnicodeString& text, TCwButtons buttons) = 0;
  // Each ends its timer's work at once when the timer runs.
  virtual void EndHint() = 0;
  virtual void EndPraise() = 0;
  // Switch scanning: stopped (when it runs), resumed in its mode, reset.
  virtual void StopScanning() = 0;
  virtual void ResumeScanning() = 0;
  virtual void ResetScanning() = 0;
  // Empties the step screen and frees its cached frame pictures.
  virtual void ClearStep() = 0;
};

// The draws of one module: a uniform integer in [0, n), n at least 1.
using TCwDraw = std::function<int32_t(int32_t)>;

// The module's window, named name ("Cwiczenia" or "Test") and with its
// left and top edge at the screen record's left and top (when a record is
// given; the window lays itself out from each run's own copy of it);
// versionCtl is the build (0 exercise, 1 test). With an owner the owner
// frees it among its components (the host's main window at its end);
// without one the caller does. Defined with the window's screens.
std::unique_ptr<ICwWindow> CreateCwWindow(TComponent* owner, const UnicodeString& name, const CScreen* screen,
                                          int32_t versionCtl, TCwDraw draw);
