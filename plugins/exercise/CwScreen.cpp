// The exercise window's fixed screen, built once at the first run: the font
// styles, the toolkit form with its background, the button row anchored at
// the right, the work area, the test's closed band, the letter tray and the
// results page's members; and the window's key handler.
#include "plugins/common/DrillControls.h"
#include "plugins/common/DrillFontStyles.h"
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

// The labels choose their fonts by these names: LayoutScreen uses "wyniki" for the closed band,
// and the step builders start captions and tile numbers in "zasob.up". Renaming a row means
// changing its users too.
const TFontStyleRow kStyles[] = {
    {L"zasob.napis.size0", L"Tahoma", 35, true, clBlack, 0},
    {L"zasob.napis.size1", L"Tahoma", 30, true, clBlack, 0},
    {L"zasob.napis.size2", L"Tahoma", 25, true, clBlack, 0},
    {L"zasob.napis.size3", L"Tahoma", 20, true, clBlack, 0},
    {L"zasob.napis.size4", L"Tahoma", 15, true, clBlack, 0},
    {L"zasob.up", L"Tahoma", 35, true, clBlack, 0},
    {L"wyniki", L"Tahoma", 22, true, clBlack, 0},
    {L"def.videoplayer", L"Tahoma", 40, false, clWhite, 0},
    {L"msg.label.caption", L"Tahoma", 24, false, clBlack, fsBold},
    {L"msg.label.msg", L"Tahoma", 19, false, clBlack, 0},
    {L"zasobP1", L"Tahoma", 55, true, clBlack, 0},
};

using plugin::NamedButton;
using plugin::NamedImage;

}  // namespace

// Makes the component tree and the click handlers, but gives no button its pictures and no group
// its place. ApplySkin and LayoutScreen do that, and both need the parts made here.
void TCwForm::BuildScreen() {
  const CScreen& screen = Screen();
  CFontsContainer& fonts = GetFontsContainer();
  RegisterFontStyles(fonts, screen, kStyles);
  parts_.messageStyles = plugin::RegisterEnlargedCaptionStyles(fonts, screen, L"cw.msg.label.napis");

  graphicForm_ = std::make_unique<CGraphicForm>(this);
  graphicForm_->SetBackgroundColor(clBlack);
  // Each component is made with its parent, so parents come first: the form, the main group, then
  // the work area and the button row inside the main group.
  parts_.mainGroup = new CGraphicGroup(graphicForm_.get());
  parts_.mainGroup->SetTransparent(true);
  SetDumpName(parts_.mainGroup, L"mainGroup");
  parts_.contentGroup = new CGraphicGroup(parts_.mainGroup);
  SetDumpName(parts_.contentGroup, L"contentGroup");
  parts_.exitButton = NamedButton(parts_.mainGroup, L"bExit");
  parts_.nextButton = NamedButton(parts_.mainGroup, L"bNext");
  parts_.prevButton = NamedButton(parts_.mainGroup, L"bPrv");
  parts_.scanButton = NamedButton(parts_.mainGroup, L"bStartSkan");
  parts_.resultsButton = NamedButton(parts_.mainGroup, L"bResults");
  // The help button is the exercise's: the test gives no hints.
  if (params_->mode == 0) parts_.helpButton = NamedButton(parts_.mainGroup, L"bHelp");
  parts_.testClosedBand = new CGraphicGroup(parts_.contentGroup);
  parts_.testClosedBand->SetTransparent(true);
  // Stays hidden until PlaceStep, which shows the band only when the test is closed.
  parts_.testClosedBand->SetVisible(false);
  SetDumpName(parts_.testClosedBand, L"testClosedBand");
  parts_.letterTray = NamedImage(parts_.contentGroup, L"letterTray");
  // PlaceStep shows the tray when a step's candidates are letters.
  parts_.letterTray->SetVisible(false);
  // The preview is a child of the tray, so its bounds in PlaceStep are counted from the tray's
  // corner.
  parts_.letterPreview = new CGraphicImage(parts_.letterTray);
  parts_.letterPreview->SetBackgroundColor(static_cast<TColor>(0xB2B2B2));
  parts_.letterPreview->SetAutoSize(false);
  SetDumpName(parts_.letterPreview, L"letterPreview");
  parts_.resultsGroup = new CGraphicGroup(parts_.contentGroup);
  parts_.resultsGroup->SetTransparent(true);
  parts_.resultsGroup->SetVisible(false);
  SetDumpName(parts_.resultsGroup, L"resultsGroup");
  parts_.exerciseLegend = NamedImage(parts_.resultsGroup, L"exerciseLegend");
  parts_.testLegendOpen = NamedImage(parts_.resultsGroup, L"testLegendOpen");
  parts_.testLegendClosed = NamedImage(parts_.resultsGroup, L"testLegendClosed");
  parts_.resultsListFrame = NamedImage(parts_.resultsGroup, L"resultsListFrame");
  parts_.resultsList = plugin::MakeResultsList(parts_.resultsListFrame);
  // Belongs to the results page, not to the button row, so LayoutScreen leaves it out of the row.
  parts_.endTestButton = NamedButton(parts_.resultsGroup, L"bEndTest");

  parts_.exitButton->OnClick = [this](TObject*) { run_.ExitExercise(); };
  // The scanner, made later, keeps this as the button's former closure.
  parts_.scanButton->OnClick = [this](TObject*) { ScanButtonClick(); };
  if (parts_.helpButton) parts_.helpButton->OnClick = [this](TObject*) { ShowHint(); };
  InstallKeys();
}

