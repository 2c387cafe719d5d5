// The show's window: its screen (show area, control buttons, entry
// controls), the launch, the first display of each show, the hand-over
// with the caller, the keys and the switch-scanning set-up.
#include <initializer_list>
#include <memory>

#include "plugins/common/DrillFontStyles.h"
#include "plugins/common/DrillMessages.h"
#include "plugins/common/DrillSound.h"
#include "plugins/common/DrillWindowOptions.h"
#include "plugins/common/KeyChain.h"
#include "plugins/showcase/PokazBitmaps.h"
#include "plugins/showcase/PokazForm.h"
#include "plugins/showcase/PokazModule.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PokazParams.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

// Builds the show's window and carries it from launch to hand-back. BuildScreen makes the
// controls, the scanner and the handlers, and must run before FitToScreen and Start, which use
// them. Start stores the parameters, finds and loads the first entry and asks for the switch of
// windows; the hand-over's callback then runs BeginShow, which starts the timer and the scanning
// and shows the window. EndShow stops all of that and switches back to the caller. Esc reaches
// EndShow from the window and from its box through the key chains set by InstallKeys.
int Cut(double value) { return static_cast<int>(value); }

// The show's own styles beside the drills' table: the caption on the show
// area and in its box, largest first, and the video player's text.
const TFontStyleRow kShowStyles[] = {
    {L"pokaz.label.napis", L"Arial", 120, true, clBlack, 0},
    {L"pokaz.label.napis2", L"Arial", 100, true, clBlack, 0},
    {L"pokaz.label.napis3", L"Arial", 80, true, clBlack, 0},
    {L"pokaz.label.napis4", L"Arial", 60, true, clBlack, 0},
    {L"pokaz.label.napis5", L"Arial", 40, true, clBlack, 0},
    {L"msg.label.napis", L"Arial", 200, true, clBlack, 0},
    {L"msg.label.napis2", L"Arial", 180, true, clBlack, 0},
    {L"msg.label.napis3", L"Arial", 150, true, clBlack, 0},
    {L"msg.label.napis4", L"Arial", 120, true, clBlack, 0},
    {L"msg.label.napis5", L"Arial", 100, true, clBlack, 0},
    {L"msg.label.napis6", L"Arial", 80, true, clBlack, 0},
    {L"msg.label.napis7", L"Arial", 40, true, clBlack, 0},
    {L"msg.label.napis8", L"Arial", 20, true, clBlack, 0},
    {L"def.videoplayer", L"Tahoma", 40, false, clWhite, 0},
};

// Runs before any control is made, because the caption label asks for its style by name. The
// drills' styles go in first, then the show's own rows.
void RegisterShowStyles(const CScreen& screen) {
  CFontsContainer& fonts = GetFontsContainer();
  plugin::RegisterDrillFontStyles(fonts, screen);
  RegisterFontStyles(fonts, screen, kShowStyles);
}

// Only state 0 is tested: if it has a colour bitmap, all four states are taken from the skin.
// Otherwise the button gets a plain size and keeps its position; at a scale of 1.5 both ways that
// is 150 x 75.
void SkinButton(CGraphicButton* button, const CPokazBitmaps& skin, CPokazBitmaps::Button set, const CScreen& screen) {
  if (skin.ButtonState(set, 0)->Color())
    button->SetBitmaps(true, skin.ButtonState(set, 0), skin.ButtonState(set, 1), skin.ButtonState(set, 2),
                       skin.ButtonState(set, 3), true);
  else
    button->SetBounds(kKeepCoordinate, kKeepCoordinate, Cut(100 * screen.scaleX), Cut(50 * screen.scaleY));
}

}  // namespace

// The message box belongs to the module and is only pointed to here, while the skin belongs to the
// window and is deleted in its destructor.
TPForm::TPForm(TComponent* owner, CScreen& screenCopy, bool loadSkin)
    : TForm(owner, plugin::DrillWindowOptions()),
      messageBox_(&PokazMessages()),
      handOver_(*this,
                [this] {
                  // The hand-over starts the show, not Start itself, so the timer does not run
                  // while the first entry is still loading.
                  BeginShow();
                  return true;
                }),
      skin_(new CPokazBitmaps()),
      screen_(screenCopy),
      loadSkin_(loadSkin) {
  // The skin object exists even when it is not loaded, because BuildScreen reads through it
  // without a check.
  if (loadSkin) skin_->Load(screen_);
  // The handler reads params_ without a check, so the timer may be enabled only after Start has
  // set it, as BeginShow does.
  showTimer_.OnTimer = [this](TObject*) { PokazTimerTimer(); };
  // The show's scan button goes with the window.
  handOver_.OnHidden = [this](TForm* hidden) {
    if (hidden == this) startScanButton_->SetVisible(false);
  };
  SetBounds(screen_.screenLeft, screen_.screenTop, Width(), Height());
}

