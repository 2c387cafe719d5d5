// The exercise's step screen: showing a step or the results page (with the
// scanner's list for it), clearing a step, and the praise picture over the
// step's players.
#include "plugins/exercise/CwForm.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/SkanGraphicObject.h"

int32_t TCwForm::MediaKindOf(const CMultimediaExtended* item) {
  return item ? plugin::MediaKindOfType(item->idTypu.AsInteger()) : plugin::kMediaNone;
}

// --- Showing a step -------------------------------------------------------------

void TCwForm::ShowStep(int32_t step) {
  const bool scanningRan = !parts_.scanButton->Visible();
  const bool scanningOn = ScanningOn();
  if (scanningOn && scanner_) {
    // Ending scanning takes the highlight off through the item's leave
    // closure, which reads the current step: it must be the shown one, whose
    // item it is (the results page has no step data to read).
    run_.GoToStep(shownStep_);
    if (scanningRan) {
      scanner_->StopAutoStep();
      scanner_->Stop();
    }
    scanner_->Reset();
    if (scanningRan) parts_.scanButton->SetVisible(false);
  }
  shownStep_ = step;
  run_.GoToStep(step);
  step_.questionPopup = step_.answerPopup = false;
  ClearStepComponents();
  parts_.letterTray->SetVisible(false);
  parts_.testClosedBand->SetVisible(false);
  parts_.resultsButton->SetEnabled(false);
  const bool onStep = run_.currentStep <= run_.stepCount;
  if (parts_.helpButton) parts_.helpButton->SetEnabled(onStep && run_.currentStep >= 1 && !ShownStep().completed);
  const bool scanButtons = scanningOn && params_->mainParams && params::IsOn(params_->mainParams->scanVariantB);
  if (!onStep) {
    if (run_.resultsOutdated) FillResultsList();
    parts_.resultsGroup->SetVisible(true);
    parts_.endTestButton->SetVisible(versionCtl_ == 1 && !run_.testClosed);
    if (scanButtons && scanner_) {
      if (parts_.endTestButton->Visible()) scanner_->AddComponent(parts_.endTestButton, true, false, false);
      scanner_->AddComponent(parts_.exitButton, !parts_.endTestButton->Visible(), false, false);
    }
  } else {
    parts_.resultsGroup->SetVisible(false);
    parts_.endTestButton->SetVisible(false);
    LayoutStep();
    if (scanButtons && scanner_) scanner_->AddComponent(parts_.exitButton, false, false, false);
    if (run_.noMoreSteps) parts_.resultsButton->SetEnabled(true);
  }
  parts_.prevButton->SetEnabled(run_.currentStep >= 2);
  parts_.nextButton->SetEnabled(onStep);
  if (scanButtons && scanner_)
    for (CGraphicButton* b : {parts_.resultsButton, parts_.prevButton, parts_.nextButton})
      scanner_->AddComponent(b, false, false, false);
  if (!scanningOn || !scanner_) {
    InstallKeys();
    return;
  }
  // Every hook replaces the form's key preview: the window's handler is
  // put back in front after each.
  CMainParams& main = *params_->mainParams;
  scanner_->Mode = params::IsOn(main.scanningMode1) ? 1 : params::IsOn(main.scanningMode2) ? 2 : 0;
  if (parts_.scanButton->Visible()) {
    InstallKeys();
    return;
  }
  if (scanner_->Mode == 0)
    scanner_->UnhookForm(graphicForm_.get());
  else
    scanner_->HookForm(graphicForm_.get(), TRect{0, 0, 0, 0});
  InstallKeys();
  if (scanner_->Mode == 1) scanner_->StartAutoStep(main.scanningStep, true);
  if (scanner_->Mode != 0) scanner_->Start(2000);
  InstallKeys();
  scanner_->HighlightCurrent();
}

// A player that closes, also when it goes with its step, gives the master
// volume back: the candidates' and most questions' videos play muted.
void TCwForm::WatchVideo(CGraphicVideoPlayer* player) {
  player->OnStateChange = [this, player](int) {
    if (player->State() == 0) SetWaveVolume(run_.savedVolume);
  };
}

// --- Clearing a step ------------------------------------------------------------------------

void TCwForm::ClearStep() {
  // The run is over: no advance may come after it.
  advanceTimer_.SetEnabled(false);
  ClearStepComponents();
  FreeFrames();
}

void TCwForm::ClearStepComponents() {
  helpTag_ = nullptr;
  step_.Clear();
}

// --- The praise picture -----------------------------------------------------------------------

CGraphicVideoPlayer* TCwForm::QuestionPlayer() const {
  if (!step_.questionView || !OnStepPage()) return nullptr;
  if (MediaKindOf(ShownStep().questionMedia) != plugin::kMediaVideo) return nullptr;
  return static_cast<CGraphicVideoPlayer*>(step_.questionView);
}

// The feedback picture lies over the step's players: their videos must not
// be drawn over it while it shows.
void TCwForm::ShowStepVideos(bool visible) {
  if (CGraphicVideoPlayer* player = QuestionPlayer()) player->SetVideoVisible(visible);
  if (step_.answerVideo) static_cast<CGraphicVideoPlayer*>(step_.answerVideo)->SetVideoVisible(visible);
}

void TCwForm::ShowFeedbackPicture(bool good, unsigned duration) {
  if (!parts_.praiseImage) return;
  ShowStepVideos(false);
  praiseTimer_.SetInterval(duration);
  parts_.praiseImage->SetBitmap(good ? skin_->praiseGood.get() : skin_->praiseBad.get());
  parts_.praiseImage->BringToFront();
  parts_.praiseImage->SetVisible(true);
  praiseTimer_.SetEnabled(true);
}
