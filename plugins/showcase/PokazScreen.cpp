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

void RegisterShowStyles(const CScreen& screen) {
  CFontsContainer& fonts = GetFontsContainer();
  plugin::RegisterDrillFontStyles(fonts, screen);
  RegisterFontStyles(fonts, screen, kShowStyles);
}

void Skin(CGraphicButton* button, const CPokazBitmaps& skin, CPokazBitmaps::Button set, const CScreen& screen) {
  if (skin.ButtonState(set, 0)->Color())
    button->SetBitmaps(true, skin.ButtonState(set, 0), skin.ButtonState(set, 1), skin.ButtonState(set, 2),
                       skin.ButtonState(set, 3), true);
  else
    button->SetBounds(kKeepCoordinate, kKeepCoordinate, Cut(100 * screen.scaleX), Cut(50 * screen.scaleY));
}

}  // namespace

TPForm::TPForm(TComponent* owner, CScreen& screenCopy, bool loadSkin)
    : TForm(owner, plugin::DrillWindowOptions()),
      messageBox(&PokazMessages()),
      handOver(*this,
               [this] {
                 BeginShow();
                 return true;
               }),
      skin(new CPokazBitmaps()),
      screen(screenCopy),
      loadSkin_(loadSkin) {
  if (loadSkin) skin->Load(screen);
  PokazTimer.OnTimer = [this](TObject*) { PokazTimerTimer(); };
  // The show's scan button goes with the window.
  handOver.OnHidden = [this](TForm* hidden) {
    if (hidden == this) startScanButton->SetVisible(false);
  };
  SetBounds(screen.screenLeft, screen.screenTop, Width(), Height());
}

TPForm::~TPForm() {
  PokazTimer.SetEnabled(false);
  handOver.Cancel();
  // The module keeps one box for its windows: release it only while it
  // still stands on this one (a newer window may have taken it).
  if (PokazMessages().HostForm() == this) PokazMessages().Release();
  scanner.reset();
  graphicForm.reset();
  delete skin;
}

void TPForm::BuildScreen() {
  RegisterShowStyles(screen);
  graphicForm = std::make_unique<CGraphicForm>(this);
  graphicForm->SetBackgroundColor(clBlack);
  graphicForm->SetBackgroundBitmap(skin->background.get());
  outerGroup = new CGraphicGroup(graphicForm.get());
  outerGroup->SetTransparent(true);
  innerGroup = new CGraphicGroup(outerGroup);
  innerGroup->SetBackgroundColor(static_cast<TColor>(plugin::kDrillPageColor));
  contentGroup = new CGraphicGroup(innerGroup);
  contentGroup->SetTransparent(true);
  BuildEntryControls();
  startButton = new CGraphicButton(outerGroup);
  exitButton = new CGraphicButton(outerGroup);
  pauseButton = new CGraphicButton(outerGroup);
  previousButton = new CGraphicButton(outerGroup);
  nextButton = new CGraphicButton(outerGroup);
  startScanButton = new CGraphicButton(outerGroup);
  startScanButton->SetVisible(false);
  struct {
    CGraphicButton* button;
    CPokazBitmaps::Button set;
    const wchar_t* name;
  } const controls[] = {{startButton, CPokazBitmaps::kStart, L"bStart"},
                        {exitButton, CPokazBitmaps::kStop, L"bStop"},
                        {pauseButton, CPokazBitmaps::kPause, L"bPause"},
                        {previousButton, CPokazBitmaps::kPrv, L"bPrv"},
                        {nextButton, CPokazBitmaps::kNext, L"bNext"},
                        {startScanButton, CPokazBitmaps::kStartSkan, L"bStartSkan"}};
  for (const auto& c : controls) {
    Skin(c.button, *skin, c.set, screen);
    SetDumpName(c.button, c.name);
  }
  SetDumpName(innerGroup, L"showArea");
  SetDumpName(contentGroup, L"content");
  startButton->OnClick = [this](TObject*) { ResumeShow(); };
  exitButton->OnClick = [this](TObject*) { EndShow(); };
  pauseButton->OnClick = [this](TObject*) { PauseShow(); };
  previousButton->OnClick = [this](TObject*) { PreviousEntry(); };
  nextButton->OnClick = [this](TObject*) { NextEntry(); };
  // The box is usable for pictures, texts, videos and the multimedia box
  // from now on; its first show gives it the host's skin for messages.
  messageBox->InitPanel(this, graphicForm.get(), &screen, static_cast<TColor>(plugin::kDrillPageColor), false);
  messageBox->MaxMediaWidth = screen.usableWidth;
  messageBox->MaxMediaHeight = screen.usableHeight;
  scanner = plugin::MakeDrillScanner(startScanButton, [this] { InstallKeys(); });
  InstallKeys();
}

