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

// Runs the frame the board drills share, from building the controls to the end of a turn.
// BuildScreen has to come first, since the layout, show and board methods use the groups it makes.
// PrepareLaunch then takes over the bound launch, and LayoutFrame places the controls from design
// coordinates that Cut truncates, so 19 at scale 1.5 gives 28. During play the step timer works
// through the sound queue and its time budget before it calls ResolveTurn, while a second timer
// shows and hides the face.
int Cut(double value) { return static_cast<int>(value); }

}  // namespace

// The screen record is held by reference in spite of the parameter's name, so it must outlive the
// window, and PrepareLaunch's assignment writes into the caller's record.
TDrillForm::TDrillForm(TComponent* owner, CScreen& screenCopy, bool loadSkin, const TDrillFrame& frame,
                       std::unique_ptr<CDrillPictures> pictures)
    : TForm(owner, DrillWindowOptions()),
      handOver_(*this,
                [this] {
                  ShowWindow();
                  return true;
                }),
      screen_(screenCopy),
      loadSkin_(loadSkin),
      frame_(frame),
      pictures_(std::move(pictures)) {
  stepTimer_.SetInterval(kStepMs);
  stepTimer_.OnTimer = [this](TObject*) { StepTimerTick(); };
  praiseTimer_.OnTimer = [this](TObject*) { PochwalaWizTimerTimer(); };
  SetBounds(screen_.screenLeft, screen_.screenTop, Width(), Height());
}

TDrillForm::~TDrillForm() {
  DiscardResult();
  // The module keeps one box for its windows: release it only while it
  // still stands on this one (a newer window may have taken it).
  if (Messages().HostForm() == this) Messages().Release();
  // The order is spelled out because members die in reverse order of declaration, which would free
  // the pictures first and the scanner last. The scanner works on the form's button and the
  // controls point at the pictures, so each user goes before what it uses.
  scanner_.reset();
  graphicForm_.reset();
  pictures_.reset();
}

CBoxTimersPause TDrillForm::PauseForBox() {
  return CBoxTimersPause({&stepTimer_, &praiseTimer_, frame_.hintTimer, &handOver_.HideTimer()}, graphicForm_.get());
}

int TDrillForm::AskBox(const UnicodeString& caption, const UnicodeString& text, int buttons) {
  // A box lies on its window's darkened picture: one raised while a launch
  // is still setting up (too little material, a missing file) brings the
  // window up first with its box, or it would stand with grey corners over
  // a window never shown.
  if (!Visible()) {
    LayoutFrame();
    // ShowWithBox and not the virtual ShowWindow: the help button and the feedback face wait for
    // the real hand-over.
    ShowWithBox();
  }
  // A named local, so the timers stay held until the answer is back; a temporary would let them go
  // before the box opens.
  const CBoxTimersPause pause = PauseForBox();
  if (Ask) return Ask(caption, text, buttons);
  return Messages().ShowMessage(caption, text, buttons, 0);
}

void TDrillForm::BuildScreen() {
  const CDrillPictures& skin = Pictures();
  RegisterDrillFontStyles(GetFontsContainer(), screen_);
  graphicForm_ = std::make_unique<CGraphicForm>(this);
  graphicForm_->SetBackgroundColor(clBlack);
  graphicForm_->SetBackgroundBitmap(skin.background.get());
  rootGroup_ = new CGraphicGroup(graphicForm_.get());
  rootGroup_->SetTransparent(true);
  boardGroup_ = new CGraphicGroup(rootGroup_);
  boardGroup_->SetBackgroundColor(static_cast<TColor>(kDrillPageColor));
  resultsGroup_ = new CGraphicGroup(rootGroup_);
  resultsGroup_->SetBackgroundColor(static_cast<TColor>(kDrillPageColor));
  resultsGroup_->SetVisible(false);
  resultsPanel_ = new CGraphicGroup(resultsGroup_);
  resultsPanel_->SetBackground(
      true,
      FramedPicture(Cut(893 * screen_.scaleX), Cut(static_cast<float>(frame_.panelHeight) * screen_.scaleY),
                    skin.resultsFrame.get(), skin.frameMargins)
          .release(),
      true, true);
  endButton_ = new CGraphicButton(rootGroup_);
  helpButton_ = new CGraphicButton(rootGroup_);
  startScanButton_ = new CGraphicButton(rootGroup_);
  scanner_ = MakeDrillScanner(startScanButton_, [this] { InstallKeys(); });
  CGraphicButton* const buttons[3] = {endButton_, helpButton_, startScanButton_};
  const wchar_t* const names[3] = {L"bStop", L"bHelp", L"bStartSkan"};
  for (int i = 0; i < 3; ++i) {
    const int set = frame_.buttonSets[i];
    // A button without a usable first picture gets 100 by 50 design pixels, 150 by 75 at scale
    // 1.5, because LayoutFrame places the buttons by their widths.
    if (skin.ButtonState(set, 0) && skin.ButtonState(set, 0)->Color())
      buttons[i]->SetBitmaps(true, skin.ButtonState(set, 0), skin.ButtonState(set, 1), skin.ButtonState(set, 2),
                             skin.ButtonState(set, 3), true);
    else
      buttons[i]->SetBounds(kKeepCoordinate, kKeepCoordinate, Cut(100 * screen_.scaleX), Cut(50 * screen_.scaleY));
    SetDumpName(buttons[i], names[i]);
  }
  SetDumpName(boardGroup_, L"board");
  SetDumpName(resultsGroup_, L"results");
  endButton_->OnClick = [this](TObject*) { EndTask(); };
  helpButton_->OnClick = [this](TObject*) { HelpClick(); };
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
  // BindLaunch must have run before this: the selection index and the screen are dereferenced
  // below without a null test.
  const TDrillLaunch launch = Launch();
  drawing.mediaTypes = launch.mediaTypeMap;
  if (&drawing.wordIndex != launch.selectionIndex) drawing.wordIndex = *launch.selectionIndex;
  screen_ = *launch.screen;
}