TPForm::~TPForm() {
  // Timer and hand-over stop first, so that neither calls back into a window that is partly gone.
  showTimer_.SetEnabled(false);
  handOver_.Cancel();
  // The module keeps one box for its windows: release it only while it
  // still stands on this one (a newer window may have taken it).
  if (PokazMessages().HostForm() == this) PokazMessages().Release();
  // The order matters: the scanner refers to the graphic form and its controls, and these were
  // given bitmaps of the skin. Each goes before what it uses.
  scanner_.reset();
  graphicForm_.reset();
  delete skin_;
}

void TPForm::BuildScreen() {
  RegisterShowStyles(screen_);
  graphicForm_ = std::make_unique<CGraphicForm>(this);
  graphicForm_->SetBackgroundColor(clBlack);
  graphicForm_->SetBackgroundBitmap(skin_->background.get());
  // Three nested groups: the outer one holds the control buttons, the inner one paints the show
  // area, and the content group in it holds the controls of the entry. Positions in a group count
  // from that group.
  outerGroup_ = new CGraphicGroup(graphicForm_.get());
  outerGroup_->SetTransparent(true);
  innerGroup_ = new CGraphicGroup(outerGroup_);
  innerGroup_->SetBackgroundColor(static_cast<TColor>(plugin::kDrillPageColor));
  contentGroup_ = new CGraphicGroup(innerGroup_);
  contentGroup_->SetTransparent(true);
  BuildEntryControls();
  startButton_ = new CGraphicButton(outerGroup_);
  exitButton_ = new CGraphicButton(outerGroup_);
  pauseButton_ = new CGraphicButton(outerGroup_);
  previousButton_ = new CGraphicButton(outerGroup_);
  nextButton_ = new CGraphicButton(outerGroup_);
  startScanButton_ = new CGraphicButton(outerGroup_);
  startScanButton_->SetVisible(false);
  // One row for each control button keeps its skin set and dump name together; a new button needs
  // a row here and its own OnClick below.
  struct {
    CGraphicButton* button;
    CPokazBitmaps::Button set;
    const wchar_t* name;
  } const controls[] = {
      {startButton_, CPokazBitmaps::kStart, L"bStart"}, {exitButton_, CPokazBitmaps::kStop, L"bStop"},
      {pauseButton_, CPokazBitmaps::kPause, L"bPause"}, {previousButton_, CPokazBitmaps::kPrv, L"bPrv"},
      {nextButton_, CPokazBitmaps::kNext, L"bNext"},    {startScanButton_, CPokazBitmaps::kStartSkan, L"bStartSkan"}};
  for (const auto& c : controls) {
    SkinButton(c.button, *skin_, c.set, screen_);
    SetDumpName(c.button, c.name);
  }
  SetDumpName(innerGroup_, L"showArea");
  SetDumpName(contentGroup_, L"content");
  startButton_->OnClick = [this](TObject*) { ResumeShow(); };
  exitButton_->OnClick = [this](TObject*) { EndShow(); };
  pauseButton_->OnClick = [this](TObject*) { PauseShow(); };
  previousButton_->OnClick = [this](TObject*) { PreviousEntry(); };
  nextButton_->OnClick = [this](TObject*) { NextEntry(); };
  // The box is usable for pictures, texts, videos and the multimedia box
  // from now on; its first show gives it the host's skin for messages.
  messageBox_->InitPanel(this, graphicForm_.get(), &screen_, static_cast<TColor>(plugin::kDrillPageColor), false);
  messageBox_->MaxMediaWidth = screen_.usableWidth;
  messageBox_->MaxMediaHeight = screen_.usableHeight;
  // The scanner needs the start button made above. Its callback installs the keys again, so that
  // Esc still reaches OnKey after the scanner has changed the form's handling.
  scanner_ = plugin::MakeDrillScanner(startScanButton_, [this] { InstallKeys(); });
  // Comes last because it also chains the keys of the box's window, which InitPanel has to
  // prepare, and because OnKey uses the scanner.
  InstallKeys();
}

