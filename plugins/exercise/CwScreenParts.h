// TCwScreenParts: the exercise window's fixed screen, built once at the first
// run and kept for every run after it: the stepped runs' parts (the groups, the
// button row, the results page, the praise picture) and the exercise's own: the
// test's closed band and the letter tray. The components belong to the toolkit
// form; these are pointers into its tree, cleared together when the form goes.
#pragma once

#include "plugins/common/RunScreenParts.h"

class CGraphicLabel;

struct TCwScreenParts : plugin::TRunScreenParts {
  CGraphicGroup* testClosedBand = nullptr;
  CGraphicLabel* testClosedLabel = nullptr;
  CGraphicImage* letterTray = nullptr;
  CGraphicImage* letterPreview = nullptr;
};
