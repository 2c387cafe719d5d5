// The exercise window's fixed screen, built once at the first run: the font
// styles, the toolkit form with its background, the button row anchored at
// the right, the work area, the test's closed band, the letter tray and the
// results page's members; and the window's key handler.
#include "plugins/common/KeyChain.h"
#include "plugins/common/ResultsList.h"
#include "plugins/exercise/CwForm.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/SkanGraphicObject.h"

namespace {

// Design values on a 1280 × 1024 screen, scaled in floating point and cut
// toward zero.
int Cut(double value) { return static_cast<int>(value); }

struct StyleRow {
  const wchar_t* name;
  const wchar_t* face;
  int height;
  bool scaled;  // false: the same pixel height on every screen
  TColor color;
  TFontStyles style;
};

const StyleRow kStyles[] = {
    {L"zasob.napis.size0", L"Tahoma", 35, true, clBlack, 0},
    {L"zasob.napis.size1", L"Tahoma", 30, true, clBlack, 0},
    {L"zasob.napis.size2", L"Tahoma", 25, true, clBlack, 0},
    {L"zasob.napis.size3", L"Tahoma", 20, true, clBlack, 0},
    {L"zasob.napis.size4", L"Tahoma", 15, true, clBlack, 0},
    {L"zasob.up", L"Tahoma", 35, true, clBlack, 0},
    {L"wyniki", L"Tahoma", 22, true, clBlack, 0},
    {L"def.videoplayer", L"Tahoma", 40, false, clWhite, 0},
    {L"cw.msg.label.napis1", L"Arial", 200, true, clBlack, 0},
    {L"cw.msg.label.napis2", L"Arial", 180, true, clBlack, 0},
    {L"cw.msg.label.napis3", L"Arial", 150, true, clBlack, 0},
    {L"cw.msg.label.napis4", L"Arial", 120, true, clBlack, 0},
    {L"cw.msg.label.napis5", L"Arial", 100, true, clBlack, 0},
    {L"cw.msg.label.napis6", L"Arial", 80, true, clBlack, 0},
    {L"cw.msg.label.napis7", L"Arial", 40, true, clBlack, 0},
    {L"cw.msg.label.napis8", L"Arial", 20, true, clBlack, 0},
    {L"msg.label.caption", L"Tahoma", 24, false, clBlack, fsBold},
    {L"msg.label.msg", L"Tahoma", 19, false, clBlack, 0},
    {L"zasobP1", L"Tahoma", 55, true, clBlack, 0},
};

constexpr TColor kListColour = static_cast<TColor>(0xF6CF6D);
constexpr TColor kListRowColour = static_cast<TColor>(0xFFEBC6);
constexpr TColor kListSecondRowColour = static_cast<TColor>(0xBBFFFF);
constexpr TColor kListBarColour = static_cast<TColor>(0xCEA234);
constexpr int kListBarWidth = 24;

CGraphicButton* NamedButton(CGraphicComponent* parent, const wchar_t* name) {
  auto* button = new CGraphicButton(parent);
  SetDumpName(button, name);
  return button;
}

CGraphicImage* NamedImage(CGraphicComponent* parent, const wchar_t* name) {
  auto* image = new CGraphicImage(parent);
  image->SetTransparent(true);
  SetDumpName(image, name);
  return image;
}

}  // namespace

void TCwForm::BuildScreen() {
  const CScreen& screen = Screen();
  CFontsContainer& fonts = GetFontsContainer();
  for (const StyleRow& row : kStyles)
    fonts.AddStyle(row.name, row.face, row.scaled ? ScaledFontHeight(row.height, screen) : row.height, row.color,
                   row.style);
  messageStyles.clear();
  for (int i = 1; i <= 8; ++i) messageStyles.push_back(L"cw.msg.label.napis" + UnicodeString(std::to_wstring(i)));

  graphicForm = std::make_unique<CGraphicForm>(this);
  graphicForm->SetBackgroundColor(clBlack);
  mainGroup = new CGraphicGroup(graphicForm.get());
  mainGroup->SetTransparent(true);
  SetDumpName(mainGroup, L"mainGroup");
  contentGroup = new CGraphicGroup(mainGroup);
  SetDumpName(contentGroup, L"contentGroup");
  exitButton = NamedButton(mainGroup, L"bExit");
  nextButton = NamedButton(mainGroup, L"bNext");
  prevButton = NamedButton(mainGroup, L"bPrv");
  scanButton = NamedButton(mainGroup, L"bStartSkan");
  resultsButton = NamedButton(mainGroup, L"bResults");
  // The help button is the exercise's: the test gives no hints.
  if (params->mode == 0) helpButton = NamedButton(mainGroup, L"bHelp");
  testClosedBand = new CGraphicGroup(contentGroup);
  testClosedBand->SetTransparent(true);
  testClosedBand->SetVisible(false);
  SetDumpName(testClosedBand, L"testClosedBand");
  letterTray = NamedImage(contentGroup, L"letterTray");
  letterTray->SetVisible(false);
  letterPreview = new CGraphicImage(letterTray);
  letterPreview->SetBackgroundColor(static_cast<TColor>(0xB2B2B2));
  letterPreview->SetAutoSize(false);
  SetDumpName(letterPreview, L"letterPreview");
  resultsGroup = new CGraphicGroup(contentGroup);
  resultsGroup->SetTransparent(true);
  resultsGroup->SetVisible(false);
  SetDumpName(resultsGroup, L"resultsGroup");
  exerciseLegend = NamedImage(resultsGroup, L"exerciseLegend");
  testLegendOpen = NamedImage(resultsGroup, L"testLegendOpen");
  testLegendClosed = NamedImage(resultsGroup, L"testLegendClosed");
  resultsListFrame = NamedImage(resultsGroup, L"resultsListFrame");
  resultsList = plugin::MakeResultsList(resultsListFrame, kListColour, kListRowColour, kListSecondRowColour);
  endTestButton = NamedButton(resultsGroup, L"bEndTest");

  exitButton->OnClick = [this](TObject*) { run_.ExitExercise(); };
  // The scanner, made later, keeps this as the button's former closure.
  scanButton->OnClick = [this](TObject*) { ScanButtonClick(); };
  if (helpButton) helpButton->OnClick = [this](TObject*) { ShowHint(); };
  InstallKeys();
}

