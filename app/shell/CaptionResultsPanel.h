// The detail panel the results tab shows beside its task list for a
// caption task: value boxes with labels for the task's counts (done,
// possible, correct, correct with errors, wrong, no answer), its start and
// end date and time and its duration, the continue, preview and delete
// buttons, and the finished and unfinished pictures, on a framed
// background with the sheet centred vertically. It only builds and places
// them; the result details fill the labels and choose what is visible.
#pragma once

#include "platform/forms/Form.h"

class CAppBitmaps;
class CGraphicButton;
class CGraphicComponent;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CScreen;

namespace shell {

struct CaptionResultsPanel {
  CGraphicImage* background = nullptr;
  CGraphicGroup* sheet = nullptr;
  CGraphicLabel* done = nullptr;
  CGraphicLabel* possible = nullptr;
  CGraphicLabel* correct = nullptr;
  CGraphicLabel* correctWithErrors = nullptr;
  CGraphicLabel* wrong = nullptr;
  CGraphicLabel* noAnswer = nullptr;
  CGraphicLabel* startDate = nullptr;
  CGraphicLabel* startTime = nullptr;
  CGraphicLabel* endDate = nullptr;
  CGraphicLabel* endTime = nullptr;
  CGraphicLabel* duration = nullptr;
  CGraphicButton* continueButton = nullptr;
  CGraphicButton* previewButton = nullptr;
  CGraphicButton* deleteButton = nullptr;
  CGraphicImage* finished = nullptr;
  CGraphicImage* unfinished = nullptr;
};

// What the results tab binds to a result panel's buttons.
struct ResultButtonHandlers {
  TNotifyEvent continueTask;  // the continue and the preview button
  TNotifyEvent deleteTask;
};

// Places `container` beside `resultsList` on `resultsPage` and builds the
// panel on it.
CaptionResultsPanel BuildCaptionResultsPanel(CGraphicGroup* container, const CGraphicComponent* resultsList,
                                             const CGraphicComponent* resultsPage, CAppBitmaps& skin,
                                             const CScreen& screen, const ResultButtonHandlers& handlers);

}  // namespace shell
