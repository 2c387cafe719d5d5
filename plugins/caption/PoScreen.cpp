// The caption window's fixed screen, built once by CreateForm: the font
// styles, the toolkit form with its background, the work area, the top row
// of buttons laid from the right, the hidden scan button with the scanner,
// and the results screen with its three legends and list.
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PoLayout.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "plugins/common/DrillControls.h"
#include "plugins/common/DrillFontStyles.h"
#include "plugins/common/KeyChain.h"
#include "plugins/common/DrillSkin.h"
#include "plugins/common/ResultsList.h"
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

// The caption window's styles beside the drills' table.
const TFontStyleRow kStyles[] = {
    {L"def.videoplayer", L"Tahoma", 40, false, clWhite, 0},
    {L"wyniki", L"Tahoma", 22, true, clBlack, 0},
    {L"zasobP1", L"Tahoma", 55, true, clBlack, 0},
};

// The work area is the results page's colour.
constexpr TColor kWorkAreaColour = plugin::kResultsPageColour;

using plugin::NamedButton;

// A named picture that keeps the size it is laid out at, whatever its
// bitmap's.
CGraphicImage* FixedSizeImage(CGraphicComponent* parent, const wchar_t* name) {
  CGraphicImage* image = plugin::NamedImage(parent, name);
  // The caller has to give the size itself: BuildLegend does so for the legends and LayoutResults
  // for the list's frame.
  image->SetAutoSize(false);
  return image;
}

}  // namespace

// Needs the skin and the screen measures ready, since pictures, offsets and gaps are taken from
// them. The groups are made from the outside in, because each component is created under its
// parent and the inner sizes are read from the outer ones.
void TPoForm::BuildScreen() {
  soundQueue_.clear();
  soundQueuePos_ = -1;
  // A scanner left from before lets go of its buttons first, because the assignment to
  // graphicForm_ below destroys the form that held them.
  if (scanner_) scanner_->Reset();
  CFontsContainer& fonts = GetFontsContainer();
  plugin::RegisterDrillFontStyles(fonts, screen_);
  RegisterFontStyles(fonts, screen_, kStyles);
  // The style names are kept, as the enlarged caption picks among them by size.
  parts_.messageStyles = plugin::RegisterEnlargedCaptionStyles(fonts, screen_, L"msg.label.napis");

  graphicForm_ = std::make_unique<CGraphicForm>(this);
  graphicForm_->SetBackgroundColor(clBlack);
  // get() passes a plain pointer, so the background stays owned by skin_.
  graphicForm_->SetBackgroundBitmap(skin_->background.get());
  parts_.mainGroup = new CGraphicGroup(graphicForm_.get());
  parts_.mainGroup->SetTransparent(true);
  SetDumpName(parts_.mainGroup, L"mainGroup");
  // The same offset as the main group's corner, so that the background picture and the controls
  // stay aligned when the usable area does not begin at 0.
  graphicForm_->SetBackgroundOffset(screen_.offsetX, screen_.offsetY);
  parts_.mainGroup->SetBounds(screen_.offsetX, screen_.offsetY, screen_.offsetX + screen_.usableWidth,
                              screen_.offsetY + screen_.usableHeight);
  parts_.contentGroup = new CGraphicGroup(parts_.mainGroup);
  SetDumpName(parts_.contentGroup, L"contentGroup");
  parts_.contentGroup->SetBackgroundColor(kWorkAreaColour);
  const TRect work = caption::WorkArea(screen_);
  parts_.contentGroup->SetBounds(work.Left, work.Top, work.Width(), work.Height());
  parts_.exitButton = NamedButton(parts_.mainGroup, L"bStop");
  parts_.prevButton = NamedButton(parts_.mainGroup, L"bPrv");
  parts_.nextButton = NamedButton(parts_.mainGroup, L"bNext");
  parts_.scanButton = NamedButton(parts_.mainGroup, L"bStartSkan");
  parts_.resultsButton = NamedButton(parts_.mainGroup, L"bResults");
  parts_.helpButton = NamedButton(parts_.mainGroup, L"bHelp");

  // Pairs each button with its set of pictures, so that one loop can give all six their four
  // states. A new button in the top row needs an entry here as well as in the row array below.
  const struct {
    CGraphicButton* button;
    PodpisButton pictures;
  } buttons[] = {{parts_.exitButton, kPodStop},       {parts_.prevButton, kPodPrv},
                 {parts_.nextButton, kPodNext},       {parts_.scanButton, kPodStartSkan},
                 {parts_.resultsButton, kPodResults}, {parts_.helpButton, kPodHelp}};
  for (const auto& b : buttons)
    b.button->SetBitmaps(true, skin_->ButtonState(b.pictures, 0), skin_->ButtonState(b.pictures, 1),
                         skin_->ButtonState(b.pictures, 2), skin_->ButtonState(b.pictures, 3), true);
  // The top row from right to left, ending gapX left of the work area's edge.
  CGraphicButton* const row[] = {parts_.exitButton, parts_.nextButton, parts_.prevButton, parts_.resultsButton,
                                 parts_.helpButton};
  // The widths are read only after the pictures were set, and in the order of the row array.
  // TopRowLefts answers in the same order, so lefts[i] belongs to row[i]; the exit button comes
  // first and stands furthest right.
  std::vector<int> widths;
  for (CGraphicButton* b : row) widths.push_back(b->Width());
  const std::vector<int> lefts = caption::TopRowLefts(work, gapX_, widths);
  // Only the position is given; kKeepCoordinate stands in for width and height, so the buttons
  // keep the sizes just measured.
  for (size_t i = 0; i < std::size(row); ++i) row[i]->SetBounds(lefts[i], gapY_, kKeepCoordinate, kKeepCoordinate);
  parts_.scanButton->SetBounds(0, 0, kKeepCoordinate, kKeepCoordinate);

  // The handlers capture this window, which owns the form and with it the buttons, so they must
  // not be called once the window is gone.
  parts_.exitButton->OnClick = [this](TObject*) { ExitExercise(); };
  parts_.prevButton->OnClick = [this](TObject*) { PreviousWord(); };
  parts_.nextButton->OnClick = [this](TObject*) { NextWord(); };
  parts_.resultsButton->OnClick = [this](TObject*) { SummaryClick(); };
  parts_.helpButton->OnClick = [this](TObject*) { ShowHint(); };

  // The scan button gets no click handler here, as it is handed to the scanner. The callback puts
  // the window's keys back after the scanner has replaced the form's key preview.
  scanner_ = plugin::MakeDrillScanner(parts_.scanButton, [this] { InstallKeys(); });
  parts_.scanButton->SetVisible(false);

  BuildResultsScreen();
  InstallKeys();
  // Set last, so that an exception thrown while building never leaves the screen marked as built.
  screenBuilt_ = true;
}

