// The exercise window: construction, the hand-over with the host's main
// window, the preparation of each run (the screens at the first, then the
// praise picture, the scanner and the message box), the help hint, the
// praise picture's end and the message boxes.
#include "plugins/exercise/CwForm.h"

#include "plugins/common/BoxTimersPause.h"
#include "plugins/common/DrillMessages.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/db/SystemUtilities.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

platform::WindowOptions CwWindowOptions() {
  platform::WindowOptions options;
  options.title = L"Rivo. Wersja Lumira.";
  return options;
}

// Switch scanning in manual stepping, the scanner's mode 2.
constexpr int kManualStepping = 2;

}  // namespace

TCwForm::TCwForm(TComponent* owner, int32_t build, TCwDraw draw)
    : TForm(owner, CwWindowOptions()),
      versionCtl(build),
      messages(new ShowMessages()),
      draw_(draw),
      run_(build, *this, std::move(draw)) {
  HideTimer.SetInterval(kHandOverMs);
  HideTimer.OnTimer = [this](TObject*) { HideTimerTimer(); };
  PochwalaWizTimer.OnTimer = [this](TObject*) { PochwalaWizTimerTimer(); };
  HelpTimer.SetInterval(kHelpMs);
  HelpTimer.OnTimer = [this](TObject*) { HelpTimerTimer(); };
  advanceTimer.SetInterval(kAdvanceMs);
  advanceTimer.OnTimer = [this](TObject*) { AdvanceTimerTimer(); };
}

TCwForm::~TCwForm() {
  HideTimer.SetEnabled(false);
  PochwalaWizTimer.SetEnabled(false);
  HelpTimer.SetEnabled(false);
  advanceTimer.SetEnabled(false);
  // The box is shown on the toolkit form, the scanner hooks it: both go
  // before it.
  messages.reset();
  FreeScreens();
}

const CScreen& TCwForm::Screen() const { return params->screen; }

bool TCwForm::ScanningOn() const { return params && params->mainParams && params->IsScanningOn(); }

void TCwForm::FreeScreens() {
  if (scanner && graphicForm) scanner->UnhookForm(graphicForm.get());
  scanner.reset();
  graphicForm.reset();
  mainGroup = contentGroup = testClosedBand = resultsGroup = nullptr;
  exitButton = nextButton = prevButton = scanButton = resultsButton = helpButton = endTestButton = nullptr;
  testClosedLabel = nullptr;
  letterTray = letterPreview = exerciseLegend = testLegendOpen = testLegendClosed = resultsListFrame = nullptr;
  praiseImage = nullptr;
  resultsList = nullptr;
  skin.reset();
  screensBuilt = false;
}

void TCwForm::BuildScreensOnce() {
  if (screensBuilt) return;
  try {
    skin = std::make_unique<CCwiczeniaBitmaps>(versionCtl);
    skin->Load(Screen());
    BuildScreen();
    ApplySkin();
    LayoutScreen();
    screensBuilt = true;
  } catch (...) {
    FreeScreens();
    throw;
  }
}

// --- The hand-over ----------------------------------------------------------

// The run's own settings object names the caller: the window takes it as
// its own only in PrepareRun, which the switch calls (before the first run
// it has none).
void TCwForm::SwitchToExercise() { SwitchWindows(run_.params ? run_.params->caller : nullptr, this); }

void TCwForm::SwitchToCaller() { SwitchWindows(this, params ? params->caller : nullptr); }

void TCwForm::SwitchWindows(TForm* hide, TForm* show) {
  HideTimer.SetEnabled(false);
  // A failed preparation leaves the caller shown: nothing is to be hidden.
  if (show == this) {
    PrepareRun();
    // A run that ended in its beginning has handed the screen back itself.
    if (run_.runEnded) return;
  } else if (show) {
    show->Show();
  }
  formToHide = hide;
  formShown = show;
  HideTimer.SetEnabled(true);
}

void TCwForm::HideTimerTimer() {
  HideTimer.SetEnabled(false);
  if (!formToHide || !formShown || !formToHide->Visible() || !formShown->Visible()) return;
  formToHide->Hide();
  formToHide = nullptr;
  formShown = nullptr;
}