void TPForm::BuildEntryControls() {
  captionLabel = new CGraphicLabel(contentGroup);
  captionLabel->Font.SetStyle(L"pokaz.label.napis");
  captionLabel->SetTransparent(true);
  captionLabel->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) { OnCaptionMouseDown(b); };
  SetDumpName(captionLabel, L"caption");
  const wchar_t* pictureNames[kPictureCount] = {L"picture", L"photo", L"extraPicture", L"letters"};
  for (size_t i = 0; i < kPictureCount; ++i) {
    pictures[i] = new CGraphicImage(contentGroup);
    pictures[i]->SetAutoSize(false);
    pictures[i]->SetBackgroundColor(clBlack);
    // The grey frame's edge lets the show area through, so every picture is
    // drawn over what lies behind it (a highlight moving on leaves no
    // shaded edge); the picture itself fills the frame.
    pictures[i]->SetTransparent(true);
    pictures[i]->OnMouseDown = [this, i](TObject*, TMouseButton b, TShiftState, int, int) { OnPictureMouseDown(i, b); };
    SetDumpName(pictures[i], pictureNames[i]);
  }
  const wchar_t* videoNames[kVideoCount] = {L"phonogesture", L"signLanguage", L"scene"};
  for (size_t v = 0; v < kVideoCount; ++v) {
    players[v] = new CGraphicVideoPlayer(contentGroup);
    players[v]->SetBackgroundColor(clBlack);
    // The grey frame picture is the player's frame; no rectangle of its own.
    players[v]->SetTransparent(true);
    players[v]->OnMouseDown = [this, v](TObject*, TMouseButton b, TShiftState, int, int) { OnVideoMouseDown(v, b); };
    players[v]->OnPlayEnd = [this, v](TObject*) { OnVideoFinished(v); };
    SetDumpName(players[v], videoNames[v]);
    const CPokazBitmaps::Button sets[3] = {CPokazBitmaps::kMiniPlay, CPokazBitmaps::kMiniStop,
                                           CPokazBitmaps::kMiniPause};
    const wchar_t* stems[3] = {L"bMiniPlay", L"bMiniStop", L"bMiniPause"};
    for (size_t b = 0; b < 3; ++b) {
      CGraphicButton* button = new CGraphicButton(contentGroup);
      Skin(button, *skin, sets[b], screen);
      SetDumpName(button, UnicodeString(stems[b]) + L"." + videoNames[v]);
      videoButtons[v][b] = button;
    }
    videoButtons[v][kPlay]->OnClick = [this, v](TObject*) { OnVideoPlay(v); };
    videoButtons[v][kStop]->OnClick = [this, v](TObject*) { OnVideoStop(v); };
    videoButtons[v][kPause]->OnClick = [this, v](TObject*) { OnVideoPause(v); };
  }
  const CPokazBitmaps::Button soundSets[kSoundCount] = {CPokazBitmaps::kLektor, CPokazBitmaps::kOtoczenie,
                                                       CPokazBitmaps::kOnomatopeja};
  const wchar_t* soundNames[kSoundCount] = {L"bLektor", L"bOtoczenie", L"bOnomatopeja"};
  for (size_t s = 0; s < kSoundCount; ++s) {
    soundButtons[s] = new CGraphicButton(contentGroup);
    Skin(soundButtons[s], *skin, soundSets[s], screen);
    SetDumpName(soundButtons[s], soundNames[s]);
    soundButtons[s]->OnClick = [this, s](TObject*) { PlaySound(s); };
  }
  HideEntryControls(false);
}

void TPForm::FitToScreen() {
  graphicForm->SetBackgroundOffset(screen.offsetX, screen.offsetY);
  outerGroup->SetBounds(screen.offsetX, screen.offsetY, screen.offsetX + screen.usableWidth,
                        screen.offsetY + screen.usableHeight);
  const int left = Cut(19 * screen.scaleX), top = Cut(76 * screen.scaleY);
  const int width = Cut(1244 * screen.scaleX), height = Cut(930 * screen.scaleY);
  showArea = TRect{left, top, left + width, top + height};
  innerGroup->SetBounds(left, top, width, height);
  contentGroup->SetBounds(0, 0, width, height);
  const int d = Cut(10 * screen.scaleY);
  startScanButton->SetBounds(left + d, top + d, kKeepCoordinate, kKeepCoordinate);
}

void TPForm::Start(TComponent* caller, IParams* settings) {
  params = static_cast<CPokazParams*>(settings);
  // The host passes its main window.
  params->caller = static_cast<TForm*>(caller);
  wordIndex = 0;
  entryIndex = 0;
  step = 0;
  // The show begins at the first word that has an entry.
  for (int32_t w = 0; w < WordCount(); ++w) {
    FillEntries(w);
    if (!entries.empty()) {
      wordIndex = w;
      break;
    }
  }
  // The buttons stand in place and in their state before the first entry
  // loads: a box that entry raises brings the window up with them.
  PlaceButtons();
  UpdateNavigation();
  LoadEntry();
  SetUpScanning();
  handOver.Switch(params->caller, this);
}

