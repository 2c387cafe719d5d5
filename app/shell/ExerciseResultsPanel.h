// The result panels the results tab builds itself: the exercise panel,
// shared by exercise and test tasks (the counts of done and possible items
// and of the answers, start, end and duration, the continue, preview and
// delete buttons and the notices), and the memory game's panel (points,
// errors, start, end and duration on the composed results picture, and the
// delete button). They only build and place; the result details fill
// them and choose what is visible.
#pragma once

#include <array>

#include "app/shell/CaptionResultsPanel.h"

namespace shell {

struct ExerciseResultsPanel {
  CGraphicGroup* container = nullptr;
  CGraphicImage* background = nullptr;
  CGraphicGroup* upper = nullptr;
  CGraphicGroup* lower = nullptr;
  // The "lOdpPrawZBled" row, directly on the background between the blocks.
  CGraphicImage* correctedTitle = nullptr;
  CGraphicImage* correctedBox = nullptr;
  CGraphicLabel* done = nullptr;
  CGraphicLabel* possible = nullptr;
  CGraphicLabel* correct = nullptr;
  CGraphicLabel* corrected = nullptr;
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
  CGraphicImage* fewerDone = nullptr;
  // The blocks' distance from the corrected row: Y(5).
  int gap = 0;
};

struct PairsResultsPanel {
  // Points, errors, start date, start time, end date, end time, duration.
  std::array<CGraphicLabel*, 7> values{};
  CGraphicButton* deleteButton = nullptr;
};

// Each builds on `container` (hidden, on the results page) beside
// `resultsList`.
ExerciseResultsPanel BuildExerciseResultsPanel(CGraphicGroup* container, const CGraphicComponent* resultsList,
                                               const CGraphicComponent* resultsPage, CAppBitmaps& skin,
                                               const CScreen& screen, const ResultButtonHandlers& handlers);
PairsResultsPanel BuildPairsResultsPanel(CGraphicGroup* container, const CGraphicComponent* resultsList,
                                         const CGraphicComponent* resultsPage, CAppBitmaps& skin,
                                         const CScreen& screen, const ResultButtonHandlers& handlers);

// The exercise panel's blocks for an exercise task (the corrected row
// shown, the blocks Y(5) above and below it) or a test task (the row
// hidden, the blocks meeting at its middle).
void ArrangeExerciseResultsPanel(ExerciseResultsPanel& panel, bool correctedRow);

}  // namespace shell
