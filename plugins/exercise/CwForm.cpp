// The exercise window: construction, the hand-over with the host's main
// window, the preparation of each run (the screens at the first, then the
// praise picture, the scanner and the message box), the help hint, the
// praise picture's end and the message boxes.
#include "plugins/exercise/CwForm.h"

#include <initializer_list>

#include "plugins/common/BoxTimersPause.h"
#include "plugins/common/DrillMessages.h"
#include "plugins/common/DrillWindowOptions.h"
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

// Switch scanning in manual stepping, the scanner's mode 2.
constexpr int kManualStepping = 2;

// While its mark shows, the hinted candidate is "answer <word> hint" in the
// component dump, as the mark itself is not: a scenario sees the hint end.
// The candidate's name is on its tile or on its view, by its kind.
void NameHinted(std::initializer_list<const CGraphicComponent*> parts, bool hinted) {
  static const UnicodeString kPrefix = L"answer ", kSuffix = L" hint";
  for (const CGraphicComponent* part : parts) {
    UnicodeString name = DumpName(part);
    if (name.rfind(kPrefix, 0) != 0) continue;
    if (name.size() > kSuffix.size() && name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
      name.resize(name.size() - kSuffix.size());
    SetDumpName(part, hinted ? name + kSuffix : name);
  }
}

}  // namespace

TCwForm::TCwForm(TComponent* owner, int32_t build, TCwDraw draw)
    : TForm(owner, plugin::DrillWindowOptions()),
      versionCtl_(build),
      messages_(new ShowMessages()),
      // A failed preparation, or a run that ended in its beginning (it has
      // handed the screen back itself), leaves the caller shown.
      handOver_(*this,
                [this] {
                  PrepareRun();
                  return !run_.runEnded;
                }),
      draw_(draw),
      run_(build, *this, std::move(draw)) {
  praiseTimer_.OnTimer = [this](TObject*) { PochwalaWizTimerTimer(); };
  helpTimer_.SetInterval(kHelpMs);
  helpTimer_.OnTimer = [this](TObject*) { HelpTimerTimer(); };
  advanceTimer_.SetInterval(kAdvanceMs);
  advanceTimer_.OnTimer = [this](TObject*) { AdvanceTimerTimer(); };
}

TCwForm::~TCwForm() {
  handOver_.Cancel();
  praiseTimer_.SetEnabled(false);
  helpTimer_.SetEnabled(false);
  advanceTimer_.SetEnabled(false);
  // The box is shown on the toolkit form, the scanner hooks it: both go
  // before it.
  messages_.reset();
  FreeScreens();
}

const CScreen& TCwForm::Screen() const { return params_->screen; }

bool TCwForm::ScanningOn() const { return params_ && params_->mainParams && params_->IsScanningOn(); }

void TCwForm::FreeScreens() {
  if (scanner_ && graphicForm_) scanner_->UnhookForm(graphicForm_.get());
  scanner_.reset();
  graphicForm_.reset();
  parts_.mainGroup = parts_.contentGroup = parts_.testClosedBand = parts_.resultsGroup = nullptr;
  parts_.exitButton = parts_.nextButton = parts_.prevButton = parts_.scanButton = parts_.resultsButton =
      parts_.helpButton = parts_.endTestButton = nullptr;
  parts_.testClosedLabel = nullptr;
  parts_.letterTray = parts_.letterPreview = parts_.exerciseLegend = parts_.testLegendOpen = parts_.testLegendClosed =
      parts_.resultsListFrame = nullptr;
  parts_.praiseImage = nullptr;
  parts_.resultsList = nullptr;
  skin_.reset();
  screensBuilt_ = false;
}

void TCwForm::BuildScreensOnce() {
  if (screensBuilt_) return;
  try {
    skin_ = std::make_unique<CCwiczeniaBitmaps>(versionCtl_);
    skin_->Load(Screen());
    BuildScreen();
    ApplySkin();
    LayoutScreen();
    screensBuilt_ = true;
  } catch (...) {
    FreeScreens();
    throw;
  }
}

// --- The hand-over ----------------------------------------------------------

// The run's own settings object names the caller: the window takes it as
// its own only in PrepareRun, which the switch calls (before the first run
// it has none).
void TCwForm::SwitchToExercise() { handOver_.Switch(run_.params ? run_.params->caller : nullptr, this); }

void TCwForm::SwitchToCaller() { handOver_.Switch(this, params_ ? params_->caller : nullptr); }

void TCwForm::PrepareRun() {
  params_ = run_.params;
  int32_t volume = 0;
  run_.KeepVolume(GetWaveVolume(volume) ? volume : 0);
  BuildScreensOnce();
  const bool praiseOn = params_->mainParams && params::IsOn(params_->mainParams->praisePicture);
  skin_->LoadPraiseBitmaps(praiseOn, Screen());
  if (versionCtl_ == 0 && !parts_.praiseImage && praiseOn && skin_->praiseGood) {
    parts_.praiseImage = new CGraphicImage(parts_.contentGroup);
    SetDumpName(parts_.praiseImage, L"praise");
    parts_.praiseImage->SetVisible(false);
    parts_.praiseImage->SetTransparent(true);
    const TSize size = PictureSize(skin_->praiseGood.get());
    parts_.praiseImage->SetBounds(parts_.mainGroup->Width() / 2 - size.cx / 2,
                                  parts_.mainGroup->Height() / 2 - size.cy / 2, size.cx, size.cy);
  }
  if (ScanningOn() && !scanner_)
    scanner_ = std::make_unique<CSkanGraphicObject>(TRect{0, 0, 0, 0}, parts_.scanButton, kManualStepping);
  if (messages_->GetInitLevel() < 3 && params_->skin) {
    plugin::InitDrillMessages(*messages_, this, graphicForm_.get(), &params_->screen, *params_->skin);
  } else if (messages_->GetInitLevel() < 2) {
    // Without the host's skin the enlarged views still work on a plain box.
    messages_->InitPanel(this, graphicForm_.get(), &params_->screen, static_cast<TColor>(plugin::kDrillPageColor),
                         false);
  }
  run_.BeginTask();
  // A stored task whose material is gone ends in its beginning and has the
  // caller shown again: this window must not cover it.
  if (!run_.runEnded) Show();
}