// Builds the results page over the whole work area, hidden until a summary is shown. The sizes of
// the list and the place of the closing button are left to LayoutResults, because they depend on
// the run's kind and on whether it is closed.
void TPoForm::BuildResultsScreen() {
  parts_.resultsGroup = new CGraphicGroup(parts_.contentGroup);
  parts_.resultsGroup->SetTransparent(true);
  parts_.resultsGroup->SetVisible(false);
  SetDumpName(parts_.resultsGroup, L"resultsGroup");
  parts_.resultsGroup->SetBounds(0, 0, parts_.contentGroup->Width(), parts_.contentGroup->Height());
  // All three legends lie at the same place at the top of the page, so no more than one may be
  // visible at a time.
  parts_.exerciseLegend = FixedSizeImage(parts_.resultsGroup, L"exerciseLegend");
  parts_.testLegendOpen = FixedSizeImage(parts_.resultsGroup, L"testLegendOpen");
  parts_.testLegendClosed = FixedSizeImage(parts_.resultsGroup, L"testLegendClosed");
  // Four entries in two columns make two rows. The marks are those FillResults gives to an
  // exercise, so a change to either side has to be made in both.
  BuildLegend(parts_.exerciseLegend, 2,
              {{CPodpisBitmaps::kCorrect, L"prawidłowa odpowiedź (bez poprawek)"},
               {CPodpisBitmaps::kAlmostCorrect, L"prawidłowa odpowiedź (z poprawkami)"},
               {CPodpisBitmaps::kWrong, L"nieprawidłowa odpowiedź"},
               {CPodpisBitmaps::kNoAnswer, L"brak odpowiedzi"}});
  // The almost-correct mark stands for any given answer here, which keeps an open test from
  // showing whether the answer is right.
  BuildLegend(parts_.testLegendOpen, 2,
              {{CPodpisBitmaps::kAlmostCorrect, L"udzielono odpowiedzi"},
               {CPodpisBitmaps::kNoAnswer, L"brak odpowiedzi (wróć do zadania i uzupełnij)"}});
  BuildLegend(parts_.testLegendClosed, 3,
              {{CPodpisBitmaps::kCorrect, L"odpowiedź prawidłowa"},
               {CPodpisBitmaps::kWrong, L"odpowiedź błędna"},
               {CPodpisBitmaps::kNoAnswer, L"brak odpowiedzi"}});

  parts_.resultsListFrame = FixedSizeImage(parts_.resultsGroup, L"resultsListFrame");
  // The list is a child of its frame and moves with it; FrameResultsList sets its bounds inside.
  parts_.resultsList = plugin::MakeResultsList(parts_.resultsListFrame);
  // The slider pieces in the scroll bar's order: suwak2, its copy, suwak1,
  // its copy, suwak3, its copy.
  CTransBitmap* const bars[6] = {skin_->sliders[1].get(), skin_->slidersBright[1].get(),
                                 skin_->sliders[0].get(), skin_->slidersBright[0].get(),
                                 skin_->sliders[2].get(), skin_->slidersBright[2].get()};
  parts_.resultsList->SetVertScrollBar(plugin::kResultsBarWidth, plugin::kResultsBarColour, kWorkAreaColour, 0, bars);
  // FillResults puts the word's number in the first column and its mark in the second; the third
  // gets no cell.
  parts_.resultsList->AddColumn(caption::H(screen_, 40), L"");
  parts_.resultsList->AddColumn(caption::H(screen_, 50), L"");
  parts_.resultsList->AddColumn(caption::H(screen_, 250), L"");
  // The arguments are ignored: ResultsRowSelected reads the selected row from the list itself.
  parts_.resultsList->OnSelect = [this](CGraphicListView*, int, int) { ResultsRowSelected(); };

  parts_.endTestButton = NamedButton(parts_.resultsGroup, L"bEndTest");
  parts_.endTestButton->SetBitmaps(true, skin_->ButtonState(kPodEndTest, 0), skin_->ButtonState(kPodEndTest, 1),
                                   skin_->ButtonState(kPodEndTest, 2), skin_->ButtonState(kPodEndTest, 3), true);
  // Closing goes through the same method that shows a taken-up closed test, so both end with the
  // same page.
  parts_.endTestButton->OnClick = [this](TObject*) { CloseTest(); };
}

