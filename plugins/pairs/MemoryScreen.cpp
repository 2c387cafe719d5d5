// The memory game's window: its construction, its screen (the frame and
// the results panel), the launch and the settings the frame reads.
#include "plugins/common/Card.h"
#include "plugins/pairs/MemoryBitmaps.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"
#include "shared/params/MemoryParams.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

// Drives the memory game's window from construction to the results panel. Start binds the
// settings, prepares the drawing state and deals the board. Only a successful deal goes on to the
// layout and the hand-over from the calling window; a failed one ends in RefuseLaunch.
TMForm::TMForm(TComponent* owner, CScreen& screenCopy, bool loadSkin)
    : TDrillFormOf(owner, screenCopy, loadSkin,
                   {&MemoryMessages(),
                    398,
                    {CMemoryBitmaps::kStop, CMemoryBitmaps::kHelp, CMemoryBitmaps::kStartSkan},
                    &helpTimer_,
                    true}) {
  stepBudget_ = kTurnBudgetMs;
  helpTimer_.SetInterval(kHelpMs);
  helpTimer_.OnTimer = [this](TObject*) { HelpTimerTimer(); };
}

// Runs here because TMForm's own part still exists; a virtual call made from the base destructor
// would no longer reach this class's code.
TMForm::~TMForm() { FreeBoard(); }

// The component argument is ignored: the window to hand over from is params_->caller, so the
// settings must be bound before anything else.
void TMForm::Start(TComponent*, IParams* settings) {
  BindParams(settings);
  PrepareLaunch(MemoryModule().drawing);
  if (!DealBoard()) {
    RefuseLaunch();
    return;
  }
  LayoutBoard();
  handOver_.Switch(params_->caller, this);
}

void TMForm::ShowWindow() {
  StartScanning();
  TDrillForm::ShowWindow();
  if (feedbackImage_) SetDumpName(feedbackImage_, L"feedback");
}

void TMForm::BuildResultsPanel() {
  // Caption order: errors, game time, minutes, points, seconds, title.
  MakeResultsPanel({L"errors", L"points", L"minutes", L"seconds"}, skin_->captions);
}

void TMForm::LayoutResultsPanel() {
  CGraphicImage* points = captionImages_[CMemoryBitmaps::kPunkty];
  CGraphicImage* errors = captionImages_[CMemoryBitmaps::kBledy];
  PlaceResultsPanel(captionImages_[CMemoryBitmaps::kWyniki], points, 4,
                    {{points, kPoints, points}, {errors, kErrors, errors}},
                    {captionImages_[CMemoryBitmaps::kCzasGry], kMinutes, captionImages_[CMemoryBitmaps::kMin], kSeconds,
                     captionImages_[CMemoryBitmaps::kS]});
  // Indexed by label position, so resultLabels_ must not hold more than kResultCount labels.
  const wchar_t* placeholders[kResultCount] = {L"342", L"29", L"3", L"48"};
  for (size_t i = 0; i < resultLabels_.size(); ++i) resultLabels_[i]->Text = placeholders[i];
}