// Gives the parts their pictures and colours. The bitmaps are passed as plain pointers and stay
// the skin's property, so skin_ must be loaded before this call.
void TCwForm::ApplySkin() {
  graphicForm_->SetBackgroundBitmap(skin_->background.get());
  parts_.contentGroup->SetBackgroundColor(static_cast<TColor>(skin_->workAreaColour));
  const struct {
    CGraphicButton* button;
    CwButton pictures;
  } buttons[] = {{parts_.exitButton, kCwExit},       {parts_.nextButton, kCwNext},
                 {parts_.prevButton, kCwPrv},        {parts_.helpButton, kCwHelp},
                 {parts_.resultsButton, kCwResults}, {parts_.endTestButton, kCwEndTest},
                 {parts_.scanButton, kCwStartSkan}};
  // Four pictures go to each button. The help button is null in a test and is skipped.
  for (const auto& b : buttons)
    if (b.button)
      b.button->SetBitmaps(true, skin_->Button(b.pictures, 0), skin_->Button(b.pictures, 1),
                           skin_->Button(b.pictures, 2), skin_->Button(b.pictures, 3), true);
  // The order counts: the three normal slider pictures first, then the three bright ones.
  CTransBitmap* const bars[6] = {skin_->sliders[0].get(),       skin_->sliders[1].get(),
                                 skin_->sliders[2].get(),       skin_->slidersBright[0].get(),
                                 skin_->slidersBright[1].get(), skin_->slidersBright[2].get()};
  parts_.resultsList->SetVertScrollBar(plugin::kResultsBarWidth, plugin::kResultsBarColour, plugin::kResultsBarColour,
                                       0, bars);
}

