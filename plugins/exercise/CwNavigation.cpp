// Moving between the steps and the results page (Next, Previous, Results,
// End test, a row or mark of the list), the results page's legends and
// list, and its layout.
#include "plugins/common/DrillControls.h"
#include "plugins/exercise/CwForm.h"
#include "plugins/exercise/CwiczeniaBitmaps.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"

namespace {

// Moves the run between its steps and the results page, and builds that page. Step pages are
// numbered from 1 and the results page is stepCount + 1, so the buttons work out a page number and
// pass it to ShowStep. The list turns the run's answers into one mark per step, and a click on a
// row or mark leads back through GoToStep. LayoutResultsPage builds the legends before it places
// the list, because the list starts where the visible legend ends. Closing the test changes both
// the marks and the page's arrangement.
int Cut(double value) { return static_cast<int>(value); }

struct LegendEntry {
  CwMark mark;
  const wchar_t* text;
};

const LegendEntry kExerciseLegend[] = {{kCwCorrect, L"prawidłowa odpowiedź (bez poprawek)"},
                                       {kCwAlmostCorrect, L"prawidłowa odpowiedź (z poprawkami)"},
                                       {kCwWrong, L"nieprawidłowa odpowiedź"},
                                       {kCwNoAnswer, L"brak odpowiedzi"}};
// While the test is open, kCwAlmostCorrect means only that an answer was given; StepMark returns
// it in that sense.
const LegendEntry kTestOpenLegend[] = {{kCwAlmostCorrect, L"udzielono odpowiedzi"},
                                       {kCwNoAnswer, L"brak odpowiedzi (wróć do zadania i uzupełnij)"}};
const LegendEntry kTestClosedLegend[] = {
    {kCwCorrect, L"odpowiedź prawidłowa"}, {kCwWrong, L"odpowiedź błędna"}, {kCwNoAnswer, L"brak odpowiedzi"}};

}  // namespace

// --- The buttons ----------------------------------------------------------------

void TCwForm::NextClick() {
  // Praise still showing is ended first, and then the automatic advance is stopped, so that it
  // cannot move the run a second time after this click.
  if (praiseTimer_.Enabled()) PochwalaWizTimerTimer();
  advanceTimer_.SetEnabled(false);
  CCwRun& r = run_;
  // Once the last step is reached this flag is set before the branches, so Next on that step takes
  // the results page branch.
  if (r.lastStepReached && !r.noMoreSteps) r.noMoreSteps = true;
  if (r.currentStep < r.stepCount)
    ++r.currentStep;
  else if (r.currentStep == r.stepCount && !r.lastStepReached)
    r.GenerateStep();
  else if (r.currentStep == r.stepCount && r.noMoreSteps)
    ++r.currentStep;
  else if (r.stepCount > 0)
    r.currentStep = r.stepCount;
  ShowStep(r.currentStep);
}

// From the results page this gives the last step, since stepCount + 1 - 1 is stepCount; on step 1
// it stays there.
void TCwForm::PrevClick() {
  advanceTimer_.SetEnabled(false);
  ShowStep(std::max(run_.currentStep - 1, 1));
}

void TCwForm::ResultsClick() {
  advanceTimer_.SetEnabled(false);
  ShowStep(run_.stepCount + 1);
}

void TCwForm::EndTestClick() {
  advanceTimer_.SetEnabled(false);
  // The test is closed before the page is shown again, because StepMark judges answers only once
  // testClosed is set.
  run_.CloseTest();
  parts_.testLegendOpen->SetVisible(false);
  parts_.testLegendClosed->SetVisible(true);
  // The frame's top follows the legend's height and its bottom grows over the hidden button. With
  // legends of 90 open and 60 closed and a button of 40, d is -30: the top rises by 30, the height
  // grows by 70 and the bottom drops by 40.
  const int d = parts_.testLegendClosed->Height() - parts_.testLegendOpen->Height();
  const int b = parts_.endTestButton->Height();
  parts_.resultsListFrame->SetBounds(parts_.resultsListFrame->Left(), parts_.resultsListFrame->Top() + d,
                                     parts_.resultsListFrame->Width(), parts_.resultsListFrame->Height() + b - d);
  // Made after SetBounds, since the picture is built to the frame's new width and height.
  parts_.resultsListFrame->TakeBitmap(skin_
                                          ->Framed(skin_->framedTrays[kFramedTrayBlue].get(),
                                                   parts_.resultsListFrame->Width(), parts_.resultsListFrame->Height())
                                          .release());
  parts_.resultsList->SetBounds(parts_.resultsList->Left(), parts_.resultsList->Top() + d, parts_.resultsList->Width(),
                                parts_.resultsList->Height() + b - d);
  parts_.endTestButton->SetVisible(false);
  ShowStep(run_.currentStep);
}

