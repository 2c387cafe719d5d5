// The memory game's window: its screen (board, results panel, buttons), the
// launch, the hand-over with the host's main window, the keys and the
// switch-scanning set-up.
#include <memory>

#include "plugins/common/Card.h"
#include "plugins/common/DrillFontStyles.h"
#include "plugins/common/DrillMessages.h"
#include "plugins/common/DrillSkin.h"
#include "plugins/common/DrillSound.h"
#include "plugins/common/KeyChain.h"
#include "plugins/pairs/MemoryBitmaps.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/MemoryParams.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessages.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

int Cut(double value) { return static_cast<int>(value); }

platform::WindowOptions MemoryWindowOptions() {
  platform::WindowOptions options;
  options.title = L"Rivo. Wersja Lumira.";
  return options;
}

}  // namespace

TMForm::TMForm(TComponent* owner, CScreen& screenCopy, bool loadSkin)
    : TForm(owner, MemoryWindowOptions()), skin(new CMemoryBitmaps()), screen(screenCopy), loadSkin_(loadSkin) {
  if (loadSkin) skin->Load(screen);
  stepTimer.SetInterval(kStepMs);
  stepTimer.OnTimer = [this](TObject*) { StepTimerTick(); };
  HideTimer.SetInterval(kHandOverMs);
  HideTimer.OnTimer = [this](TObject*) { HideTimerTimer(); };
  PochwalaWizTimer.OnTimer = [this](TObject*) { PochwalaWizTimerTimer(); };
  HelpTimer.SetInterval(kHelpMs);
  HelpTimer.OnTimer = [this](TObject*) { HelpTimerTimer(); };
  SetBounds(screen.screenLeft, screen.screenTop, Width(), Height());
}

TMForm::~TMForm() {
  FreeCards();
  DiscardResult();
  // The module keeps one box for its windows: release it only while it
  // still stands on this one (a newer window may have taken it).
  if (MemoryMessages().HostForm() == this) MemoryMessages().Release();
  scan.reset();
  graphicForm.reset();
  delete skin;
}

int TMForm::AskBox(const UnicodeString& caption, const UnicodeString& text, int buttons) {
  const plugin::CBoxTimersPause pause = PauseForBox();
  if (Ask) return Ask(caption, text, buttons);
  return MemoryMessages().ShowMessage(caption, text, buttons, 0);
}

plugin::CBoxTimersPause TMForm::PauseForBox() {
  return plugin::CBoxTimersPause({&stepTimer, &PochwalaWizTimer, &HelpTimer, &HideTimer}, graphicForm.get());
}

void TMForm::BuildScreen() {
  plugin::RegisterDrillFontStyles(GetFontsContainer(), screen);
  graphicForm = std::make_unique<CGraphicForm>(this);
  graphicForm->SetBackgroundColor(clBlack);
  graphicForm->SetBackgroundBitmap(skin->background.get());
  rootGroup = new CGraphicGroup(graphicForm.get());
  rootGroup->SetTransparent(true);
  boardGroup = new CGraphicGroup(rootGroup);
  boardGroup->SetBackgroundColor(static_cast<TColor>(plugin::kDrillPageColor));
  resultsGroup = new CGraphicGroup(rootGroup);
  resultsGroup->SetBackgroundColor(static_cast<TColor>(plugin::kDrillPageColor));
  resultsGroup->SetVisible(false);
  resultsPanel = new CGraphicGroup(resultsGroup);
  resultsPanel->SetBackground(
      true, plugin::FramedPicture(Cut(893 * screen.scaleX), Cut(398 * screen.scaleY), skin->resultsFrame.get(), skin->frameMargins)
                .release(),
      true, true);
  endButton = new CGraphicButton(rootGroup);
  helpButton = new CGraphicButton(rootGroup);
  startScanButton = new CGraphicButton(rootGroup);
  scan = std::make_unique<CSkanGraphicObject>(TRect{0, 0, 0, 0}, startScanButton, 2);
  struct {
    CGraphicButton* button;
    CMemoryBitmaps::Button set;
  } const buttons[] = {{endButton, CMemoryBitmaps::kStop},
                       {helpButton, CMemoryBitmaps::kHelp},
                       {startScanButton, CMemoryBitmaps::kStartSkan}};
  for (const auto& b : buttons) {
    if (skin->ButtonState(b.set, 0) && skin->ButtonState(b.set, 0)->Color())
      b.button->SetBitmaps(true, skin->ButtonState(b.set, 0), skin->ButtonState(b.set, 1), skin->ButtonState(b.set, 2),
                           skin->ButtonState(b.set, 3), true);
    else
      b.button->SetBounds(kKeepCoordinate, kKeepCoordinate, Cut(100 * screen.scaleX), Cut(50 * screen.scaleY));
  }
  SetDumpName(endButton, L"bStop");
  SetDumpName(helpButton, L"bHelp");
  SetDumpName(startScanButton, L"bStartSkan");
  SetDumpName(boardGroup, L"board");
  SetDumpName(resultsGroup, L"results");
  endButton->OnClick = [this](TObject*) { EndTask(); };
  helpButton->OnClick = [this](TObject*) { HelpClick(); };
  InstallKeys();
}