// The controls are made once and reused for each entry. Handlers made in the loops capture their
// index by value, as the loop variable is gone by the time they run.
void TPForm::BuildEntryControls() {
  captionLabel_ = new CGraphicLabel(contentGroup_);
  captionLabel_->Font.SetStyle(L"pokaz.label.napis");
  captionLabel_->SetTransparent(true);
  captionLabel_->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) { OnCaptionMouseDown(b); };
  SetDumpName(captionLabel_, L"caption");
  // The names follow the picture indexes, the letters last; ShowPictureBox lists its folders in
  // this same order.
  const wchar_t* pictureNames[kPictureCount] = {L"picture", L"photo", L"extraPicture", L"letters"};
  for (size_t i = 0; i < kPictureCount; ++i) {
    pictures_[i] = new CGraphicImage(contentGroup_);
    pictures_[i]->SetAutoSize(false);
    pictures_[i]->SetBackgroundColor(clBlack);
    // The grey frame's edge lets the show area through, so every picture is
    // drawn over what lies behind it (a highlight moving on leaves no
    // shaded edge); the picture itself fills the frame.
    pictures_[i]->SetTransparent(true);
    pictures_[i]->OnMouseDown = [this, i](TObject*, TMouseButton b, TShiftState, int, int) {
      OnPictureMouseDown(i, b);
    };
    SetDumpName(pictures_[i], pictureNames[i]);
  }
  const wchar_t* videoNames[kVideoCount] = {L"phonogesture", L"signLanguage", L"scene"};
  for (size_t v = 0; v < kVideoCount; ++v) {
    players_[v] = new CGraphicVideoPlayer(contentGroup_);
    players_[v]->SetBackgroundColor(clBlack);
    // The grey frame picture is the player's frame; no rectangle of its own.
    players_[v]->SetTransparent(true);
    players_[v]->OnMouseDown = [this, v](TObject*, TMouseButton b, TShiftState, int, int) { OnVideoMouseDown(v, b); };
    players_[v]->OnPlayEnd = [this, v](TObject*) { OnVideoFinished(v); };
    SetDumpName(players_[v], videoNames[v]);
    // This order must match kPlay, kStop and kPause: buttons are stored by loop position but get
    // their handlers by those names.
    const CPokazBitmaps::Button sets[3] = {CPokazBitmaps::kMiniPlay, CPokazBitmaps::kMiniStop,
                                           CPokazBitmaps::kMiniPause};
    const wchar_t* stems[3] = {L"bMiniPlay", L"bMiniStop", L"bMiniPause"};
    for (size_t b = 0; b < 3; ++b) {
      CGraphicButton* button = new CGraphicButton(contentGroup_);
      SkinButton(button, *skin_, sets[b], screen_);
      SetDumpName(button, UnicodeString(stems[b]) + L"." + videoNames[v]);
      videoButtons_[v][b] = button;
    }
    videoButtons_[v][kPlay]->OnClick = [this, v](TObject*) { OnVideoPlay(v); };
    videoButtons_[v][kStop]->OnClick = [this, v](TObject*) { OnVideoStop(v); };
    videoButtons_[v][kPause]->OnClick = [this, v](TObject*) { OnVideoPause(v); };
  }
  // The same order as the item and folder tables in PlaySound, which takes this index; changing
  // one alone would play the wrong sound.
  const CPokazBitmaps::Button soundSets[kSoundCount] = {CPokazBitmaps::kLektor, CPokazBitmaps::kOtoczenie,
                                                       CPokazBitmaps::kOnomatopeja};
  const wchar_t* soundNames[kSoundCount] = {L"bLektor", L"bOtoczenie", L"bOnomatopeja"};
  for (size_t s = 0; s < kSoundCount; ++s) {
    soundButtons_[s] = new CGraphicButton(contentGroup_);
    SkinButton(soundButtons_[s], *skin_, soundSets[s], screen_);
    SetDumpName(soundButtons_[s], soundNames[s]);
    soundButtons_[s]->OnClick = [this, s](TObject*) { PlaySound(s); };
  }
  HideEntryControls(false);
}

