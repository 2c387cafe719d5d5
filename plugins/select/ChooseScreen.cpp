// The odd-one-out exercise's window: its screen (board, results board,
// buttons), the launch, the hand-over with the host's main window, the
// keys and the switch-scanning set-up.
#include <memory>

#include "plugins/common/Card.h"
#include "plugins/common/DrillFontStyles.h"
#include "plugins/common/DrillMessages.h"
#include "plugins/common/DrillSkin.h"
#include "plugins/common/KeyChain.h"
#include "plugins/select/ChooseBitmaps.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"
#include "shared/model/MainParams.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

int Cut(double value) { return static_cast<int>(value); }

platform::WindowOptions ChooseWindowOptions() {
  platform::WindowOptions options;
  options.title = L"Rivo. Wersja Lumira.";
  return options;
}

}  // namespace

TChForm::TChForm(TComponent* owner, CScreen& screenCopy, bool loadSkin)
    : TForm(owner, ChooseWindowOptions()), skin(new CChooseBitmaps()), screen(screenCopy), loadSkin_(loadSkin) {
  Clock = [] { return platform::Now(); };
  TChooseModule& module = ChooseModule();
  module.window = this;
  module.skin = skin;
  if (loadSkin) skin->Load(screen);
  stepTimer.SetInterval(kStepMs);
  stepTimer.OnTimer = [this](TObject*) { StepTimerTick(); };
  HideTimer.SetInterval(kHandOverMs);
  HideTimer.OnTimer = [this](TObject*) { HideTimerTimer(); };
  PochwalaWizTimer.OnTimer = [this](TObject*) { PochwalaWizTimerTimer(); };
  SetBounds(screen.screenLeft, screen.screenTop, Width(), Height());
}

TChForm::~TChForm() {
  FreeTiles();
  DiscardResults();
  drawer.reset();
  // The module keeps one box for its windows: release it only while it
  // still stands on this one (a newer window may have taken it).
  if (ChooseMessages().HostForm() == this) ChooseMessages().Release();
  scanner.reset();
  rootForm.reset();
  TChooseModule& module = ChooseModule();
  if (module.window == this) {
    module.window = nullptr;
    module.skin = nullptr;
    module.marks = {};
  }
  delete skin;
}

plugin::CBoxTimersPause TChForm::PauseForBox() {
  return plugin::CBoxTimersPause({&stepTimer, &PochwalaWizTimer, &HideTimer}, rootForm.get());
}

int TChForm::AskBox(const UnicodeString& caption, const UnicodeString& text, int buttons) {
  const plugin::CBoxTimersPause pause = PauseForBox();
  if (Ask) return Ask(caption, text, buttons);
  return ChooseMessages().ShowMessage(caption, text, buttons, 0);
}

bool TChForm::MainOn(CGraphicCheckRadio* CMainParams::*box) const {
  return params && params->mainParams && params::IsOn(params->mainParams->*box);
}

void TChForm::BuildScreen() {
  plugin::RegisterDrillFontStyles(GetFontsContainer(), screen);
  rootForm = std::make_unique<CGraphicForm>(this);
  rootForm->SetBackgroundColor(clBlack);
  rootForm->SetBackgroundBitmap(skin->background.get());
  rootGroup = new CGraphicGroup(rootForm.get());
  rootGroup->SetTransparent(true);
  boardGroup = new CGraphicGroup(rootGroup);
  boardGroup->SetBackgroundColor(static_cast<TColor>(plugin::kDrillPageColor));
  resultsGroup = new CGraphicGroup(rootGroup);
  resultsGroup->SetBackgroundColor(static_cast<TColor>(plugin::kDrillPageColor));
  resultsGroup->SetVisible(false);
  resultsBoard = new CGraphicGroup(resultsGroup);
  resultsBoard->SetBackground(true,
                              plugin::FramedPicture(Cut(893 * screen.scaleX), Cut(560 * screen.scaleY),
                                                    skin->boardFrame.get(), skin->boardMargins)
                                  .release(),
                              true, true);
  endButton = new CGraphicButton(rootGroup);
  helpButton = new CGraphicButton(rootGroup);
  scanStartButton = new CGraphicButton(rootGroup);
  scanner = std::make_unique<CSkanGraphicObject>(TRect{0, 0, 0, 0}, scanStartButton, 2);
  struct {
    CGraphicButton* button;
    CChooseBitmaps::Button set;
    const wchar_t* name;
  } const buttons[] = {{endButton, CChooseBitmaps::kStop, L"bStop"},
                       {helpButton, CChooseBitmaps::kHelp, L"bHelp"},
                       {scanStartButton, CChooseBitmaps::kStartSkan, L"bStartSkan"}};
  for (const auto& b : buttons) {
    if (skin->ButtonState(b.set, 0)->Color())
      b.button->SetBitmaps(true, skin->ButtonState(b.set, 0), skin->ButtonState(b.set, 1), skin->ButtonState(b.set, 2),
                           skin->ButtonState(b.set, 3), true);
    else
      b.button->SetBounds(kKeepCoordinate, kKeepCoordinate, Cut(100 * screen.scaleX), Cut(50 * screen.scaleY));
    SetDumpName(b.button, b.name);
  }
  SetDumpName(boardGroup, L"board");
  SetDumpName(resultsGroup, L"results");
  endButton->OnClick = [this](TObject*) { EndDialog(); };
  helpButton->OnClick = [this](TObject*) { HelpClicked(); };
  InstallKeys();
}