void TCwForm::GoToStep(int32_t step) {
  // Page 0 and the results page are refused here, but the selection is cleared in either case.
  if (step >= 1 && step <= run_.stepCount) ShowStep(step);
  if (parts_.resultsList) parts_.resultsList->SetSelectedIndex(-1);
}

// --- The list ---------------------------------------------------------------------

CwMark TCwForm::StepMark(size_t s) const {
  // There is no range check: s must be below the number of steps.
  const CCwStep& step = run_.steps[s];
  const int32_t chosen = step.chosen;
  if (versionCtl_ == 1) {
    if (chosen < 0) return kCwNoAnswer;
    // The same mark for right and wrong answers, so the list does not reveal the result before the
    // test is closed.
    if (!run_.testClosed) return kCwAlmostCorrect;
    return step.IsRight(static_cast<size_t>(chosen)) ? kCwCorrect : kCwWrong;
  }
  // The order of the tries does not matter: wrong and right tried gives kCwAlmostCorrect, right
  // alone kCwCorrect, wrong alone kCwWrong. A hint changes chosen, not tried, so it leaves the
  // mark as it is.
  bool rightTried = false, wrongTried = false;
  for (size_t c = 0; c < step.candidates.size(); ++c)
    if (step.candidates[c].tried) (step.IsRight(c) ? rightTried : wrongTried) = true;
  if (rightTried) return wrongTried ? kCwAlmostCorrect : kCwCorrect;
  return wrongTried ? kCwWrong : kCwNoAnswer;
}

void TCwForm::FillResultsList() {
  parts_.resultsList->DeleteAllRows();
  // One mark picture sets the height for every row; a height of zero leaves the rows as they were
  // added.
  const int markHeight = PictureSize(skin_->Mark(versionCtl_ == 1 ? kCwNoAnswer : kCwCorrect)).cy;
  for (int32_t step = 1; step <= run_.stepCount; ++step) {
    CGraphicListRow* row = parts_.resultsList->AddRow();
    row->AddTextCell(UnicodeString(std::to_wstring(step)));
    if (markHeight > 0) parts_.resultsList->SetRowHeight(row, markHeight);
    auto* check = new CGraphicListCellCheck();
    check->SetCheckBitmaps(&skin_->markSets[static_cast<size_t>(StepMark(static_cast<size_t>(step - 1)))]);
    // The step number is captured by value, so each mark keeps its own step after the loop moves
    // on.
    check->OnChange = [this, step](CGraphicListCellCheck*) { GoToStep(step); };
    row->AddCell(check);
  }
  run_.MarkResultsCurrent();
}

// --- The page's layout --------------------------------------------------------------

void TCwForm::BuildLegend(CGraphicImage* legend, const LegendEntryList& entries, int columns) {
  const int cw = parts_.contentGroup->Width();
  const int gx = Cut(20 * Screen().scaleX);
  const int gy = Cut(20 * Screen().scaleY);
  const int cell = cw / columns;
  int rowBottom = 0, lastBottom = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int k = static_cast<int>(i) % columns;
    const int r = static_cast<int>(i) / columns;
    const auto [picture, label] = plugin::AddLegendEntry(legend, skin_->Mark(entries[i].first), entries[i].second);
    // At the first entry of the second row, lastBottom still holds the bottom of the first row.
    // With gy 20 and marks 30 high, row one spans 20 to 50, row two 70 to 100, and the legend is
    // 120 high.
    if (k == 0 && r == 1) rowBottom = lastBottom;
    const int top = r == 0 ? gy : gy + rowBottom;
    // Centres picture, gap and label together in their cell. With cells of 500, a picture of 40, a
    // label of 300 and a gap of 20, the left edges are 70 and 570.
    const int left = (cell - picture->Width() - label->Width() - gx) / 2 + k * cell;
    picture->SetBounds(left, top, kKeepCoordinate, kKeepCoordinate);
    label->SetBounds(left + picture->Width() + gx, top, kKeepCoordinate, picture->Height());
    lastBottom = label->Top() + label->Height();
  }
  const int height = lastBottom + gy;
  legend->SetBounds(0, 0, cw, height);
  legend->TakeBitmap(skin_->Framed(skin_->framedTrays[kFramedTrayGrey].get(), cw, height).release());
}

