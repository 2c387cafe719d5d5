// The small drill window's frame: construction, the groups and buttons,
// the boxes under their timers' pause, the step timer's sound queue and the
// feedback face.
#include "plugins/common/DrillForm.h"

#include <utility>

#include "plugins/common/Card.h"
#include "plugins/common/DrillFontStyles.h"
#include "plugins/common/DrillMessages.h"
#include "plugins/common/DrillPictures.h"
#include "plugins/common/DrillSkin.h"
#include "plugins/common/KeyChain.h"
#include "plugins/common/DrillSound.h"
#include "plugins/common/DrillWindowOptions.h"
#include "shared/drawing/DrawingModule.h"
#include "shared/model/MainParams.h"
#include "shared/model/MediaTypeIds.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace plugin {

namespace {

int Cut(double value) { return static_cast<int>(value); }

}  // namespace

TDrillForm::TDrillForm(TComponent* owner, CScreen& screenCopy, bool loadSkin, const TDrillFrame& frame,
                       std::unique_ptr<CDrillPictures> pictures)
    : TForm(owner, DrillWindowOptions()),
      handOver(*this,
               [this] {
                 ShowWindow();
                 return true;
               }),
      screen(screenCopy),
      loadSkin_(loadSkin),
      frame_(frame),
      pictures_(std::move(pictures)) {
  stepTimer.SetInterval(kStepMs);
  stepTimer.OnTimer = [this](TObject*) { StepTimerTick(); };
  PochwalaWizTimer.OnTimer = [this](TObject*) { PochwalaWizTimerTimer(); };
  SetBounds(screen.screenLeft, screen.screenTop, Width(), Height());
}

TDrillForm::~TDrillForm() {
  DiscardResult();
  // The module keeps one box for its windows: release it only while it
  // still stands on this one (a newer window may have taken it).
  if (Messages().HostForm() == this) Messages().Release();
  scan.reset();
  graphicForm.reset();
  pictures_.reset();
}

CBoxTimersPause TDrillForm::PauseForBox() {
  return CBoxTimersPause({&stepTimer, &PochwalaWizTimer, frame_.hintTimer, &handOver.timer}, graphicForm.get());
}

int TDrillForm::AskBox(const UnicodeString& caption, const UnicodeString& text, int buttons) {
  // A box lies on its window's darkened picture: one raised while a launch
  // is still setting up (too little material, a missing file) brings the
  // window up first with its box, or it would stand with grey corners over
  // a window never shown.
  if (!Visible()) {
    LayoutFrame();
    ShowWithBox();
  }
  const CBoxTimersPause pause = PauseForBox();
  if (Ask) return Ask(caption, text, buttons);
  return Messages().ShowMessage(caption, text, buttons, 0);
}

void TDrillForm::BuildScreen() {
  const CDrillPictures& skin = Pictures();
  RegisterDrillFontStyles(GetFontsContainer(), screen);
  graphicForm = std::make_unique<CGraphicForm>(this);
  graphicForm->SetBackgroundColor(clBlack);
  graphicForm->SetBackgroundBitmap(skin.background.get());
  rootGroup = new CGraphicGroup(graphicForm.get());
  rootGroup->SetTransparent(true);
  boardGroup = new CGraphicGroup(rootGroup);
  boardGroup->SetBackgroundColor(static_cast<TColor>(kDrillPageColor));
  resultsGroup = new CGraphicGroup(rootGroup);
  resultsGroup->SetBackgroundColor(static_cast<TColor>(kDrillPageColor));
  resultsGroup->SetVisible(false);
  resultsPanel = new CGraphicGroup(resultsGroup);
  resultsPanel->SetBackground(
      true,
      FramedPicture(Cut(893 * screen.scaleX), Cut(static_cast<float>(frame_.panelHeight) * screen.scaleY),
                    skin.resultsFrame.get(), skin.frameMargins)
          .release(),
      true, true);
  endButton = new CGraphicButton(rootGroup);
  helpButton = new CGraphicButton(rootGroup);
  startScanButton = new CGraphicButton(rootGroup);
  scan = MakeDrillScanner(startScanButton, [this] { InstallKeys(); });
  CGraphicButton* const buttons[3] = {endButton, helpButton, startScanButton};
  const wchar_t* const names[3] = {L"bStop", L"bHelp", L"bStartSkan"};
  for (int i = 0; i < 3; ++i) {
    const int set = frame_.buttonSets[i];
    if (skin.ButtonState(set, 0) && skin.ButtonState(set, 0)->Color())
      buttons[i]->SetBitmaps(true, skin.ButtonState(set, 0), skin.ButtonState(set, 1), skin.ButtonState(set, 2),
                             skin.ButtonState(set, 3), true);
    else
      buttons[i]->SetBounds(kKeepCoordinate, kKeepCoordinate, Cut(100 * screen.scaleX), Cut(50 * screen.scaleY));
    SetDumpName(buttons[i], names[i]);
  }
  SetDumpName(boardGroup, L"board");
  SetDumpName(resultsGroup, L"results");
  endButton->OnClick = [this](TObject*) { EndTask(); };
  helpButton->OnClick = [this](TObject*) { HelpClick(); };
  InstallKeys();
}

