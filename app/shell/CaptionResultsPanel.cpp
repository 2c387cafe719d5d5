// Building and placing the caption task's detail panel.
#include "app/shell/CaptionResultsPanel.h"

#include <vector>

#include "app/shell/PanelControls.h"
#include "app/shell/ResultPanelParts.h"
#include "app/shell/SkinButton.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"

namespace shell {

namespace {

// Builds the caption task's detail panel in one pass and hands back the pointers its caller needs
// later. The container is first fitted beside the results list, then titles, value boxes and
// buttons are created on a transparent sheet over a framed background. Only after that are they
// placed from top to bottom, each row measured from the bottom of the one above, so the order of
// the placing steps matters. The sheet is centred last, and the labels inside the boxes are copied
// into the returned struct.
int Cut(double value) { return static_cast<int>(value); }
int Right(const CGraphicComponent* c) { return c->Left() + c->Width(); }
int Bottom(const CGraphicComponent* c) { return c->Top() + c->Height(); }

}  // namespace

// The list and the page must already have their final bounds, since the container is derived from
// them and nothing here follows a later resize. Each call creates a new set of controls and
// removes none.
CaptionResultsPanel BuildCaptionResultsPanel(CGraphicGroup* container, const CGraphicComponent* resultsList,
                                             const CGraphicComponent* resultsPage, CAppBitmaps& skin,
                                             const CScreen& screen, const ResultButtonHandlers& handlers) {
  // Scaled lengths are cut, not rounded: at a scale of 0.75, X(268) is 201 and Y(5) is 3, not
  // 3.75. A sum of cut parts can therefore be a pixel short of the cut sum.
  auto X = [&](double n) { return Cut(n * screen.scaleX); };
  auto Y = [&](double n) { return Cut(n * screen.scaleY); };
  const int m = X(10);
  // Three margins come off the width: with m at 10 and a list at left 10 and 300 wide on a page of
  // 1000, the container starts at 330, is 670 wide and ends at 1000.
  container->SetBounds(Right(resultsList) + 2 * m, resultsList->Top(),
                       resultsPage->Width() - resultsList->Width() - 3 * m, resultsList->Height());

  CaptionResultsPanel p;
  p.background = new CGraphicImage(container);
  p.background->SetTransparent(true);
  p.sheet = new CGraphicGroup(p.background);
  p.sheet->SetTransparent(true);

  // The width follows the content: counts use the small box, times the medium one, dates and the
  // duration the wide one.
  CTransBitmap* small = skin.valueBox75.get();
  CTransBitmap* medium = skin.valueBox100.get();
  CTransBitmap* wide = skin.valueBox200.get();
  // The height of the small box picture is the row height given to every title, while b is the
  // extra gap that sets the blocks of rows apart.
  const int a = PictureSize(small).cy;
  const int b = Y(30);
  constexpr int kLeftMiddle = kAlignLeft | kAlignMiddle;
  constexpr int kRightMiddle = kAlignRight | kAlignMiddle;
  CGraphicGroup* sheet = p.sheet;

  CGraphicImage* doneTitle = MakeTitle(sheet, skin.lWykonane.get(), X(268), a, kLeftMiddle);
  const ValueBox done = MakeValueBox(sheet, small);
  CGraphicImage* possibleTitle = MakeTitle(sheet, skin.lMozliwe.get(), 0, a, kRightMiddle);
  const ValueBox possible = MakeValueBox(sheet, small);
  CGraphicImage* answers = MakeTitle(sheet, skin.lOdp.get(), X(268), a, kLeftMiddle);
  // The order is fixed by index: correct, correct with errors, wrong, no answer. The labels are
  // handed out below by the same indexes, so a change here must be made there too.
  CTransBitmap* const answerPictures[4] = {skin.lOdpPraw.get(), skin.lOdpPrawZBled.get(), skin.lOdpBled.get(),
                                           skin.lOdpBrak.get()};
  CGraphicImage* answerTitles[4] = {};
  ValueBox answerBoxes[4];
  for (size_t i = 0; i < 4; ++i) {
    answerTitles[i] = MakeTitle(sheet, answerPictures[i], X(425), a, kLeftMiddle);
    answerBoxes[i] = MakeValueBox(sheet, small);
  }
  CGraphicImage* startTitle = MakeTitle(sheet, skin.lRozpColon.get(), X(268), a, kRightMiddle);
  const ValueBox startDate = MakeValueBox(sheet, wide);
  CGraphicImage* startAt = MakeTitle(sheet, skin.lOgodzColon.get(), 0, a, kRightMiddle);
  const ValueBox startTime = MakeValueBox(sheet, medium);
  CGraphicImage* endTitle = MakeTitle(sheet, skin.lZakoColon.get(), X(268), a, kRightMiddle);
  const ValueBox endDate = MakeValueBox(sheet, wide);
  CGraphicImage* endAt = MakeTitle(sheet, skin.lOgodzColon.get(), 0, a, kRightMiddle);
  const ValueBox endTime = MakeValueBox(sheet, medium);
  CGraphicImage* durationTitle = MakeTitle(sheet, skin.lCzasWykColon.get(), X(268), a, kRightMiddle);
  const ValueBox duration = MakeValueBox(sheet, wide);
  p.continueButton =
      MakeSkinButton(sheet, skin.bContinue_n, skin.bContinue_o, skin.bContinue_p, skin.bContinue_d, L"bContinue");
  p.previewButton =
      MakeSkinButton(sheet, skin.bPreview_n, skin.bPreview_o, skin.bPreview_p, skin.bPreview_d, L"bPreview");
  p.deleteButton = MakeSkinButton(sheet, skin.bDeleteResult_n, skin.bDeleteResult_o, skin.bDeleteResult_p,
                                  skin.bDeleteResult_d, L"bDelete");
  p.continueButton->OnClick = handlers.continueTask;
  p.previewButton->OnClick = handlers.continueTask;
  p.deleteButton->OnClick = handlers.deleteTask;
  const int cw = container->Width();
  p.finished = MakeTitle(sheet, skin.lTestZakonczony.get(), cw, a, kAlignCenter | kAlignTop);
  p.unfinished = MakeTitle(sheet, skin.lTestNiezakonczony.get(), cw, a, kAlignCenter | kAlignTop);
  // release() gives up ownership, so the background has to take over the bitmap. The frame must be
  // set before the centring below, which reads the background's width and height.
  p.background->TakeBitmap(skin.ComposeGroupFrame(cw, container->Height()).release());
  p.background->SetAutoSize(true);

  // The rows from the top, each title followed by its boxes.
  int y = b + Y(5);
  // A title is placed before its box, because PlaceRight positions the box from the title. With a
  // at 40 and a scale of 1, this row starts at 35 and the answers heading at 30 + 75 + 5 = 110.
  doneTitle->SetBounds(X(20), y, kKeepCoordinate, kKeepCoordinate);
  PlaceRight(done, doneTitle);
  possibleTitle->SetBounds(Right(done.box), y, kKeepCoordinate, kKeepCoordinate);
  PlaceRight(possible, possibleTitle);
  answers->SetBounds(X(20), b + Bottom(doneTitle) + Y(5), kKeepCoordinate, kKeepCoordinate);
  const CGraphicComponent* above = answers;
  // Each answer row hangs from the previous title, the first from the heading. In the same example
  // the rows start at 155, 200, 245 and 290.
  for (size_t i = 0; i < 4; ++i) {
    answerTitles[i]->SetBounds(X(20) + X(50), Bottom(above) + Y(5), kKeepCoordinate, kKeepCoordinate);
    PlaceRight(answerBoxes[i], answerTitles[i]);
    above = answerTitles[i];
  }
  // The second title starts where the date box ends, so the date must be placed before it. The
  // caller passes the top, which lets the start row add the block gap b and the end row leave it
  // out.
  auto dateRow = [&](CGraphicImage* title, int top, const ValueBox& date, CGraphicImage* at, const ValueBox& time) {
    title->SetBounds(X(20), top, kKeepCoordinate, kKeepCoordinate);
    PlaceRight(date, title);
    at->SetBounds(Right(date.box), top, kKeepCoordinate, kKeepCoordinate);
    PlaceRight(time, at);
  };
  dateRow(startTitle, b + Bottom(answerTitles[3]) + Y(5), startDate, startAt, startTime);
  dateRow(endTitle, Bottom(startTitle) + Y(5), endDate, endAt, endTime);
  durationTitle->SetBounds(X(20), Bottom(endTitle) + Y(5), kKeepCoordinate, kKeepCoordinate);
  PlaceRight(duration, durationTitle);

  // The continue and preview buttons share one place; the result details
  // show at most one of them.
  const int bw = p.background->Width();
  // Continuing the example, the duration row ends at 495 and the buttons start at 530.
  y = b + Bottom(durationTitle) + Y(5);
  p.continueButton->SetBounds((bw - p.continueButton->Width()) / 2, y, kKeepCoordinate, kKeepCoordinate);
  p.previewButton->SetBounds((bw - p.previewButton->Width()) / 2, y, kKeepCoordinate, kKeepCoordinate);
  // The place is measured from the continue button even when the preview button is the one shown,
  // so the delete button does not move between tasks.
  p.deleteButton->SetBounds((bw - p.deleteButton->Width()) / 2, Bottom(p.continueButton) + Y(5), kKeepCoordinate,
                            kKeepCoordinate);
  // Both pictures get the same place and would cover each other if shown together.
  for (CGraphicImage* state : {p.finished, p.unfinished})
    state->SetBounds(0, Bottom(p.deleteButton) + Y(5), kKeepCoordinate, kKeepCoordinate);
  // Centred on the background, above its top when the container is lower.
  const int sheetHeight = 3 * b + 13 * a + Y(65);
  // The height comes from the formula above, not from the placed controls, so a new row needs it
  // extended as well. In the example it is 90 + 520 + 65 = 675, which puts the sheet at 113 on a
  // background 900 high and at -37 on one 600 high.
  sheet->SetBounds(0, p.background->Height() / 2 - sheetHeight / 2, bw, sheetHeight);

  // Only the labels leave this function; the box pictures and row titles stay reachable through
  // the sheet alone.
  p.done = done.label;
  p.possible = possible.label;
  p.correct = answerBoxes[0].label;
  p.correctWithErrors = answerBoxes[1].label;
  p.wrong = answerBoxes[2].label;
  p.noAnswer = answerBoxes[3].label;
  p.startDate = startDate.label;
  p.startTime = startTime.label;
  p.endDate = endDate.label;
  p.endTime = endTime.label;
  p.duration = duration.label;
  return p;
}

}  // namespace shell