// Turns design units into screen pixels. At a scaleX of 0.8 the work area starts at 15 * 0.8 = 12
// and is 1252 * 0.8 = 1001.6 wide, cut to 1001. It needs the skin, whose background gives the main
// group its size. It also makes the closed band's label and adds the list columns, so a second
// call on the same parts would add them again.
void TCwForm::LayoutScreen() {
  const CScreen& screen = Screen();
  const double sx = screen.scaleX;
  const double sy = screen.scaleY;
  graphicForm_->SetBackgroundOffset(screen.offsetX, screen.offsetY);
  parts_.mainGroup->SetBounds(screen.offsetX, screen.offsetY, skin_->background->Width(), skin_->background->Height());
  parts_.contentGroup->SetBounds(Cut(15 * sx), Cut(72 * sy), Cut(1252 * sx), Cut(938 * sy));

  // Only the size is set here; PlaceStep gives the band its position with every step. The width
  // comes from the work area, which must have its bounds by now.
  parts_.testClosedBand->SetBounds(kKeepCoordinate, kKeepCoordinate, parts_.contentGroup->Width() - 40, Cut(30 * sx));
  parts_.testClosedLabel = new CGraphicLabel(parts_.testClosedBand);
  // Its black text stands on the step itself: an opaque label would paint
  // a black box over it.
  parts_.testClosedLabel->SetTransparent(true);
  parts_.testClosedLabel->Font.SetStyle(L"wyniki");
  parts_.testClosedLabel->SetAlignment(kAlignCenter | kAlignMiddle);
  parts_.testClosedLabel->Text = L"test zakończony - brak możliwości dokonywania zmian";
  parts_.testClosedLabel->AutoSize(false);
  // Half of the space left over goes to each side. The label's own size is used, so the font and
  // the text have to be set before this.
  parts_.testClosedLabel->SetBounds((parts_.testClosedBand->Width() - parts_.testClosedLabel->Width()) / 2,
                                    (parts_.testClosedBand->Height() - parts_.testClosedLabel->Height()) / 2,
                                    kKeepCoordinate, kKeepCoordinate);

  // The row runs leftwards from the exit button, 20 design units apart.
  const int top = Cut(20 * sy);
  // With a scale of 1, a work area 1252 wide and buttons 100 wide, the exit button stands at 1252
  // - 100 - 20 = 1132 and the next one at 1132 - 100 - 20 = 1012.
  parts_.exitButton->SetBounds(Cut(parts_.contentGroup->Width() - parts_.exitButton->Width() - 20 * sx), top,
                               kKeepCoordinate, kKeepCoordinate);
  CGraphicButton* previous = parts_.exitButton;
  for (CGraphicButton* button : {parts_.nextButton, parts_.prevButton, parts_.resultsButton, parts_.helpButton}) {
    // A missing help button is passed over without moving previous, so it would leave no gap in
    // the row.
    if (!button) continue;
    button->SetBounds(Cut(previous->Left() - button->Width() - 20 * sx), top, kKeepCoordinate, kKeepCoordinate);
    previous = button;
  }
  // The scan button stands apart from the row, at the left end.
  parts_.scanButton->SetBounds(Cut(20 * sx), Cut(20 * sy), kKeepCoordinate, kKeepCoordinate);
  // The results page covers the whole work area; its coordinates are counted from the work area's
  // corner.
  parts_.resultsGroup->SetBounds(0, 0, parts_.contentGroup->Width(), parts_.contentGroup->Height());
  parts_.resultsList->AddColumn(Cut(40 * sx), L"");
  parts_.resultsList->AddColumn(Cut(50 * sx), L"");
  parts_.resultsList->AddColumn(Cut(250 * sx), L"");
  LayoutResultsPage();
}

// Returns true when the key was used here and false when it was not. Escape is looked at first, so
// it works with or without scanning.
bool TCwForm::HandleKey(wchar_t key) {
  // 27 is the Escape key; it takes the same way out as the exit button, the save question
  // included.
  if (key == 27) {
    run_.ExitExercise();
    return true;
  }
  // The scanner's own keys are the window's while it runs (the start
  // button is hidden then): e answers, p enlarges, q and w step.
  if (!scanner_ || !ScanningOn() || parts_.scanButton->Visible()) return false;
  // The comparison is with small letters only: a capital E falls to the default and counts as
  // unused.
  switch (key) {
    case L'e':
      scanner_->Activate();
      return true;
    case L'p':
      // The request is raised for this one activation and dropped right after it, so that a later
      // e answers instead of enlarging.
      run_.RequestEnlarge(true);
      scanner_->Activate();
      run_.RequestEnlarge(false);
      return true;
    case L'q':
      scanner_->Previous();
      return true;
    case L'w':
      scanner_->Next();
      return true;
    default:
      return false;
  }
}

// The handler calls back into this window, and HandleKey's result tells the chain whether the key
// was used.
void TCwForm::InstallKeys() {
  plugin::InstallKeyChain(graphicForm_.get(), [this](wchar_t key) { return HandleKey(key); });
}