void TPForm::Stop() {
  if (params) handOver.Switch(this, params->caller);
}

int TPForm::ScanMode() const {
  const CMainParams* main = params ? params->mainParams : nullptr;
  if (!main || !params::IsOn(main->scanning)) return 0;
  if (params::IsOn(main->scanningMode1)) return 1;
  if (params::IsOn(main->scanningMode2)) return 2;
  return 0;
}

void TPForm::SetUpScanning() {
  scanner->Reset();
  const int mode = ScanMode();
  scanner->Mode = mode;
  if (mode == 0) {
    scanner->UnhookForm(graphicForm.get());
    InstallKeys();
    return;
  }
  scanner->HookForm(graphicForm.get(), TRect{0, 0, 0, 0});
  InstallKeys();
  if (params::IsOn(params->mainParams->scanVariantB))
    for (CGraphicComponent* c : std::initializer_list<CGraphicComponent*>{startButton, pauseButton, previousButton,
                                                                          nextButton, exitButton})
      scanner->AddComponent(c, false, false, false);
  scanner->AddComponent(captionLabel, false, false, false);
  for (size_t i = 0; i < kLetters; ++i) scanner->AddComponent(pictures[i], false, false, false);
  for (auto& set : videoButtons)
    for (CGraphicButton* b : set) scanner->AddComponent(b, false, false, false);
  for (CGraphicButton* b : soundButtons) scanner->AddComponent(b, false, false, false);
  scanner->AddComponent(pictures[kLetters], false, false, false);
}

void TPForm::PrepareBox() {
  ShowMessagesExtended& box = *messageBox;
  if (box.GetInitLevel() < 3 && params && params->skin)
    plugin::InitDrillMessages(box, this, graphicForm.get(), &screen, *params->skin);
}

void TPForm::PlaceButtons() {
  const int mx = Cut(10 * screen.scaleX), my = Cut(10 * screen.scaleY);
  exitButton->SetBounds(outerGroup->Width() - exitButton->Width() - mx, my, kKeepCoordinate, kKeepCoordinate);
  nextButton->SetBounds(exitButton->Left() - mx - nextButton->Width(), my, kKeepCoordinate, kKeepCoordinate);
  previousButton->SetBounds(nextButton->Left() - mx - previousButton->Width(), my, kKeepCoordinate, kKeepCoordinate);
  if (Automatic()) {
    pauseButton->SetBounds(previousButton->Left() - mx - pauseButton->Width(), my, kKeepCoordinate, kKeepCoordinate);
    startButton->SetBounds(pauseButton->Left(), pauseButton->Top(), kKeepCoordinate, kKeepCoordinate);
  }
  startButton->SetVisible(false);
  pauseButton->SetVisible(Automatic());
}

void TPForm::BeginShow() {
  PrepareBox();
  PlaceButtons();
  if (Automatic()) {
    step = 0;
    PokazTimer.SetInterval(params->menuMode == 1 ? static_cast<unsigned>(params->menuInterval) * 1000u : 1u);
    PokazTimer.SetEnabled(true);
  } else {
    PokazTimer.SetEnabled(false);
  }
  const int mode = ScanMode();
  if (mode == 1) scanner->StartAutoStep(params->mainParams->scanningStep, true);
  if (mode != 0) scanner->Start(2000);
  InstallKeys();
  Show();
}

bool TPForm::OnKey(wchar_t key) {
  if (key == 27) {
    EndShow();
    return true;
  }
  // While scanning hooks the form its own keys follow the window's.
  if (ScanMode() != 0) return false;
  if (key == L'e') scanner->Activate();
  else if (key == L'w') scanner->Next();
  else if (key == L'q') scanner->Previous();
  else return false;
  return true;
}

bool TPForm::OnBoxKey(wchar_t key) {
  if (key != 27 || !messageBox->Showing()) return false;
  // The box takes the keyboard while it is up, and in the automatic show
  // one box follows another: Esc there ends the show as well.
  messageBox->CloseMessage(kMsgResultCancel);
  EndShow();
  return true;
}

void TPForm::InstallKeys() {
  plugin::InstallKeyChain(graphicForm.get(), [this](wchar_t key) { return OnKey(key); });
  // The box window is made anew by each full set-up of the box.
  plugin::InstallKeyChain(messageBox->BoxGraphicForm(), [this](wchar_t key) { return OnBoxKey(key); });
}

void TPForm::EndShow() {
  if (ScanMode() != 0) {
    scanner->StopAutoStep();
    scanner->Stop();
  }
  plugin::Sounds().Stop();
  StopVideos();
  PokazTimer.SetEnabled(false);
  handOver.Switch(this, params ? params->caller : nullptr);
}