void TDrillForm::Stop() {
  if (loadSkin_) pictures_->FreeForLaunch();
  Hide();
  if (TForm* caller = Launch().caller) caller->Show();
}

void TDrillForm::PrepareLaunch(TDrawingModule& drawing) {
  BuildResultsPanel();
  LayoutResultsPanel();
  const TDrillLaunch launch = Launch();
  drawing.mediaTypes = launch.mediaTypeMap;
  if (&drawing.wordIndex != launch.selectionIndex) drawing.wordIndex = *launch.selectionIndex;
  screen = *launch.screen;
}

std::vector<CCard*> TDrillForm::MakeBoard(int32_t columns, int32_t rows) {
  board.assign(static_cast<size_t>(columns), std::vector<CCard*>(static_cast<size_t>(rows), nullptr));
  std::vector<CCard*> made;
  for (auto& column : board) {
    for (CCard*& cell : column) {
      CCard* card = cell = new CCard(boardGroup);
      card->OnMouseDown = [this, card](TObject*, TMouseButton button, TShiftState, int, int) {
        CardMouseDown(card, button);
      };
      made.push_back(card);
    }
  }
  return made;
}

void TDrillForm::FitToScreen() {
  graphicForm->SetBackgroundOffset(screen.offsetX, screen.offsetY);
  rootGroup->SetBounds(screen.offsetX, screen.offsetY, screen.offsetX + screen.usableWidth,
                       screen.offsetY + screen.usableHeight);
}

void TDrillForm::LayoutFrame() {
  const CScreen& s = screen;
  auto X = [&s](double v) { return Cut(v * s.scaleX); };
  auto Y = [&s](double v) { return Cut(v * s.scaleY); };
  boardGroup->SetBounds(X(19), Y(76), X(1244), Y(930));
  resultsGroup->SetBounds(X(19), Y(76), X(1244), Y(930));
  resultsPanel->SetBounds((resultsGroup->Width() - resultsPanel->Width()) / 2,
                          (resultsGroup->Height() - resultsPanel->Height()) / 2, kKeepCoordinate, kKeepCoordinate);
  startScanButton->SetBounds(boardGroup->Left(), Y(10), kKeepCoordinate, kKeepCoordinate);
  endButton->SetBounds(boardGroup->Left() + boardGroup->Width() - endButton->Width() - X(10), Y(10), kKeepCoordinate,
                       kKeepCoordinate);
  helpButton->SetBounds(endButton->Left() - X(10) - helpButton->Width(), Y(10), kKeepCoordinate, kKeepCoordinate);
}

TSize TDrillForm::CellGaps() const {
  const CScreen& own = *Launch().screen;
  return TSize{Cut(5 * own.scaleX), Cut(6 * own.scaleY)};
}

