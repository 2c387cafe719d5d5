// The end of a caption run: the save question, the save (which says so when
// it fails, and lets the run go on), the run's state freed and the switch
// back to the host's main window.
#include "platform/Exception.h"
#include "plugins/caption/PoForm.h"
#include "plugins/common/DrillSound.h"
#include "plugins/common/RunTask.h"
#include "shared/db/SystemUtilities.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/params/PodpisParams.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

constexpr wchar_t kSaveCaption[] = L"Zapisanie wyników.";
constexpr wchar_t kSaveQuestion[] = L"Czy chcesz zapisać wyniki ?";

}  // namespace

int32_t TPoForm::ExitExercise() {
  // A run that has ended (or never began: a stored task that could not be
  // rebuilt) has nothing to ask about and must not store its empty state
  // over the task.
  if (!run_.startTime) return 0;
  if (praiseTimer_.Enabled()) PochwalaWizTimerTimer();
  // The feedback's sound ends here, and the rest of its sounds with it; its
  // wait, which may end in the automatic advance, is held for the question
  // and goes on when the run does.
  const bool feedbackWaits = actionSoundTimer_.Enabled();
  actionSoundTimer_.SetEnabled(false);
  soundQueuePos_ = static_cast<int32_t>(soundQueue_.size()) - 1;
  SetWaveVolume(savedVolume_);
  plugin::Sounds().Stop();
  if (parts_.scanButton) parts_.scanButton->SetVisible(false);
  StopScanning();
  run_.StampEndTime();
  if (!run_.params->noSaveQuestion) {
    const int32_t answer = AskBox(kSaveCaption, kSaveQuestion, kPoButtonsNoYesCancel);
    if (answer == kMsgResultCancel || (answer == kMsgResultYes && !SaveResults())) {
      // The run goes on; scanning steps again as it did.
      StartScanning();
      if (feedbackWaits) actionSoundTimer_.SetEnabled(true);
      return 0;
    }
  }
  FinishRun();
  return 0;
}

bool TPoForm::SaveResults() {
  try {
    run_.StoreResults();
    return true;
  } catch (...) {
    AskBox(kSaveCaption, plugin::SaveFailedText(), kPoButtonsOk);
    return false;
  }
}

void TPoForm::FinishRun() {
  if (run_.params->caller) run_.params->caller->Show();
  ClearWordScreen();
  run_.FreeRun();
  handOver_.Switch(this, run_.params->caller);
}
