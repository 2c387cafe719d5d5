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

TMForm::TMForm(TComponent* owner, CScreen& screenCopy, bool loadSkin)
    : TDrillFormOf(owner, screenCopy, loadSkin,
                   {&MemoryMessages(),
                    398,
                    {CMemoryBitmaps::kStop, CMemoryBitmaps::kHelp, CMemoryBitmaps::kStartSkan},
                    &HelpTimer,
                    true}) {
  stepBudget = kTurnBudgetMs;
  HelpTimer.SetInterval(kHelpMs);
  HelpTimer.OnTimer = [this](TObject*) { HelpTimerTimer(); };
}

TMForm::~TMForm() { FreeBoard(); }

void TMForm::Start(TComponent*, IParams* settings) {
  BindParams(settings);
  PrepareLaunch(MemoryModule().drawing);
  if (!DealBoard()) {
    RefuseLaunch();
    return;
  }
  LayoutBoard();
  handOver.Switch(params->caller, this);
}

void TMForm::ShowWindow() {
  StartScanning();
  TDrillForm::ShowWindow();
  if (feedbackImage) SetDumpName(feedbackImage, L"feedback");
}

void TMForm::BuildResultsPanel() {
  // Caption order: errors, game time, minutes, points, seconds, title.
  MakeResultsPanel({L"errors", L"points", L"minutes", L"seconds"}, skin->captions);
}

void TMForm::LayoutResultsPanel() {
  CGraphicImage* points = captionImages[CMemoryBitmaps::kPunkty];
  CGraphicImage* errors = captionImages[CMemoryBitmaps::kBledy];
  PlaceResultsPanel(captionImages[CMemoryBitmaps::kWyniki], points, 4,
                    {{points, kPoints, points}, {errors, kErrors, errors}},
                    {captionImages[CMemoryBitmaps::kCzasGry], kMinutes, captionImages[CMemoryBitmaps::kMin], kSeconds,
                     captionImages[CMemoryBitmaps::kS]});
  const wchar_t* placeholders[kResultCount] = {L"342", L"29", L"3", L"48"};
  for (size_t i = 0; i < resultLabels.size(); ++i) resultLabels[i]->Text = placeholders[i];
}
