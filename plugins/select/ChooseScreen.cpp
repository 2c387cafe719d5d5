// The odd-one-out exercise's window: its construction, its screen (the
// frame and the results panel), the launch and the settings the frame
// reads.
#include "plugins/common/Card.h"
#include "plugins/select/ChooseBitmaps.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"
#include "shared/params/ChooseParams.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

TChForm::TChForm(TComponent* owner, CScreen& screenCopy, bool loadSkin)
    : TDrillFormOf(owner, screenCopy, loadSkin,
                   {&ChooseMessages(),
                    560,
                    {CChooseBitmaps::kStop, CChooseBitmaps::kHelp, CChooseBitmaps::kStartSkan},
                    nullptr,
                    false,
                    true}) {
  stepBudget_ = kStepBudgetMs;
  TChooseModule& module = ChooseModule();
  module.window = this;
  module.skin = skin_;
}

TChForm::~TChForm() {
  FreeBoard();
  drawer_.reset();
  TChooseModule& module = ChooseModule();
  if (module.window == this) {
    module.window = nullptr;
    module.skin = nullptr;
    module.marks = {};
  }
}

void TChForm::Start(TComponent*, IParams* settings) {
  BindParams(settings);
  // A feedback face freed with "pwiz" off is shown by nobody.
  if (feedbackImage_ && !skin_->goodFace) {
    feedbackImage_->SetVisible(false);
    feedbackImage_->SetBitmap(nullptr);
  }
  PrepareLaunch(ChooseModule().drawing);
  ResetTask();
  if (!SetUpRound()) {
    // Too little material for even one pair of words: nothing is played,
    // nothing is stored and the host keeps the screen.
    StopScanning();
    AskBox(L"Info", L"Wybierz więcej słów, lub typów multimediów dla gry.", kMsgButtonsOk);
    FreeBoard();
    drawer_.reset();
    oddTilesLeft_ = 0;
    RefuseLaunch();
    return;
  }
  LayoutRound();
  handOver_.Switch(params_->caller, this);
}

void TChForm::BuildResultsPanel() {
  MakeResultsPanel({L"rounds", L"correct", L"errors", L"minutes", L"seconds"}, skin_->captions);
}

void TChForm::LayoutResultsPanel() {
  CGraphicImage* rounds = captionImages_[CChooseBitmaps::kLiczbaZadan];
  CGraphicImage* points = captionImages_[CChooseBitmaps::kPunkty];
  CGraphicImage* errors = captionImages_[CChooseBitmaps::kBledy];
  PlaceResultsPanel(captionImages_[CChooseBitmaps::kWyniki], points, 6,
                    {{rounds, kRounds, points}, {points, kCorrect, errors}, {errors, kErrors, errors}},
                    {captionImages_[CChooseBitmaps::kCzasGry], kMinutes, captionImages_[CChooseBitmaps::kMin], kSeconds,
                     captionImages_[CChooseBitmaps::kS]});
}