void TChForm::PlaceScreen() {
  rootForm->SetBackgroundOffset(screen.offsetX, screen.offsetY);
  rootGroup->SetBounds(screen.offsetX, screen.offsetY, screen.offsetX + screen.usableWidth,
                       screen.offsetY + screen.usableHeight);
}

void TChForm::Start(TComponent*, IParams* settings) {
  params = static_cast<CChooseParams*>(settings);
  if (loadSkin_) skin->LoadForParams(*params, screen);
  // A feedback face freed with "pwiz" off is shown by nobody.
  if (feedbackImage && !skin->goodFace) {
    feedbackImage->SetVisible(false);
    feedbackImage->SetBitmap(nullptr);
  }
  BuildResultsPanel();
  LayoutResultsPanel();
  TChooseModule& module = ChooseModule();
  module.drawing.mediaTypes = params->mediaTypeMap;
  if (&module.drawing.wordIndex != &params->selectionIndex) module.drawing.wordIndex = params->selectionIndex;
  screen = params->screen;
  ResetTask();
  if (!SetUpRound()) {
    // Too little material for even one pair of words: nothing is played,
    // nothing is stored and the host keeps the screen.
    StopScanning();
    AskBox(L"Info", L"Wybierz więcej słów, lub typów multimediów dla gry.", kMsgButtonsOk);
    FreeTiles();
    drawer.reset();
    oddTilesLeft = 0;
    return;
  }
  LayoutRound();
  SwitchWindow(params->caller, this);
}

void TChForm::Stop() {
  if (loadSkin_) skin->Free();
  Hide();
  if (params && params->caller) params->caller->Show();
}

void TChForm::SwitchWindow(TForm* leaving, TForm* entering) {
  HideTimer.SetEnabled(false);
  if (entering == this) ShowWindow();
  else if (entering) entering->Show();
  leavingWindow = leaving;
  enteringWindow = entering;
  HideTimer.SetEnabled(true);
}

void TChForm::HideTimerTimer() {
  HideTimer.SetEnabled(false);
  if (leavingWindow && enteringWindow && leavingWindow->Visible() && enteringWindow->Visible()) {
    leavingWindow->Hide();
  }
  leavingWindow = nullptr;
  enteringWindow = nullptr;
}

void TChForm::ShowWindow() {
  helpButton->SetVisible(true);
  if (!feedbackImage && MainOn(&CMainParams::praisePicture) && skin->goodFace) {
    feedbackImage = new CGraphicImage(boardGroup);
    feedbackImage->SetVisible(false);
    feedbackImage->SetTransparent(true);
    const TSize size = PictureSize(skin->goodFace.get());
    feedbackImage->SetBounds(rootGroup->Width() / 2 - size.cx / 2, rootGroup->Height() / 2 - size.cy / 2, size.cx,
                             size.cy);
  }
  if (ChooseMessages().GetInitLevel() < 3 && params && params->skin)
    plugin::InitDrillMessages(ChooseMessages(), this, rootForm.get(), &screen, *params->skin);
  Show();
}

bool TChForm::KeyPreview(wchar_t key) {
  if (key == 27) {
    EndDialog();
    return true;
  }
  // While scanning hooks the form its own keys follow the window's.
  if (ScanMode() != 0 || !scanner) return false;
  if (key == L'e') scanner->Activate();
  else if (key == L'q') scanner->Previous();
  else if (key == L'w') scanner->Next();
  else return false;
  return true;
}

void TChForm::InstallKeys() {
  plugin::InstallKeyChain(rootForm.get(), [this](wchar_t key) { return KeyPreview(key); });
}

int TChForm::ScanMode() const {
  if (!MainOn(&CMainParams::scanning)) return 0;
  if (MainOn(&CMainParams::scanningMode1)) return 1;
  if (MainOn(&CMainParams::scanningMode2)) return 2;
  return 0;
}

void TChForm::ResetScanning() {
  if (!scanner) return;
  scanner->ResetAll();
  if (MainOn(&CMainParams::scanVariantB)) {
    scanner->AddComponent(endButton, false, false, false);
    scanner->AddComponent(helpButton, false, false, false);
  }
}

void TChForm::SetScanMode() {
  if (!scanner) return;
  const int mode = ScanMode();
  scanner->Mode = mode;
  if (mode == 0) scanner->UnhookForm(rootForm.get());
  else scanner->HookForm(rootForm.get(), TRect{0, 0, 0, 0});
  InstallKeys();
}

void TChForm::StartScanning() {
  const int mode = ScanMode();
  if (mode == 0 || !scanner) return;
  if (mode == 1) scanner->StartAutoStep(params->mainParams->scanningStep, true);
  scanner->Start(2000);
  InstallKeys();
}

void TChForm::StopScanning() {
  if (!scanner || ScanMode() == 0) return;
  scanner->StopAutoStep();
  scanner->Stop();
}
