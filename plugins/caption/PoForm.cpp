// The caption window's construction and its part of the plug-in object's
// calls: the start of a run (the settings object, the module's word and
// media maps, the screen record, the praise pictures, then the window
// switch), the stop, the end of a run's screens and the letter font.
#include "plugins/caption/PoForm.h"

#include "plugins/caption/LetterFont.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/caption/TransFont.h"
#include "plugins/common/BoxTimersPause.h"
#include "plugins/common/DrillSound.h"
#include "plugins/common/DrillWindowOptions.h"
#include "plugins/common/MediaFileCheck.h"
#include "plugins/common/PluginRandom.h"
#include "shared/drawing/DrawingModule.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

TPoForm::TPoForm(TComponent* owner, CScreen& screenRecord, TDrawingModule& drawing)
    : TForm(owner, plugin::DrillWindowOptions()),
      drawing_(drawing),
      run_(drawing, *this),
      screen_(screenRecord),
      // A stored run that could not be taken up again ends at once: the
      // caller stays and nothing is to be hidden.
      handOver_(*this, [this] { return BeginRun(); }),
      letterFont_(std::make_unique<CTransFont>()),
      skin_(std::make_unique<CPodpisBitmaps>(screenRecord)) {
  gapX_ = static_cast<int32_t>(10 * screen_.scaleX);
  gapY_ = gapX_;
  actionSoundTimer_.SetInterval(kFeedbackTickMs);
  praiseTimer_.OnTimer = [this](TObject*) { PochwalaWizTimerTimer(); };
  helpTimer_.SetInterval(kHintMs);
  helpTimer_.OnTimer = [this](TObject*) { HelpTimerTimer(); };
  // On at creation, as the form has it: its first tick only switches it off.
  helpTimer_.SetEnabled(true);
  SetBounds(screen_.screenLeft, screen_.screenTop, Width(), Height());
  // The arranging board's generator of its own, seeded once as the module's
  // is (RIVO_RANDOM_SEED repeats it); the tests put theirs in its place.
  Shuffle = [random = plugin::MakeModuleGenerator()]() mutable { return random.Below(INT32_MAX); };
}

TPoForm::~TPoForm() {
  handOver_.Cancel();
  actionSoundTimer_.SetEnabled(false);
  praiseTimer_.SetEnabled(false);
  helpTimer_.SetEnabled(false);
  ClearRun();
  run_.FreeRun();
  // The module keeps one box for its windows: release it only while it
  // still stands on this one (a newer window may have taken it).
  if (CaptionMessages().HostForm() == this) CaptionMessages().Release();
  // The scanner hooks the toolkit form: it goes first.
  if (scanner_ && graphicForm_) scanner_->UnhookForm(graphicForm_.get());
  scanner_.reset();
  graphicForm_.reset();
}

void TPoForm::ClearRun() {
  if (graphicForm_) ClearWordScreen();
  tiles_.mediaFrameBitmaps.clear();
  tiles_.boardTileBitmaps.clear();
  tiles_.answerTileBitmaps.clear();
  soundQueue_.clear();
  soundQueuePos_ = -1;
}

void TPoForm::Start(TComponent* caller, IParams* settings) {
  auto* run = static_cast<CPodpisParams*>(settings);
  run->caller = static_cast<TForm*>(caller);
  if (!screenBuilt_) {
    // The skin could not be read when the window was made: nothing to show,
    // and the box names the file, as the program's own skin does.
    AskBox(L"Błąd zasobów",
           L"Błąd zasobów, przeinstaluj aplikacje" + (skinFailure_.empty() ? UnicodeString() : L"\n" + skinFailure_),
           kPoButtonsOk);
    return;
  }
  run_.BindParams(run);
  drawing_.mediaTypes = run_.params->mediaTypeMap;
  drawing_.wordIndex = run_.params->selectionIndex;
  skin_->LoadPraiseBitmaps(*run_.params);
  screen_ = run_.params->screen;
  handOver_.Switch(run_.params->caller, this);
}

void TPoForm::LoadScreen() {
  try {
    skin_->Load();
    BuildScreen();
  } catch (...) {
    // BuildScreen marks the screen built only once it is whole.
    skinFailure_ = Exception::CaptureCurrent()->Message();
  }
}

void TPoForm::Stop() {
  skin_->FreePraiseBitmaps();
  if (run_.params) ExitExercise();
}

void TPoForm::MissingMediaFile() { AskBox(plugin::kMissingFileCaption, plugin::kMissingFileText, kPoButtonsOk); }

void TPoForm::LoadLetterFont(int32_t size) {
  caption::LoadLetterFont(*letterFont_, size, run_.params->GetScriptKind());
}

int32_t TPoForm::AskBox(const UnicodeString& caption, const UnicodeString& text, int32_t buttons) {
  // A box lies on its window's darkened picture: one raised while a run is
  // still starting (a continued task that cannot be read, a missing file of
  // the first word) brings the window up first with its box, or it would
  // stand with grey corners over a window never shown.
  if (!Visible() && screenBuilt_ && run_.params) {
    PrepareMessages();
    Show();
  }
  // Nothing of the word moves under the box: "Wróć" in the save question
  // finds the word as it left it.
  plugin::CBoxTimersPause pause({&actionSoundTimer_, &praiseTimer_, &helpTimer_}, graphicForm_.get());
  if (Ask) return Ask(caption, text, buttons);
  return CaptionMessages().ShowMessage(caption, text,
                                       buttons == kPoButtonsOk ? kMsgButtonsOk : kMsgButtonsNoYesCancel, 0);
}