std::vector<CCard*> TDrillForm::MakeBoard(int32_t columns, int32_t rows) {
  // This replaces the pointers of an earlier board without deleting its cards, so those have to be
  // freed beforehand. The returned list runs down each column in turn: with 3 columns of 2 rows,
  // made[3] is column 1, row 1.
  board_.assign(static_cast<size_t>(columns), std::vector<CCard*>(static_cast<size_t>(rows), nullptr));
  std::vector<CCard*> made;
  for (auto& column : board_) {
    for (CCard*& cell : column) {
      CCard* card = cell = new CCard(boardGroup_);
      card->OnMouseDown = [this, card](TObject*, TMouseButton button, TShiftState, int, int) {
        CardMouseDown(card, button);
      };
      made.push_back(card);
    }
  }
  return made;
}

void TDrillForm::FitToScreen() {
  graphicForm_->SetBackgroundOffset(screen_.offsetX, screen_.offsetY);
  rootGroup_->SetBounds(screen_.offsetX, screen_.offsetY, screen_.offsetX + screen_.usableWidth,
                        screen_.offsetY + screen_.usableHeight);
}

void TDrillForm::LayoutFrame() {
  const CScreen& s = screen_;
  auto X = [&s](double v) { return Cut(v * s.scaleX); };
  auto Y = [&s](double v) { return Cut(v * s.scaleY); };
  boardGroup_->SetBounds(X(19), Y(76), X(1244), Y(930));
  resultsGroup_->SetBounds(X(19), Y(76), X(1244), Y(930));
  resultsPanel_->SetBounds((resultsGroup_->Width() - resultsPanel_->Width()) / 2,
                           (resultsGroup_->Height() - resultsPanel_->Height()) / 2, kKeepCoordinate, kKeepCoordinate);
  startScanButton_->SetBounds(boardGroup_->Left(), Y(10), kKeepCoordinate, kKeepCoordinate);
  // The groups are placed before the buttons, and the end button before the help button, as each
  // reads its neighbour's bounds. At scale 1 with buttons 100 wide, the end button starts at 19 +
  // 1244 - 100 - 10 = 1153 and the help button at 1153 - 10 - 100 = 1043.
  endButton_->SetBounds(boardGroup_->Left() + boardGroup_->Width() - endButton_->Width() - X(10), Y(10),
                        kKeepCoordinate, kKeepCoordinate);
  helpButton_->SetBounds(endButton_->Left() - X(10) - helpButton_->Width(), Y(10), kKeepCoordinate, kKeepCoordinate);
}

TSize TDrillForm::CellGaps() const {
  // Needs a bound launch. At scale 1.5 the gaps are 7 and 9, the 7.5 being cut.
  const CScreen& own = *Launch().screen;
  return TSize{Cut(5 * own.scaleX), Cut(6 * own.scaleY)};
}