// Places the entries in rows of `parts` columns, then sizes the legend to them and frames it.
// `parts` must be above 0, and the entries must fit in two rows, because every row after the first
// starts at the same height.
void TPoForm::BuildLegend(CGraphicImage* legend, int32_t parts, const std::vector<LegendItem>& entries) {
  const int width = parts_.contentGroup->Width();
  int bottom = 0, firstRowBottom = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    // With 2 columns, entry 3 falls in column 1 of row 1.
    const int part = static_cast<int>(i) % parts;
    const int rowIndex = static_cast<int>(i) / parts;
    const auto [picture, label] =
        plugin::AddLegendEntry(legend, skin_->marks[static_cast<size_t>(entries[i].mark)].get(), entries[i].text);
    // The second row starts gapY below the first row's right-hand label.
    const int top = rowIndex == 0 ? gapY_ : firstRowBottom + gapY_;
    const int left = caption::LegendEntryLeft(width, parts, part, picture->Width(), label->Width(), gapX_);
    picture->SetBounds(left, top, kKeepCoordinate, kKeepCoordinate);
    // The text begins one gap right of the picture: left 20, picture 30 wide and gap 10 put it at
    // 60. It takes the picture's height, so both share one line.
    label->SetBounds(left + picture->Width() + gapX_, top, kKeepCoordinate, picture->Height());
    bottom = label->Top() + label->Height();
    // Overwritten by each entry of the first row, so the last one there decides where the second
    // row begins.
    if (rowIndex == 0) firstRowBottom = bottom;
  }
  // With a gap of 10 and entries 30 high, the rows lie at 10 to 40 and 50 to 80, and the legend is
  // 90 high.
  const int height = bottom + gapY_;
  legend->SetBounds(0, 0, width, height);
  // Framed only now, because the picture is made for the final height. release() hands it over to
  // the legend.
  legend->TakeBitmap(plugin::FramedPicture(width, height, skin_->legendFrame.get(), skin_->frameInsets).release());
}
