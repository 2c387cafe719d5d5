// Test scaffolding only: the least of the window's run-half members (its
// construction, the letter font, the keys, navigation and the end of a run)
// that the screen half's tests need to make a window and drive its word
// screen. CMake compiles it only while the caption module's own sources of
// these members are absent, so it never stands beside them.
#include "plugins/caption/LetterFont.h"
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/caption/TransFont.h"
#include "shared/params/PodpisParams.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/SkanGraphicObject.h"

TPoForm::TPoForm(TComponent* owner, CScreen& screenRecord, TDrawingModule& drawing)
    : TForm(owner, platform::WindowOptions{}), CPoRun(drawing), screen(screenRecord) {
  gapX = gapY = static_cast<int32_t>(10 * screen.scaleX);
  skin = std::make_unique<CPodpisBitmaps>(screen);
  skin->Load();
  letterFont = std::make_unique<CTransFont>();
  HelpTimer.SetInterval(kHintMs);
  HelpTimer.OnTimer = [this](TObject*) { HelpTimerTimer(); };
  PochwalaWizTimer.OnTimer = [this](TObject*) { PochwalaWizTimerTimer(); };
}

TPoForm::~TPoForm() {
  ClearRun();
  scanner.reset();
  graphicForm.reset();
}

void TPoForm::Start(TComponent*, IParams*) {}
void TPoForm::Stop() {}

void TPoForm::ClearRun() {
  ClearWordScreen();
  FreeMediaFrameBitmaps();
  FreeBoardTileBitmaps();
  FreeAnswerTileBitmaps();
  soundQueue.clear();
  soundQueuePos = -1;
}

void TPoForm::LoadLetterFont(int32_t size) { caption::LoadLetterFont(*letterFont, size, params->GetScriptKind()); }

bool TPoForm::ScanningOn() const { return false; }
bool TPoForm::KeyPreview(wchar_t) { return false; }
void TPoForm::InstallKeys() {}
void TPoForm::NextWord() {
  if (currentWord + 1 >= WordCount()) return;
  ClearWordScreen();
  ++currentWord;
  ShowWord(currentWord);
}
void TPoForm::PreviousWord() {}
void TPoForm::ShowSummary() {}
void TPoForm::ResultsRowSelected() {}
void TPoForm::CloseTest() {}
int32_t TPoForm::ExitExercise() { return 0; }