void TDrillForm::ShowWindow() {
  helpButton_->SetVisible(true);
  const CDrillPictures& skin = Pictures();
  // Until a show finds both the switch on and a good face, the image stays null and ShowFeedback
  // does nothing. Its place is worked out once, from the good face's size.
  if (!feedbackImage_ && MainSwitch(&CMainParams::praisePicture) && skin.goodFace) {
    feedbackImage_ = new CGraphicImage(boardGroup_);
    feedbackImage_->SetVisible(false);
    feedbackImage_->SetTransparent(true);
    const TSize size = PictureSize(skin.goodFace.get());
    feedbackImage_->SetBounds(rootGroup_->Width() / 2 - size.cx / 2, rootGroup_->Height() / 2 - size.cy / 2, size.cx,
                              size.cy);
  }
  ShowWithBox();
}

void TDrillForm::ShowWithBox() {
  const TDrillLaunch launch = Launch();
  if (Messages().GetInitLevel() < 3 && launch.skin)
    InitDrillMessages(Messages(), this, graphicForm_.get(), &screen_, *launch.skin);
  Show();
}

void TDrillForm::RefuseLaunch() {
  // The caller was never hidden: it keeps the screen at once.
  handOver_.Cancel();
  if (Visible()) Hide();
}

void TDrillForm::QueueSound(const UnicodeString& fileName) { soundQueue_.push_back(fileName); }

void TDrillForm::ClearSoundQueue() {
  soundQueue_.clear();
  // The tick plays the entry after this index, so -1 makes it start at entry 0. Left at 2, a new
  // queue of two sounds would count as already played.
  soundIndex_ = -1;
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
  // Off while the tick works, so ResolveTurn runs with the timer stopped; the waiting branches
  // turn it on again. The budget also falls while sounds play and may go below zero, but the turn
  // still waits for the last sound.
  stepTimer_.SetEnabled(false);
  stepBudget_ -= static_cast<int32_t>(stepTimer_.Interval());
  ISoundOutput& sounds = Sounds();
  if (sounds.Playing()) {
    stepTimer_.SetEnabled(true);
  } else if (soundIndex_ + 1 < static_cast<int32_t>(soundQueue_.size())) {
    ++soundIndex_;
    sounds.Play(soundQueue_[static_cast<size_t>(soundIndex_)]);
    stepTimer_.SetEnabled(true);
  } else if (stepBudget_ <= 0) {
    ResolveTurn();
  } else {
    // With no sounds and a budget of 250, the first 100 ms tick leaves 150 and sets that as the
    // interval; the next tick reaches 0 and resolves the turn. The shortened interval stays set
    // afterwards.
    stepTimer_.SetInterval(static_cast<unsigned>(stepBudget_));
    stepTimer_.SetEnabled(true);
  }
}

// One timer serves both phases, and pendingShowMs_ tells them apart. With delayMs 300 and showMs
// 1000 the face stays hidden for 300 ms, then the tick shows it and runs 1000 ms more until it
// hides it. A new call restarts the timer, replacing a face still waiting or shown.
void TDrillForm::ShowFeedback(bool good, unsigned showMs, unsigned delayMs) {
  if (!feedbackImage_) return;
  const CDrillPictures& skin = Pictures();
  feedbackImage_->BringToFront();
  feedbackImage_->SetTransparent(true);
  feedbackImage_->SetBitmap(good ? skin.goodFace.get() : skin.badFace.get());
  praiseTimer_.SetEnabled(false);
  if (delayMs == 0) {
    pendingShowMs_ = 0;
    praiseTimer_.SetInterval(showMs);
    feedbackImage_->SetVisible(true);
  } else {
    praiseTimer_.SetInterval(delayMs);
    pendingShowMs_ = showMs;
    feedbackImage_->SetVisible(false);
  }
  praiseTimer_.SetEnabled(true);
}

void TDrillForm::PochwalaWizTimerTimer() {
  praiseTimer_.SetEnabled(false);
  if (pendingShowMs_ == 0) {
    if (feedbackImage_) feedbackImage_->SetVisible(false);
    boardGroup_->Invalidate();
    if (frame_.feedbackHoldsMouse && scanner_) scanner_->MouseSuspended = false;
    return;
  }
  if (frame_.feedbackHoldsMouse && scanner_) scanner_->MouseSuspended = true;
  praiseTimer_.SetInterval(pendingShowMs_);
  // Cleared only after it has set the interval; the zero makes the next tick hide the face instead
  // of showing it again.
  pendingShowMs_ = 0;
  if (feedbackImage_) {
    feedbackImage_->BringToFront();
    feedbackImage_->SetTransparent(true);
    feedbackImage_->SetVisible(true);
  }
  praiseTimer_.SetEnabled(true);
}

}  // namespace plugin