void TCwForm::ApplySkin() {
  graphicForm->SetBackgroundBitmap(skin->background.get());
  contentGroup->SetBackgroundColor(static_cast<TColor>(skin->workAreaColour));
  const struct {
    CGraphicButton* button;
    CwButton pictures;
  } buttons[] = {{exitButton, kCwExit},     {nextButton, kCwNext},       {prevButton, kCwPrv},
                 {helpButton, kCwHelp},     {resultsButton, kCwResults}, {endTestButton, kCwEndTest},
                 {scanButton, kCwStartSkan}};
  for (const auto& b : buttons)
    if (b.button)
      b.button->SetBitmaps(true, skin->Button(b.pictures, 0), skin->Button(b.pictures, 1), skin->Button(b.pictures, 2),
                           skin->Button(b.pictures, 3), true);
  CTransBitmap* const bars[6] = {skin->sliders[0].get(),       skin->sliders[1].get(),
                                 skin->sliders[2].get(),       skin->slidersBright[0].get(),
                                 skin->slidersBright[1].get(), skin->slidersBright[2].get()};
  resultsList->SetVertScrollBar(kListBarWidth, kListBarColour, kListBarColour, 0, bars);
}

void TCwForm::LayoutScreen() {
  const CScreen& screen = Screen();
  const double sx = screen.scaleX;
  const double sy = screen.scaleY;
  graphicForm->SetBackgroundOffset(screen.offsetX, screen.offsetY);
  mainGroup->SetBounds(screen.offsetX, screen.offsetY, skin->background->Width(), skin->background->Height());
  contentGroup->SetBounds(Cut(15 * sx), Cut(72 * sy), Cut(1252 * sx), Cut(938 * sy));

  testClosedBand->SetBounds(kKeepCoordinate, kKeepCoordinate, contentGroup->Width() - 40, Cut(30 * sx));
  testClosedLabel = new CGraphicLabel(testClosedBand);
  // Its black text stands on the step itself: an opaque label would paint
  // a black box over it.
  testClosedLabel->SetTransparent(true);
  testClosedLabel->Font.SetStyle(L"wyniki");
  testClosedLabel->SetAlignment(0x11);
  testClosedLabel->Text = L"test zakończony - brak możliwości dokonywania zmian";
  testClosedLabel->AutoSize(false);
  testClosedLabel->SetBounds((testClosedBand->Width() - testClosedLabel->Width()) / 2,
                             (testClosedBand->Height() - testClosedLabel->Height()) / 2, kKeepCoordinate,
                             kKeepCoordinate);

  // The row runs leftwards from the exit button, 20 design units apart.
  const int top = Cut(20 * sy);
  exitButton->SetBounds(Cut(contentGroup->Width() - exitButton->Width() - 20 * sx), top, kKeepCoordinate,
                        kKeepCoordinate);
  CGraphicButton* previous = exitButton;
  for (CGraphicButton* button : {nextButton, prevButton, resultsButton, helpButton}) {
    if (!button) continue;
    button->SetBounds(Cut(previous->Left() - button->Width() - 20 * sx), top, kKeepCoordinate, kKeepCoordinate);
    previous = button;
  }
  scanButton->SetBounds(Cut(20 * sx), Cut(20 * sy), kKeepCoordinate, kKeepCoordinate);
  resultsGroup->SetBounds(0, 0, contentGroup->Width(), contentGroup->Height());
  resultsList->AddColumn(Cut(40 * sx), L"");
  resultsList->AddColumn(Cut(50 * sx), L"");
  resultsList->AddColumn(Cut(250 * sx), L"");
  LayoutResultsPage();
}

bool TCwForm::HandleKey(wchar_t key) {
  if (key == 27) {
    run_.ExitExercise();
    return true;
  }
  // The scanner's own keys are the window's while it runs (the start
  // button is hidden then): e answers, p enlarges, q and w step.
  if (!scanner || !ScanningOn() || scanButton->Visible()) return false;
  switch (key) {
    case L'e':
      scanner->Activate();
      return true;
    case L'p':
      run_.enlargeRequested = true;
      scanner->Activate();
      run_.enlargeRequested = false;
      return true;
    case L'q':
      scanner->Previous();
      return true;
    case L'w':
      scanner->Next();
      return true;
    default:
      return false;
  }
}

void TCwForm::InstallKeys() {
  plugin::InstallKeyChain(graphicForm.get(), [this](wchar_t key) { return HandleKey(key); });
}
