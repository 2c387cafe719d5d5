// The end of a caption run: the save question, the save (which says so when
// it fails, and lets the run go on), the run's state freed and the switch
// back to the host's main window.
#include "platform/Exception.h"
#include "plugins/caption/PoForm.h"
#include "plugins/common/DrillSound.h"
#include "shared/db/SystemUtilities.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/params/PodpisParams.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

constexpr wchar_t kSaveCaption[] = L"Zapisanie wyników.";
constexpr wchar_t kSaveQuestion[] = L"Czy chcesz zapisać wyniki ?";
constexpr wchar_t kSaveFailed[] = L"Nie udało się zapisać wyników.";

}  // namespace

int32_t TPoForm::ExitExercise() {
  if (PochwalaWizTimer.Enabled()) PochwalaWizTimerTimer();
  ActionSoundTimer.SetEnabled(false);
  SetWaveVolume(savedVolume);
  plugin::Sounds().Stop();
  if (parts_.scanButton) parts_.scanButton->SetVisible(false);
  StopScanning();
  StampEndTime();
  if (!params->noSaveQuestion) {
    const int32_t answer = AskBox(kSaveCaption, kSaveQuestion, kPoButtonsNoYesCancel);
    if (answer == kResultCancel || (answer == kResultYes && !SaveResults())) {
      // The run goes on; scanning steps again as it did.
      StartScanning();
      return 0;
    }
  }
  FinishRun();
  return 0;
}

bool TPoForm::SaveResults() {
  try {
    StoreResults();
    return true;
  } catch (...) {
    AskBox(kSaveCaption, kSaveFailed, kPoButtonsOk);
    return false;
  }
}

void TPoForm::FinishRun() {
  startTime.reset();
  if (params->caller) params->caller->Show();
  ClearWordScreen();
  wordStates.clear();
  SwitchWindows(this, params->caller);
  wordDrawer.reset();
}

void TPoForm::SwitchWindows(TForm* hide, TForm* show) {
  HideTimer.SetEnabled(false);
  if (show == this) {
    // A stored run that could not be taken up again ended at once: the
    // caller stays and nothing is to be hidden.
    if (!BeginRun()) return;
  } else if (show) {
    show->Show();
  }
  formToHide = hide;
  formShown = show;
  HideTimer.SetEnabled(true);
}

void TPoForm::HideTimerTimer() {
  HideTimer.SetEnabled(false);
  if (!formToHide || !formShown || !formToHide->Visible() || !formShown->Visible()) return;
  formToHide->Hide();
  formToHide = nullptr;
  formShown = nullptr;
}