void TCwForm::Stop() {
  // A run stopped from outside gives the volume back as its own end does.
  if (params_) SetWaveVolume(run_.savedVolume);
  if (skin_) skin_->FreePraiseBitmaps();
  if (parts_.praiseImage) parts_.praiseImage->SetBitmap(nullptr);
  Hide();
  if (params_ && params_->caller) params_->caller->Show();
}

// --- Timers -------------------------------------------------------------------

bool TCwForm::IsPraiseShown() const { return versionCtl_ == 0 && parts_.praiseImage && parts_.praiseImage->Visible(); }

void TCwForm::PochwalaWizTimerTimer() {
  praiseTimer_.SetEnabled(false);
  if (versionCtl_ != 0 || !parts_.praiseImage) return;
  ShowStepVideos(true);
  parts_.praiseImage->SetVisible(false);
  if (parts_.praiseImage->Parent()) parts_.praiseImage->Parent()->Invalidate();
}

void TCwForm::ShowHint() {
  if (helpTimer_.Enabled() || !OnStepPage()) return;
  const CCwStep& step = ShownStep();
  for (size_t i = 0; i < step_.tiles.size() && i < step.candidates.size(); ++i) {
    if (!step.IsRight(i)) continue;
    helpTag_ = step_.tiles[i].view;
    NameHinted({step_.tiles[i].tile, helpTag_}, true);
    Mark(helpTag_, TMark::kHint);
    helpTimer_.SetEnabled(true);
    return;
  }
}

void TCwForm::HelpTimerTimer() {
  helpTimer_.SetEnabled(false);
  // The hinted candidate gets the look of its state back: normal, or the
  // right mark when the patient pressed it meanwhile.
  const int32_t index = helpTag_ ? step_.IndexOfView(helpTag_) : -1;
  if (index >= 0) {
    NameHinted({step_.tiles[static_cast<size_t>(index)].tile, helpTag_}, false);
    RestoreMark(index);
  }
  helpTag_ = nullptr;
}

// --- Message boxes --------------------------------------------------------------

int32_t TCwForm::Message(const UnicodeString& caption, const UnicodeString& text, TCwButtons buttons) {
  // A box lies on its window's darkened picture: one raised before the run
  // is on screen (a continued task whose material is gone) brings the window
  // up first, or it would lie on a picture never painted.
  if (!Visible()) Show();
  // Nothing of the step moves under the box: "Wróć" in the save question
  // finds the step as it left it. The save question's scanning is held by
  // the run, which knows whether it goes on; any other box gives back
  // scanning that ran.
  const bool holdScanning = scanner_ && scanner_->Running();
  if (holdScanning) StopScanning();
  int32_t answer = 0;
  {
    plugin::CBoxTimersPause pause = PauseForBox();
    answer = Ask ? Ask(caption, text, buttons)
                 : messages_->ShowMessage(caption, text,
                                          buttons == TCwButtons::kOk ? kMsgButtonsOk : kMsgButtonsNoYesCancel, 0);
  }
  if (holdScanning) ResumeScanning();
  return answer;
}

// --- Scanning -------------------------------------------------------------------

// A run begins with the button hidden: with switch scanning on, the first
// step then starts scanning at once; the button comes back when the pointer
// takes over.
void TCwForm::HideScanButton() {
  if (parts_.scanButton) parts_.scanButton->SetVisible(false);
}

// A box of the run holds scanning whole, one-switch stepping too (the
// highlight would move on behind the box and each candidate's recording
// play). The run going on after the save question starts scanning by its
// mode, as a step does, also where the pointer had ended it.
void TCwForm::StopScanning() {
  if (!scanner_ || !scanner_->Running()) return;
  scanner_->StopAutoStep();
  scanner_->Stop();
}

void TCwForm::ResumeScanning() {
  if (!scanner_ || scanner_->Mode == 0) return;
  if (scanner_->Mode == 1) scanner_->StartAutoStep(params_->mainParams->scanningStep, true);
  scanner_->Start(2000);
  InstallKeys();
}

void TCwForm::ResetScanning() {
  if (scanner_) scanner_->Reset();
}

plugin::CBoxTimersPause TCwForm::PauseForBox() {
  return plugin::CBoxTimersPause({&advanceTimer_, &helpTimer_, &praiseTimer_}, graphicForm_.get());
}

std::unique_ptr<ICwWindow> CreateCwWindow(TComponent* owner, const UnicodeString& name, const CScreen* screen,
                                          int32_t versionCtl_, TCwDraw draw) {
  auto window = std::make_unique<TCwForm>(owner, versionCtl_, std::move(draw));
  window->name_ = name;
  if (screen) window->SetBounds(screen->screenLeft, screen->screenTop, window->Width(), window->Height());
  return window;
}
