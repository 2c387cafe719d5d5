// The detail group the results tab shows for a choose task: the composed
// results picture with its titles and value boxes (number of tasks, points,
// errors, start date and time, end date and time, duration), a value label
// filling each box, and the delete button under them. It only builds and
// places them; the result details fill the labels.
#pragma once

#include <array>

#include "app/shell/CaptionResultsPanel.h"

namespace shell {

struct ChooseResultsPanel {
  // Tasks, points, errors, start date, start time, end date, end time,
  // duration.
  std::array<CGraphicLabel*, 8> values{};
  CGraphicButton* deleteButton = nullptr;
};

// Builds on `group` (made hidden on the results page) beside `resultsList`.
ChooseResultsPanel BuildChooseResultsPanel(CGraphicGroup* group, const CGraphicComponent* resultsList,
                                           const CGraphicComponent* resultsPage, CAppBitmaps& skin,
                                           const CScreen& screen, const ResultButtonHandlers& handlers);

}  // namespace shell
