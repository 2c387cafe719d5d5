// TRunScreenParts: what the fixed screens of the two stepped runs (the exercise
// and the caption exercise) are both made of: the groups, the button row (exit,
// next, previous, scan, results, hint), the results page with its three legends
// (the exercise's, the open test's, the closed test's), its list and its
// end-of-test button, the praise picture and the enlarged caption's font
// styles. The exercise's parts add their own (TCwScreenParts). The components
// belong to the toolkit form; these are pointers into its tree.
#pragma once

#include <vector>

#include "platform/Text.h"

class CGraphicButton;
class CGraphicGroup;
class CGraphicImage;
class CGraphicListView;

namespace plugin {

struct TRunScreenParts {
  CGraphicGroup* mainGroup = nullptr;
  CGraphicGroup* contentGroup = nullptr;
  CGraphicButton* exitButton = nullptr;
  CGraphicButton* nextButton = nullptr;
  CGraphicButton* prevButton = nullptr;
  CGraphicButton* scanButton = nullptr;
  CGraphicButton* resultsButton = nullptr;
  // The hint; the exercise's test gives none.
  CGraphicButton* helpButton = nullptr;
  CGraphicGroup* resultsGroup = nullptr;
  CGraphicImage* exerciseLegend = nullptr;
  CGraphicImage* testLegendOpen = nullptr;
  CGraphicImage* testLegendClosed = nullptr;
  CGraphicImage* resultsListFrame = nullptr;
  CGraphicListView* resultsList = nullptr;
  CGraphicButton* endTestButton = nullptr;
  CGraphicImage* praiseImage = nullptr;
  // The enlarged caption's font styles, largest first.
  std::vector<UnicodeString> messageStyles;
};

}  // namespace plugin