void TDrillForm::ShowWindow() {
  helpButton->SetVisible(true);
  const CDrillPictures& skin = Pictures();
  if (!feedbackImage && MainSwitch(&CMainParams::praisePicture) && skin.goodFace) {
    feedbackImage = new CGraphicImage(boardGroup);
    feedbackImage->SetVisible(false);
    feedbackImage->SetTransparent(true);
    const TSize size = PictureSize(skin.goodFace.get());
    feedbackImage->SetBounds(rootGroup->Width() / 2 - size.cx / 2, rootGroup->Height() / 2 - size.cy / 2, size.cx,
                             size.cy);
  }
  ShowWithBox();
}

void TDrillForm::ShowWithBox() {
  const TDrillLaunch launch = Launch();
  if (Messages().GetInitLevel() < 3 && launch.skin)
    InitDrillMessages(Messages(), this, graphicForm.get(), &screen, *launch.skin);
  Show();
}

void TDrillForm::RefuseLaunch() {
  // The caller was never hidden: it keeps the screen at once.
  handOver.Cancel();
  if (Visible()) Hide();
}

void TDrillForm::QueueSound(const UnicodeString& fileName) { soundQueue.push_back(fileName); }

void TDrillForm::ClearSoundQueue() {
  soundQueue.clear();
  soundIndex = -1;
}

UnicodeString TDrillForm::SoundFileOf(const CCard* card) const {
  if (!card || !card->ownItem) return UnicodeString();
  const params::TMediaFolders& folders = *Launch().mediaFolders;
  switch (card->ownItem->idTypu.AsInteger()) {
    case kTypeNarrator:
      return MediaFile(folders.narrator, card->ownItem);
    case kTypeSurroundings:
      return MediaFile(folders.surroundings, card->ownItem);
    case kTypeOnomatopoeia:
      return MediaFile(folders.onomatopoeia, card->ownItem);
    default:
      return UnicodeString();
  }
}

void TDrillForm::StepTimerTick() {
  stepTimer.SetEnabled(false);
  stepBudget -= static_cast<int32_t>(stepTimer.Interval());
  ISoundOutput& sounds = Sounds();
  if (sounds.Playing()) {
    stepTimer.SetEnabled(true);
  } else if (soundIndex + 1 < static_cast<int32_t>(soundQueue.size())) {
    ++soundIndex;
    sounds.Play(soundQueue[static_cast<size_t>(soundIndex)]);
    stepTimer.SetEnabled(true);
  } else if (stepBudget <= 0) {
    ResolveTurn();
  } else {
    stepTimer.SetInterval(static_cast<unsigned>(stepBudget));
    stepTimer.SetEnabled(true);
  }
}

void TDrillForm::ShowFeedback(bool good, unsigned showMs, unsigned delayMs) {
  if (!feedbackImage) return;
  const CDrillPictures& skin = Pictures();
  feedbackImage->BringToFront();
  feedbackImage->SetTransparent(true);
  feedbackImage->SetBitmap(good ? skin.goodFace.get() : skin.badFace.get());
  PochwalaWizTimer.SetEnabled(false);
  if (delayMs == 0) {
    pendingShowMs = 0;
    PochwalaWizTimer.SetInterval(showMs);
    feedbackImage->SetVisible(true);
  } else {
    PochwalaWizTimer.SetInterval(delayMs);
    pendingShowMs = showMs;
    feedbackImage->SetVisible(false);
  }
  PochwalaWizTimer.SetEnabled(true);
}

void TDrillForm::PochwalaWizTimerTimer() {
  PochwalaWizTimer.SetEnabled(false);
  if (pendingShowMs == 0) {
    if (feedbackImage) feedbackImage->SetVisible(false);
    boardGroup->Invalidate();
    if (frame_.feedbackHoldsMouse && scan) scan->MouseSuspended = false;
    return;
  }
  if (frame_.feedbackHoldsMouse && scan) scan->MouseSuspended = true;
  PochwalaWizTimer.SetInterval(pendingShowMs);
  pendingShowMs = 0;
  if (feedbackImage) {
    feedbackImage->BringToFront();
    feedbackImage->SetTransparent(true);
    feedbackImage->SetVisible(true);
  }
  PochwalaWizTimer.SetEnabled(true);
}

}  // namespace plugin
