// TPoScreenParts: the caption window's fixed screen, built once when the
// window is made: the groups, the button row, the results page with its
// legends, list and close button, and the praise picture. The components
// belong to the toolkit form; these are pointers into its tree.
#pragma once

#include <vector>

#include "platform/Text.h"

class CGraphicButton;
class CGraphicGroup;
class CGraphicImage;
class CGraphicListView;

struct TPoScreenParts {
  CGraphicGroup* mainGroup = nullptr;
  CGraphicGroup* contentGroup = nullptr;
  CGraphicButton* exitButton = nullptr;
  CGraphicButton* nextButton = nullptr;
  CGraphicButton* prevButton = nullptr;
  CGraphicButton* summaryButton = nullptr;
  CGraphicButton* helpButton = nullptr;
  CGraphicButton* scanButton = nullptr;
  CGraphicGroup* resultsGroup = nullptr;
  CGraphicImage* exerciseLegend = nullptr;
  CGraphicImage* testLegendOpen = nullptr;
  CGraphicImage* testLegendClosed = nullptr;
  CGraphicImage* resultsListFrame = nullptr;
  CGraphicListView* resultsList = nullptr;
  CGraphicButton* closeTestButton = nullptr;
  CGraphicImage* praiseImage = nullptr;
  // The enlarged caption's font styles, largest first.
  std::vector<UnicodeString> messageStyles;
};