void TMForm::FitToScreen() {
  graphicForm->SetBackgroundOffset(screen.offsetX, screen.offsetY);
  rootGroup->SetBounds(screen.offsetX, screen.offsetY, screen.offsetX + screen.usableWidth,
                       screen.offsetY + screen.usableHeight);
}

void TMForm::Start(TComponent*, IParams* settings) {
  params = static_cast<CMemoryParams*>(settings);
  if (loadSkin_) skin->LoadForParams(*params, screen);
  BuildResultsPanel();
  LayoutResultsPanel();
  TMemoryModule& module = MemoryModule();
  module.drawing.mediaTypes = params->mediaTypeMap;
  if (&module.drawing.wordIndex != &params->selectionIndex) module.drawing.wordIndex = params->selectionIndex;
  screen = params->screen;
  if (!DealBoard()) return;
  LayoutBoard();
  SwitchForms(params->caller, this);
}

void TMForm::Stop() {
  if (loadSkin_) skin->FreeForParams();
  Hide();
  if (params && params->caller) params->caller->Show();
}

void TMForm::BuildResultsPanel() {
  // Built once: later launches only point the captions at this launch's
  // pictures, so that no control keeps a picture freed in between.
  if (!resultLabels[0]) {
    for (size_t i = 0; i < valueBoxes.size(); ++i) valueBoxes[i] = new CGraphicImage(resultsPanel);
    for (size_t i = 0; i < resultLabels.size(); ++i) {
      resultLabels[i] = new CGraphicLabel(valueBoxes[i]);
      // The value stands on its box's framed paper.
      resultLabels[i]->SetTransparent(true);
      resultLabels[i]->Font.SetStyle(L"wyniki.label");
      resultLabels[i]->SetAlignment(0x11);
      resultLabels[i]->Invalidate();
    }
    const wchar_t* names[kResultCount] = {L"errors", L"points", L"minutes", L"seconds"};
    for (size_t i = 0; i < resultLabels.size(); ++i) SetDumpName(resultLabels[i], names[i]);
    for (CGraphicImage*& caption : captionImages) {
      caption = new CGraphicImage(resultsPanel);
      caption->SetTransparent(true);
    }
  }
  // Caption order: errors, game time, minutes, points, seconds, title.
  for (size_t i = 0; i < captionImages.size(); ++i) captionImages[i]->SetBitmap(skin->captions[i].get());
}

void TMForm::LayoutResultsPanel() {
  const int a = Cut(10 * screen.scaleX);
  const int b = Cut(10 * screen.scaleY);
  const int W = resultsPanel->Width();
  const int H = resultsPanel->Height();
  CGraphicImage* errorsCaption = captionImages[CMemoryBitmaps::kBledy];
  CGraphicImage* timeCaption = captionImages[CMemoryBitmaps::kCzasGry];
  CGraphicImage* minCaption = captionImages[CMemoryBitmaps::kMin];
  CGraphicImage* pointsCaption = captionImages[CMemoryBitmaps::kPunkty];
  CGraphicImage* secCaption = captionImages[CMemoryBitmaps::kS];
  CGraphicImage* title = captionImages[CMemoryBitmaps::kWyniki];
  title->SetBounds(W / 2 - title->Width() / 2, b, kKeepCoordinate, kKeepCoordinate);
  const int e = (H - title->Height() - 2 * b - 3 * pointsCaption->Height()) / 4;
  const int g = Cut(350 * screen.scaleX);
  const int boxLeft = Cut(379 * screen.scaleX);
  const int boxW = Cut(117 * screen.scaleX);
  const int boxH = Cut(75 * screen.scaleY);
  auto rightAt = [](CGraphicImage* image, int right, int y) {
    image->SetBounds(right - image->Width(), y - image->Height() / 2, kKeepCoordinate, kKeepCoordinate);
  };
  auto leftAt = [](CGraphicImage* image, int left, int y) {
    image->SetBounds(left, y - image->Height() / 2, kKeepCoordinate, kKeepCoordinate);
  };
  auto box = [&](Result r, int left, int y) { valueBoxes[r]->SetBounds(left, y - boxH / 2, boxW, boxH); };
  const int y1 = b + title->Top() + title->Height() + e + pointsCaption->Height() / 2;
  rightAt(pointsCaption, g, y1);
  box(kPoints, boxLeft, y1);
  const int y2 = y1 + e + pointsCaption->Height();
  rightAt(errorsCaption, g, y2);
  box(kErrors, boxLeft, y2);
  const int y3 = y2 + e + errorsCaption->Height();
  rightAt(timeCaption, g, y3);
  box(kMinutes, boxLeft, y3);
  leftAt(minCaption, valueBoxes[kMinutes]->Left() + valueBoxes[kMinutes]->Width() + a, y3);
  box(kSeconds, minCaption->Left() + minCaption->Width() + a, y3);
  leftAt(secCaption, valueBoxes[kSeconds]->Left() + valueBoxes[kSeconds]->Width() + a, y3);
  for (size_t i = 0; i < resultLabels.size(); ++i)
    resultLabels[i]->SetBounds(0, 0, valueBoxes[i]->Width(), valueBoxes[i]->Height());
  for (CGraphicImage* valueBox : valueBoxes) {
    valueBox->SetTransparent(true);
    valueBox->TakeBitmap(plugin::FramedPicture(boxW, boxH, skin->editFrame.get(), skin->editMargins).release());
  }
  const wchar_t* placeholders[kResultCount] = {L"342", L"29", L"3", L"48"};
  for (size_t i = 0; i < resultLabels.size(); ++i) resultLabels[i]->Text = placeholders[i];
}

