// Building and placing the exercise and memory game result panels.
#include "app/shell/ExerciseResultsPanel.h"

#include <utility>
#include <vector>

#include "app/shell/ResultPanelParts.h"
#include "app/shell/SkinButton.h"
#include "platform/Exception.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"

namespace shell {

namespace {

int Right(const CGraphicComponent* c) { return c->Left() + c->Width(); }
int Bottom(const CGraphicComponent* c) { return c->Top() + c->Height(); }

// A see-through group lets the panel's frame show behind its rows, and lets
// ArrangeExerciseResultsPanel move all of them in one step.
CGraphicGroup* MakeBlock(CGraphicComponent* parent) {
  auto* block = new CGraphicGroup(parent);
  block->SetTransparent(true);
  return block;
}

}  // namespace

// Builds the rows from the top down, each placed from the bottom of the one before, and returns
// plain pointers to the parts that are filled, shown or moved later. Nothing is filled with
// results here.
ExerciseResultsPanel BuildExerciseResultsPanel(CGraphicGroup* container, const CGraphicComponent* resultsList,
                                               const CGraphicComponent* resultsPage, CAppBitmaps& skin,
                                               const CScreen& screen, const ResultButtonHandlers& handlers) {
  auto X = [&](double n) { return static_cast<int>(n * screen.scaleX); };
  auto Y = [&](double n) { return static_cast<int>(n * screen.scaleY); };
  const int m = X(10);
  // The width leaves out the list and three margins. At scale 1, a list 300 wide at the left edge
  // of a page of 1000 puts the container at 320 with a width of 670, so a margin of 10 stays on
  // its right.
  container->SetBounds(Right(resultsList) + 2 * m, resultsList->Top(),
                       resultsPage->Width() - resultsList->Width() - 3 * m, resultsList->Height());
  const int pw = container->Width();

  ExerciseResultsPanel p;
  p.container = container;
  p.gap = Y(5);
  p.background = new CGraphicImage(container);
  // The frame is composed for the container's size, so the bounds have to be set first. The
  // release hands the bitmap over to the image.
  p.background->TakeBitmap(skin.ComposeGroupFrame(pw, container->Height()).release());
  p.background->SetAutoSize(true);

  CTransBitmap* small = skin.valueBox75.get();
  // The height of the small value box serves as the height of every title row, which keeps titles
  // and boxes level.
  const int a = PictureSize(small).cy;
  constexpr int kLeftMiddle = kAlignLeft | kAlignMiddle;
  constexpr int kRightMiddle = kAlignRight | kAlignMiddle;
  // The answer rows are indented below their heading: 20 + 50 = 70 at scale 1, while the heading
  // starts at 20.
  const int answerLeft = X(20) + X(50);

  // The upper block: the notice, done and possible, the answers' heading
  // and the correct answers.
  p.upper = MakeBlock(p.background);
  // This height is the sum of the rows placed below: at scale 1 the fourth row ends at 80 + 4a,
  // and 2 * 30 + 4a + 20 is the same. A row or gap added here has to be added to the sum as well.
  p.upper->SetBounds(0, 0, pw, 2 * Y(30) + 4 * a + Y(20));
  p.fewerDone = MakeTitle(p.upper, skin.lSpecyfikaZasobow.get(), pw, a, kAlignCenter | kAlignBottom);
  p.fewerDone->SetBounds(0, Y(5) + Y(30), kKeepCoordinate, kKeepCoordinate);
  CGraphicImage* doneTitle = MakeTitle(p.upper, skin.lWykonane.get(), X(268), a, kLeftMiddle);
  doneTitle->SetBounds(X(20), Bottom(p.fewerDone) + Y(5), kKeepCoordinate, kKeepCoordinate);
  const ValueBox done = MakeValueBox(p.upper, small);
  PlaceRight(done, doneTitle);
  CGraphicImage* possibleTitle = MakeTitle(p.upper, skin.lMozliwe.get(), 0, a, kRightMiddle);
  possibleTitle->SetBounds(Right(done.box), doneTitle->Top(), kKeepCoordinate, kKeepCoordinate);
  const ValueBox possible = MakeValueBox(p.upper, small);
  PlaceRight(possible, possibleTitle);
  CGraphicImage* answers = MakeTitle(p.upper, skin.lOdp.get(), X(268), a, kLeftMiddle);
  answers->SetBounds(X(20), Bottom(doneTitle) + Y(5) + Y(30), kKeepCoordinate, kKeepCoordinate);
  CGraphicImage* correctTitle = MakeTitle(p.upper, skin.lOdpPraw.get(), X(425), a, kLeftMiddle);
  correctTitle->SetBounds(answerLeft, Bottom(answers) + Y(5), kKeepCoordinate, kKeepCoordinate);
  const ValueBox correct = MakeValueBox(p.upper, small);
  PlaceRight(correct, correctTitle);

  // The corrected answers, between the blocks.
  p.correctedTitle = MakeTitle(p.background, skin.lOdpPrawZBled.get(), X(425), a, kLeftMiddle);
  p.correctedTitle->SetBounds(answerLeft, Bottom(p.upper) + Y(5), kKeepCoordinate, kKeepCoordinate);
  const ValueBox corrected = MakeValueBox(p.background, small);
  PlaceRight(corrected, p.correctedTitle);
  // The box is kept besides its label, because ArrangeExerciseResultsPanel hides it and measures
  // from it.
  p.correctedBox = corrected.box;

  // The lower block: wrong and no answer, start, end and duration, the
  // buttons and the closed and open notices, each row Y(5) below the last.
  p.lower = MakeBlock(p.background);
  CTransBitmap* const lowerAnswers[2] = {skin.lOdpBled.get(), skin.lOdpBrak.get()};
  ValueBox answerBoxes[2];
  int y = 0;
  // After each pass y is the top of the next row, counted from the top of the lower block.
  for (size_t i = 0; i < 2; ++i) {
    CGraphicImage* title = MakeTitle(p.lower, lowerAnswers[i], X(425), a, kLeftMiddle);
    title->SetBounds(answerLeft, y, kKeepCoordinate, kKeepCoordinate);
    answerBoxes[i] = MakeValueBox(p.lower, small);
    PlaceRight(answerBoxes[i], title);
    y = Bottom(title) + Y(5);
  }
  y += Y(30);
  // Places one line of title, date box, "at" title and time box from left to right, hands both
  // boxes back through the references and returns the top of the next line.
  auto dateRow = [&](CTransBitmap* picture, int top, ValueBox& date, ValueBox& time) {
    CGraphicImage* title = MakeTitle(p.lower, picture, X(268), a, kRightMiddle);
    title->SetBounds(X(20), top, kKeepCoordinate, kKeepCoordinate);
    date = MakeValueBox(p.lower, skin.valueBox200.get());
    PlaceRight(date, title);
    CGraphicImage* at = MakeTitle(p.lower, skin.lOgodzColon.get(), 0, a, kRightMiddle);
    at->SetBounds(Right(date.box), top, kKeepCoordinate, kKeepCoordinate);
    time = MakeValueBox(p.lower, skin.valueBox100.get());
    PlaceRight(time, at);
    return Bottom(title) + Y(5);
  };
  ValueBox startDate, startTime, endDate, endTime;
  y = dateRow(skin.lRozpColon.get(), y, startDate, startTime);
  y = dateRow(skin.lZakoColon.get(), y, endDate, endTime);
  CGraphicImage* durationTitle = MakeTitle(p.lower, skin.lCzasWykColon.get(), X(268), a, kRightMiddle);
  durationTitle->SetBounds(X(20), y, kKeepCoordinate, kKeepCoordinate);
  const ValueBox duration = MakeValueBox(p.lower, skin.valueBox200.get());
  PlaceRight(duration, durationTitle);
  y = Bottom(durationTitle) + Y(5) + Y(30);

  p.continueButton =
      MakeSkinButton(p.lower, skin.bContinue_n, skin.bContinue_o, skin.bContinue_p, skin.bContinue_d, L"bContinue");
  p.previewButton =
      MakeSkinButton(p.lower, skin.bPreview_n, skin.bPreview_o, skin.bPreview_p, skin.bPreview_d, L"bPreview");
  p.deleteButton = MakeSkinButton(p.lower, skin.bDeleteResult_n, skin.bDeleteResult_o, skin.bDeleteResult_p,
                                  skin.bDeleteResult_d, L"bDelete");
  // Continue and preview run the same handler; they differ only in their pictures and names.
  p.continueButton->OnClick = handlers.continueTask;
  p.previewButton->OnClick = handlers.continueTask;
  p.deleteButton->OnClick = handlers.deleteTask;
  // Both buttons get the same place, so no more than one of them should be visible at a time.
  for (CGraphicButton* button : {p.continueButton, p.previewButton})
    button->SetBounds((pw - button->Width()) / 2, y, kKeepCoordinate, kKeepCoordinate);
  // Placed by the height of the continue button, even when the preview button is the one shown.
  p.deleteButton->SetBounds((pw - p.deleteButton->Width()) / 2, Bottom(p.continueButton) + Y(5), kKeepCoordinate,
                            kKeepCoordinate);
  p.finished = MakeTitle(p.lower, skin.lTestZakonczony.get(), pw, a, kAlignCenter | kAlignTop);
  p.unfinished = MakeTitle(p.lower, skin.lTestNiezakonczony.get(), pw, a, kAlignCenter | kAlignTop);
  // The two notices share one place as well and exclude each other.
  for (CGraphicImage* notice : {p.finished, p.unfinished})
    notice->SetBounds(0, Bottom(p.deleteButton) + Y(5), kKeepCoordinate, kKeepCoordinate);
  // The height is a formula and is not measured from the contents. The answer, date, duration and
  // notice rows use 6 of the 8a, and the rest is room for the two buttons, so a new row or a
  // taller button needs a change here.
  p.lower->SetBounds(0, Bottom(p.correctedTitle) + Y(5), pw, 3 * Y(30) + 8 * a + Y(40));

  p.done = done.label;
  p.possible = possible.label;
  p.correct = correct.label;
  p.corrected = corrected.label;
  p.wrong = answerBoxes[0].label;
  p.noAnswer = answerBoxes[1].label;
  p.startDate = startDate.label;
  p.startTime = startTime.label;
  p.endDate = endDate.label;
  p.endTime = endTime.label;
  p.duration = duration.label;
  // The names the component dump reports them by.
  const std::pair<CGraphicComponent*, const wchar_t*> named[] = {
      {p.done, L"done"},           {p.possible, L"possible"},     {p.correct, L"correct"},
      {p.corrected, L"corrected"}, {p.wrong, L"wrong"},           {p.noAnswer, L"noAnswer"},
      {p.startDate, L"startDate"}, {p.startTime, L"startTime"},   {p.endDate, L"endDate"},
      {p.endTime, L"endTime"},     {p.duration, L"duration"},     {p.finished, L"lTestZakonczony"},
      {p.unfinished, L"lTestNiezakonczony"}, {p.fewerDone, L"lSpecyfikaZasobow"}};
  // The names are set through the base class, so labels and notice pictures go through one table.
  for (const auto& [component, name] : named) SetDumpName(component, name);
  // The list's type is written out because the buttons and the images are of different classes.
  // These five start hidden since they depend on the result shown; the delete button is visible
  // whenever the container is.
  for (CGraphicComponent* c : std::initializer_list<CGraphicComponent*>{
           p.continueButton, p.previewButton, p.finished, p.unfinished, p.fewerDone})
    c->SetVisible(false);
  container->SetVisible(false);
  return p;
}

// Opens or closes the space for the corrected answers. Everything is measured from correctedBox,
// which does not move, so repeated calls in any order give the same places and nothing drifts.
void ArrangeExerciseResultsPanel(ExerciseResultsPanel& p, bool correctedRow) {
  p.correctedTitle->SetVisible(correctedRow);
  p.correctedBox->SetVisible(correctedRow);
  const int boxTop = p.correctedBox->Top();
  if (correctedRow) {
    // With the box at 400, a height of 40 and a gap of 5, the upper block ends at 395 and the
    // lower one starts at 445.
    p.upper->SetBounds(kKeepCoordinate, boxTop - p.gap - p.upper->Height(), kKeepCoordinate, kKeepCoordinate);
    p.lower->SetBounds(kKeepCoordinate, Bottom(p.correctedBox) + p.gap, kKeepCoordinate, kKeepCoordinate);
  } else {
    // Without the row the blocks meet around the middle of its place: with the same numbers the
    // middle is 420, the upper block ends at 415 and the lower one starts at 420.
    const int middle = boxTop + p.correctedBox->Height() / 2;
    p.upper->SetBounds(kKeepCoordinate, middle - p.gap - p.upper->Height(), kKeepCoordinate, kKeepCoordinate);
    p.lower->SetBounds(kKeepCoordinate, middle, kKeepCoordinate, kKeepCoordinate);
  }
}

PairsResultsPanel BuildPairsResultsPanel(CGraphicGroup* container, const CGraphicComponent* resultsList,
                                         const CGraphicComponent* resultsPage, CAppBitmaps& skin,
                                         const CScreen& screen, const ResultButtonHandlers& handlers) {
  const int m = static_cast<int>(10 * screen.scaleX);
  std::vector<TBound> bounds;
  CTransBitmap* picture = skin.ComposeResultLabels(resultsPage->Width() - resultsList->Width() - 3 * m, bounds);
  // The store composes the picture once and hands its boxes to that call
  // only.
  if (bounds.size() < 7) throw Exception(L"BuildPairsResultsPanel: brak pól wyników.");
  // The picture is set before the bounds because the centring reads the container's height. A
  // container of 400 beside a list at 50 with a height of 600 gets the top 50 + 300 - 200 = 150.
  container->SetBackground(true, picture, true, false);
  container->SetBounds(Right(resultsList) + 2 * m, resultsList->Top() + resultsList->Height() / 2 - container->Height() / 2,
                       kKeepCoordinate, kKeepCoordinate);
  PairsResultsPanel p;
  MakeComposedValueLabels(container, bounds, p.values, 2);
  p.deleteButton = MakeSkinButton(container, skin.bDeleteResult_n, skin.bDeleteResult_o, skin.bDeleteResult_p,
                                  skin.bDeleteResult_d, L"bDelete");
  p.deleteButton->OnClick = handlers.deleteTask;
  const TBound& last = bounds[6];
  // The button goes one margin below the seventh value box, centred across the container.
  p.deleteButton->SetBounds((container->Width() - p.deleteButton->Width()) / 2, last.top + last.height + m,
                            kKeepCoordinate, kKeepCoordinate);
  // Starts hidden, like the exercise panel; whoever fills the values has to show it.
  container->SetVisible(false);
  return p;
}

}  // namespace shell