void TPForm::FitToScreen() {
  graphicForm_->SetBackgroundOffset(screen_.offsetX, screen_.offsetY);
  outerGroup_->SetBounds(screen_.offsetX, screen_.offsetY, screen_.offsetX + screen_.usableWidth,
                         screen_.offsetY + screen_.usableHeight);
  // Positions are given for scale 1 and cut to whole pixels: at scaleX 0.5 the left edge is 9.5,
  // cut to 9, and the width is 622.
  const int left = Cut(19 * screen_.scaleX), top = Cut(76 * screen_.scaleY);
  const int width = Cut(1244 * screen_.scaleX), height = Cut(930 * screen_.scaleY);
  showArea_ = TRect{left, top, left + width, top + height};
  innerGroup_->SetBounds(left, top, width, height);
  contentGroup_->SetBounds(0, 0, width, height);
  // The vertical scale serves both directions, so the button stands equally far from the left and
  // top edges of the show area.
  const int d = Cut(10 * screen_.scaleY);
  startScanButton_->SetBounds(left + d, top + d, kKeepCoordinate, kKeepCoordinate);
}

// Neither pointer is checked: settings must be a CPokazParams and must not be null, and the caller
// must be a form.
void TPForm::Start(TComponent* caller, IParams* settings) {
  params_ = static_cast<CPokazParams*>(settings);
  // The host passes its main window.
  params_->caller = static_cast<TForm*>(caller);
  // The window can be launched again, so the position of an earlier show is cleared first.
  wordIndex_ = 0;
  entryIndex_ = 0;
  step_ = 0;
  // The show begins at the first word that has an entry.
  for (int32_t w = 0; w < WordCount(); ++w) {
    // With three words of which only the third has an entry, the loop ends with wordIndex_ 2. If
    // none has one, the index stays 0 and the entry list is empty.
    FillEntries(w);
    if (!entries_.empty()) {
      wordIndex_ = w;
      break;
    }
  }
  // The buttons stand in place and in their state before the first entry
  // loads: a box that entry raises brings the window up with them.
  PlaceButtons();
  UpdateNavigation();
  LoadEntry();
  SetUpScanning();
  // Must stay last: the switch leads to BeginShow, which relies on the parameters, the position
  // and the scanner mode set above.
  handOver_.Switch(params_->caller, this);
}

// Only switches the windows, and does nothing before the first Start, when there is no caller to
// go back to. Stopping sounds, videos and the timer is the work of EndShow.
void TPForm::Stop() {
  if (params_) handOver_.Switch(this, params_->caller);
}

// Gives 0 for no scanning, 1 for scanning that steps by itself and 2 for the other mode. Mode 1
// wins if both are on, and scanning switched on without a mode counts as 0. A result other than 0
// also proves that params_ and mainParams are set.
int TPForm::ScanMode() const {
  const CMainParams* main = params_ ? params_->mainParams : nullptr;
  if (!main || !params::IsOn(main->scanning)) return 0;
  if (params::IsOn(main->scanningMode1)) return 1;
  if (params::IsOn(main->scanningMode2)) return 2;
  return 0;
}

// Runs at every Start, so it resets the scanner before adding the components again. The order of
// the AddComponent calls follows the show's own steps: caption, pictures, videos, sounds, letters.
void TPForm::SetUpScanning() {
  scanner_->Reset();
  const int mode = ScanMode();
  scanner_->Mode = mode;
  if (mode == 0) {
    scanner_->UnhookForm(graphicForm_.get());
    // The keys are installed after the hook is changed, here as in the branch below, so that the
    // chain is laid over the form's present handling.
    InstallKeys();
    return;
  }
  scanner_->HookForm(graphicForm_.get(), TRect{0, 0, 0, 0});
  InstallKeys();
  // In this variant the control buttons are scanned too, ahead of the entry's controls.
  if (params::IsOn(params_->mainParams->scanVariantB))
    for (CGraphicComponent* c : std::initializer_list<CGraphicComponent*>{startButton_, pauseButton_, previousButton_,
                                                                          nextButton_, exitButton_})
      scanner_->AddComponent(c, false, false, false);
  scanner_->AddComponent(captionLabel_, false, false, false);
  // Stops short of the letters, which are added at the end, after the sounds.
  for (size_t i = 0; i < kLetters; ++i) scanner_->AddComponent(pictures_[i], false, false, false);
  for (auto& set : videoButtons_)
    for (CGraphicButton* b : set) scanner_->AddComponent(b, false, false, false);
  for (CGraphicButton* b : soundButtons_) scanner_->AddComponent(b, false, false, false);
  scanner_->AddComponent(pictures_[kLetters], false, false, false);
}

