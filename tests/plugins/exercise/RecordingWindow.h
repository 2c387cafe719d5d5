// A window of the question-and-answer exercise for the tests: it owns its
// run, records each operation the run asks of it ("ShowStep 1", "Message
// Info|…"), answers the message boxes from a script (OK and No when it
// runs out) and, on SwitchToExercise, begins the task as the real window
// does after building its screens.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "plugins/exercise/CwRun.h"
#include "plugins/exercise/CwWindow.h"

namespace rivo::test {

class RecordingWindow : public ICwWindow {
 public:
  RecordingWindow(int32_t versionCtl, TCwDraw draw) : run_(versionCtl, *this, std::move(draw)) {}

  CCwRun& Run() override { return run_; }
  void Stop() override { Record("Stop"); }
  void SwitchToExercise() override {
    Record("SwitchToExercise");
    run_.BeginTask();
  }
  void SwitchToCaller() override { Record("SwitchToCaller"); }
  void ShowStep(int32_t step) override { Record("ShowStep " + std::to_string(step)); }
  void HideScanButton() override { Record("HideScanButton"); }
  void ArrangeTestResults(bool closed) override { Record(closed ? "ArrangeTestResults closed" : "ArrangeTestResults open"); }
  int32_t Message(const UnicodeString& caption, const UnicodeString& text, TCwButtons buttons) override;
  void EndHint() override { Record("EndHint"); }
  void EndPraise() override { Record("EndPraise"); }
  void StopScanning() override { Record("StopScanning"); }
  void ResumeScanning() override { Record("ResumeScanning"); }
  void ResetScanning() override { Record("ResetScanning"); }
  void ClearStep() override { Record("ClearStep"); }

  // The operations recorded since the last call, and forgotten.
  std::vector<std::string> TakeCalls();
  // The answers the next message boxes give, in order.
  std::deque<int32_t> answers;

 protected:
  virtual void Record(const std::string& call) { calls_.push_back(call); }

 private:
  CCwRun run_;
  std::vector<std::string> calls_;
};

}  // namespace rivo::test
