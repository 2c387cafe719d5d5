// What the caption module holds once for all its runs: the word drawing
// state (the word map copied at each start, the host's media map, the
// generator seeded when the plug-in object is made) and the module's copy
// of the screen record.
#pragma once

#include "shared/drawing/DrawingModule.h"
#include "shared/skin/Screen.h"

struct TCaptionModule {
  TDrawingModule drawing;
  CScreen screen;
};

// Made on first use (the plug-in object's construction), seeded then.
TCaptionModule& CaptionModule();