void TCwForm::PrepareRun() {
  params = run_.params;
  int32_t volume = 0;
  run_.savedVolume = GetWaveVolume(volume) ? volume : 0;
  BuildScreensOnce();
  const bool praiseOn = params->mainParams && params::IsOn(params->mainParams->praisePicture);
  skin->LoadPraiseBitmaps(praiseOn, Screen());
  if (versionCtl == 0 && !praiseImage && praiseOn && skin->praiseGood) {
    praiseImage = new CGraphicImage(contentGroup);
    SetDumpName(praiseImage, L"praise");
    praiseImage->SetVisible(false);
    praiseImage->SetTransparent(true);
    const TSize size = PictureSize(skin->praiseGood.get());
    praiseImage->SetBounds(mainGroup->Width() / 2 - size.cx / 2, mainGroup->Height() / 2 - size.cy / 2, size.cx,
                           size.cy);
  }
  if (ScanningOn() && !scanner)
    scanner = std::make_unique<CSkanGraphicObject>(TRect{0, 0, 0, 0}, scanButton, kManualStepping);
  if (messages->GetInitLevel() < 3 && params->skin) {
    plugin::InitDrillMessages(*messages, this, graphicForm.get(), &params->screen, *params->skin);
  } else if (messages->GetInitLevel() < 2) {
    // Without the host's skin the enlarged views still work on a plain box.
    messages->InitPanel(this, graphicForm.get(), &params->screen, static_cast<TColor>(plugin::kDrillPageColor), false);
  }
  run_.BeginTask();
  // A stored task whose material is gone ends in its beginning and has the
  // caller shown again: this window must not cover it.
  if (!run_.runEnded) Show();
}

void TCwForm::Stop() {
  // A run stopped from outside gives the volume back as its own end does.
  if (params) SetWaveVolume(run_.savedVolume);
  if (skin) skin->FreePraiseBitmaps();
  if (praiseImage) praiseImage->SetBitmap(nullptr);
  Hide();
  if (params && params->caller) params->caller->Show();
}

// --- Timers -------------------------------------------------------------------

bool TCwForm::IsPraiseShown() const { return versionCtl == 0 && praiseImage && praiseImage->Visible(); }

void TCwForm::PochwalaWizTimerTimer() {
  PochwalaWizTimer.SetEnabled(false);
  if (versionCtl != 0 || !praiseImage) return;
  ShowStepVideos(true);
  praiseImage->SetVisible(false);
  if (praiseImage->Parent()) praiseImage->Parent()->Invalidate();
}

void TCwForm::ShowHint() {
  if (HelpTimer.Enabled() || run_.currentStep < 1 || run_.currentStep > run_.stepCount) return;
  const size_t s = static_cast<size_t>(run_.currentStep - 1);
  for (size_t i = 0; i < answerViews.size() && i < run_.stepAnswerWordIds[s].size(); ++i) {
    if (run_.stepAnswerWordIds[s][i] != run_.stepWordIds[s]) continue;
    helpTag = answerViews[i];
    MarkHint(helpTag);
    HelpTimer.SetEnabled(true);
    return;
  }
}

void TCwForm::HelpTimerTimer() {
  HelpTimer.SetEnabled(false);
  // The hinted candidate gets the look of its state back: normal, or the
  // right mark when the patient pressed it meanwhile.
  if (helpTag && IndexOfView(helpTag) >= 0) RestoreMark(IndexOfView(helpTag));
  helpTag = nullptr;
}

// --- Message boxes --------------------------------------------------------------

int32_t TCwForm::Message(const UnicodeString& caption, const UnicodeString& text, TCwButtons buttons) {
  // A box lies on its window's darkened picture: one raised before the run
  // is on screen (a continued task whose material is gone) brings the window
  // up first, or it would lie on a picture never painted.
  if (!Visible()) Show();
  // Nothing of the step moves under the box: "Wróć" in the save question
  // finds the step as it left it.
  plugin::CBoxTimersPause pause = PauseForBox();
  if (Ask) return Ask(caption, text, buttons);
  return messages->ShowMessage(caption, text, buttons == TCwButtons::kOk ? kMsgButtonsOk : kMsgButtonsNoYesCancel, 0);
}

// --- Scanning -------------------------------------------------------------------

// A run begins with the button hidden: with switch scanning on, the first
// step then starts scanning at once; the button comes back when the pointer
// takes over.
void TCwForm::HideScanButton() {
  if (scanButton) scanButton->SetVisible(false);
}

void TCwForm::StopScanning() {
  if (scanner) scanner->Stop();
}

void TCwForm::ResumeScanning() {
  if (!scanner) return;
  scanner->Start(2000);
  InstallKeys();
}

void TCwForm::ResetScanning() {
  if (scanner) scanner->Reset();
}

plugin::CBoxTimersPause TCwForm::PauseForBox() {
  return plugin::CBoxTimersPause({&advanceTimer, &HelpTimer, &PochwalaWizTimer}, graphicForm.get());
}

std::unique_ptr<ICwWindow> CreateCwWindow(TComponent* owner, const UnicodeString& name, const CScreen* screen,
                                          int32_t versionCtl, TCwDraw draw) {
  auto window = std::make_unique<TCwForm>(owner, versionCtl, std::move(draw));
  window->name = name;
  if (screen) window->SetBounds(screen->screenLeft, screen->screenTop, window->Width(), window->Height());
  return window;
}