void TCwForm::LayoutResultsPage() {
  auto list = [](const auto& table) {
    LegendEntryList entries;
    for (const LegendEntry& e : table) entries.emplace_back(e.mark, e.text);
    return entries;
  };
  // The three legends are built in both builds; which of them shows is decided below, once their
  // heights are known.
  BuildLegend(parts_.exerciseLegend, list(kExerciseLegend), 2);
  BuildLegend(parts_.testLegendOpen, list(kTestOpenLegend), 2);
  BuildLegend(parts_.testLegendClosed, list(kTestClosedLegend), 3);
  parts_.resultsList->OnSelect = [this](CGraphicListView* view, int, int) {
    // Rows count from 0 and steps from 1, so row 2 opens step 3. The check skips the -1 that
    // GoToStep sets to clear the selection.
    if (view->selectedIndex >= 0) GoToStep(view->selectedIndex + 1);
  };
  parts_.nextButton->OnClick = [this](TObject*) { NextClick(); };
  parts_.prevButton->OnClick = [this](TObject*) { PrevClick(); };
  parts_.resultsButton->OnClick = [this](TObject*) { ResultsClick(); };
  parts_.endTestButton->OnClick = [this](TObject*) { EndTestClick(); };
  if (versionCtl_ == 0) {
    parts_.exerciseLegend->SetVisible(true);
    parts_.testLegendOpen->SetVisible(false);
    parts_.testLegendClosed->SetVisible(false);
    parts_.endTestButton->SetVisible(false);
    const int b = parts_.exerciseLegend->Top() + parts_.exerciseLegend->Height();
    PlaceResultsList(0, b, parts_.contentGroup->Width(), parts_.contentGroup->Height() - b);
  } else {
    parts_.exerciseLegend->SetVisible(false);
    ArrangeTestResults(false);
  }
}

void TCwForm::PlaceResultsList(int left, int top, int width, int height) {
  const int gx = Cut(20 * Screen().scaleX);
  const int gy = Cut(20 * Screen().scaleY);
  parts_.resultsListFrame->SetBounds(left, top, width, height);
  parts_.resultsListFrame->TakeBitmap(
      skin_->Framed(skin_->framedTrays[kFramedTrayBlue].get(), width, height).release());
  // The list keeps a scaled margin inside its frame: at scale 1.5 the margin is 30, so a frame 900
  // wide holds a list 840 wide.
  parts_.resultsList->SetBounds(gx, gy, width - 2 * gx, height - 2 * gy);
}

void TCwForm::ArrangeTestResults(bool closed) {
  // Does nothing in the exercise build or before the legends exist.
  if (versionCtl_ != 1 || !parts_.testLegendOpen) return;
  parts_.testLegendOpen->SetVisible(!closed);
  parts_.testLegendClosed->SetVisible(closed);
  parts_.endTestButton->SetVisible(!closed);
  CGraphicImage* legend = closed ? parts_.testLegendClosed : parts_.testLegendOpen;
  const int b = parts_.endTestButton->Height();
  const int top = legend->Top() + legend->Height();
  // The button's height is held back below the list. In a group 600 high, with the legend ending
  // at 90 and a button of 40, the frame is 470 high and the button starts at 560.
  PlaceResultsList(0, top, parts_.resultsGroup->Width(), parts_.resultsGroup->Height() - b - top);
  parts_.endTestButton->SetBounds((parts_.resultsGroup->Width() - parts_.endTestButton->Width()) / 2,
                                  parts_.resultsListFrame->Top() + parts_.resultsListFrame->Height(), kKeepCoordinate,
                                  kKeepCoordinate);
}
