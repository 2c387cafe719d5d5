// TCwScreenParts: the exercise window's fixed screen, built once at the
// first run and kept for every run after it: the groups, the button row,
// the test's closed band, the letter tray, the results page and the praise
// picture. The components belong to the toolkit form; these are pointers
// into its tree, cleared together when the form goes.
#pragma once

#include <vector>

#include "platform/Text.h"

class CGraphicButton;
class CGraphicGroup;
class CGraphicImage;
class CGraphicLabel;
class CGraphicListView;

struct TCwScreenParts {
  CGraphicGroup* mainGroup = nullptr;
  CGraphicGroup* contentGroup = nullptr;
  CGraphicButton* exitButton = nullptr;
  CGraphicButton* nextButton = nullptr;
  CGraphicButton* prevButton = nullptr;
  CGraphicButton* scanButton = nullptr;
  CGraphicButton* resultsButton = nullptr;
  // The exercise's only: the test gives no hints.
  CGraphicButton* helpButton = nullptr;
  CGraphicGroup* testClosedBand = nullptr;
  CGraphicLabel* testClosedLabel = nullptr;
  CGraphicImage* letterTray = nullptr;
  CGraphicImage* letterPreview = nullptr;
  CGraphicGroup* resultsGroup = nullptr;
  CGraphicImage* exerciseLegend = nullptr;
  CGraphicImage* testLegendOpen = nullptr;
  CGraphicImage* testLegendClosed = nullptr;
  CGraphicImage* resultsListFrame = nullptr;
  CGraphicListView* resultsList = nullptr;
  CGraphicButton* endTestButton = nullptr;
  // Made at the first run with praise pictures on (the exercise only).
  CGraphicImage* praiseImage = nullptr;
  // The enlarged caption's font styles, largest first.
  std::vector<UnicodeString> messageStyles;
};