void TMForm::SwitchForms(TForm* hide, TForm* show) {
  HideTimer.SetEnabled(false);
  if (show == this) ShowWindow();
  else if (show) show->Show();
  formToHide = hide;
  formShown = show;
  HideTimer.SetEnabled(true);
}

void TMForm::HideTimerTimer() {
  HideTimer.SetEnabled(false);
  if (!formToHide || !formShown || !formToHide->Visible() || !formShown->Visible()) return;
  formToHide->Hide();
  formToHide = nullptr;
  formShown = nullptr;
}

void TMForm::ShowWindow() {
  StartScanning();
  helpButton->SetVisible(true);
  if (!feedbackImage && MainSwitch(&CMainParams::praisePicture) && skin->goodFace) {
    feedbackImage = new CGraphicImage(boardGroup);
    feedbackImage->SetVisible(false);
    feedbackImage->SetTransparent(true);
    SetDumpName(feedbackImage, L"feedback");
    const TSize size = PictureSize(skin->goodFace.get());
    feedbackImage->SetBounds(rootGroup->Width() / 2 - size.cx / 2, rootGroup->Height() / 2 - size.cy / 2, size.cx,
                             size.cy);
  }
  if (MemoryMessages().GetInitLevel() < 3 && params && params->skin)
    plugin::InitDrillMessages(MemoryMessages(), this, graphicForm.get(), &screen, *params->skin);
  Show();
}

bool TMForm::HandleKey(wchar_t key) {
  if (key == 27) {
    EndTask();
    return true;
  }
  // While scanning hooks the form its own keys follow the window's.
  if (ScanMode() != 0 || !scan) return false;
  if (key == L'e') scan->Activate();
  else if (key == L'q') scan->Previous();
  else if (key == L'w') scan->Next();
  else return false;
  return true;
}

void TMForm::InstallKeys() {
  plugin::InstallKeyChain(graphicForm.get(), [this](wchar_t key) { return HandleKey(key); });
}

bool TMForm::MainSwitch(CGraphicCheckRadio* CMainParams::*box) const {
  const CMainParams* main = params ? params->mainParams : nullptr;
  return main && params::IsOn(main->*box);
}

int TMForm::ScanMode() const {
  if (!MainSwitch(&CMainParams::scanning)) return 0;
  if (MainSwitch(&CMainParams::scanningMode1)) return 1;
  if (MainSwitch(&CMainParams::scanningMode2)) return 2;
  return 0;
}

void TMForm::ResetScanList() {
  if (!scan) return;
  scan->Reset();
  if (MainSwitch(&CMainParams::scanVariantB)) {
    scan->AddComponent(endButton, false, false, false);
    scan->AddComponent(helpButton, false, false, false);
  }
}

void TMForm::ApplyScanMode() {
  const int mode = ScanMode();
  scan->Mode = mode;
  if (mode == 0) scan->UnhookForm(graphicForm.get());
  else scan->HookForm(graphicForm.get(), TRect{0, 0, 0, 0});
  InstallKeys();
}

void TMForm::StartScanning() {
  const int mode = ScanMode();
  if (mode == 0 || !scan) return;
  if (mode == 1) scan->StartAutoStep(params->mainParams->scanningStep, true);
  scan->Start(2000);
  InstallKeys();
}

void TMForm::StopScanning() {
  if (!scan || ScanMode() == 0) return;
  scan->StopAutoStep();
  scan->Stop();
}
