// The exercise run's moves as the patient goes: the page shown, the answers
// given, the results page's state and the test's close. The window asks for
// them; the run keeps what belongs together (a right answer completes its
// step, the last one ends the run's time; a closed test outdates its marks).
#include "platform/Assert.h"
#include "platform/DateTime.h"
#include "plugins/exercise/CwRun.h"

void CCwRun::GoToStep(int32_t step) { currentStep = step; }

void CCwRun::ChooseCandidate(size_t s, int32_t index) {
  RIVO_ASSERT(s < steps.size());
  steps[s].chosen = index;
}

bool CCwRun::TryCandidate(size_t s, size_t k) {
  RIVO_ASSERT(s < steps.size() && k < steps[s].candidates.size());
  CCwStep& step = steps[s];
  const bool right = step.IsRight(k);
  step.candidates[k].tried = true;
  if (!right) return false;
  step.completed = true;
  bool all = true;
  for (const CCwStep& each : steps) all = all && each.completed;
  if (lastStepReached && all) endTime = platform::Now();
  return true;
}

void CCwRun::CloseTest() {
  endTime = platform::Now();
  testClosed = true;
  MarkResultsOutdated();
}