// Gives the box its full set-up with the host's skin, unless it has reached level 3 already, so it
// may be called before each use. Without parameters or skin it leaves the box as InitPanel made
// it.
void TPForm::PrepareBox() {
  ShowMessagesExtended& box = *messageBox_;
  if (box.GetInitLevel() < 3 && params_ && params_->skin)
    plugin::InitDrillMessages(box, this, graphicForm_.get(), &screen_, *params_->skin);
}

void TPForm::PlaceButtons() {
  const int mx = Cut(10 * screen_.scaleX), my = Cut(10 * screen_.scaleY);
  // The row is laid from right to left, each button measured from the one before. With a group
  // 1280 wide, buttons 100 wide and scale 1, exit stands at 1170, next at 1060, previous at 950
  // and pause at 840.
  exitButton_->SetBounds(outerGroup_->Width() - exitButton_->Width() - mx, my, kKeepCoordinate, kKeepCoordinate);
  nextButton_->SetBounds(exitButton_->Left() - mx - nextButton_->Width(), my, kKeepCoordinate, kKeepCoordinate);
  previousButton_->SetBounds(nextButton_->Left() - mx - previousButton_->Width(), my, kKeepCoordinate, kKeepCoordinate);
  if (Automatic()) {
    pauseButton_->SetBounds(previousButton_->Left() - mx - pauseButton_->Width(), my, kKeepCoordinate, kKeepCoordinate);
    // Start and pause share one place, as just one of them is shown at a time.
    startButton_->SetBounds(pauseButton_->Left(), pauseButton_->Top(), kKeepCoordinate, kKeepCoordinate);
  }
  // The visible start button is also the mark of a paused show: PokazTimerTimer does not go on
  // while it can be seen.
  startButton_->SetVisible(false);
  pauseButton_->SetVisible(Automatic());
}

void TPForm::BeginShow() {
  PrepareBox();
  PlaceButtons();
  if (Automatic()) {
    // The timer raises the step before using it, so 0 makes the first tick run step 1.
    step_ = 0;
    // The multimedia box waits for its interval in seconds, so 5 becomes 5000 ms; the plain show
    // ticks after 1 ms, as its boxes and sounds do the waiting.
    showTimer_.SetInterval(params_->menuMode == 1 ? static_cast<unsigned>(params_->menuInterval) * 1000u : 1u);
    showTimer_.SetEnabled(true);
  } else {
    showTimer_.SetEnabled(false);
  }
  const int mode = ScanMode();
  if (mode == 1) scanner_->StartAutoStep(params_->mainParams->scanningStep, true);
  if (mode != 0) scanner_->Start(2000);
  // PrepareBox may have made a new box window, which has no key chain yet.
  InstallKeys();
  Show();
}

// Returns true when the key is used up. Esc ends the show in every scan mode.
bool TPForm::OnKey(wchar_t key) {
  if (key == 27) {
    EndShow();
    return true;
  }
  // While scanning hooks the form its own keys follow the window's.
  return ScanMode() == 0 && plugin::ScanningKey(*scanner_, key);
}

bool TPForm::OnBoxKey(wchar_t key) {
  if (key != 27 || !messageBox_->Showing()) return false;
  // The box takes the keyboard while it is up, and in the automatic show
  // one box follows another: Esc there ends the show as well.
  messageBox_->CloseMessage(kMsgResultCancel);
  EndShow();
  return true;
}

void TPForm::InstallKeys() {
  plugin::InstallKeyChain(graphicForm_.get(), [this](wchar_t key) { return OnKey(key); });
  // The box window is made anew by each full set-up of the box.
  plugin::InstallKeyChain(messageBox_->BoxGraphicForm(), [this](wchar_t key) { return OnBoxKey(key); });
}

// The switch comes last, when nothing of the show runs any more. Stopping the sounds also ends the
// wait in RunElement, which lasts only while one is playing.
void TPForm::EndShow() {
  if (ScanMode() != 0) {
    scanner_->StopAutoStep();
    scanner_->Stop();
  }
  plugin::Sounds().Stop();
  StopVideos();
  showTimer_.SetEnabled(false);
  handOver_.Switch(this, params_ ? params_->caller : nullptr);
}
