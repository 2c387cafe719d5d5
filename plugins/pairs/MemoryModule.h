// What the memory game's module holds once for all its launches: the word
// drawing state (the word index copied at each launch, the host's media
// types, the random generator), the module's copy of the screen record,
// the score of the running game and the module's message boxes.
#pragma once

#include <cstdint>

#include "shared/drawing/DrawingModule.h"
#include "shared/skin/Screen.h"

class ShowMessages;

struct TMemoryModule {
  TDrawingModule drawing;
  CScreen screen;
  int32_t points = 0;
  int32_t errors = 0;
};

// Made on first use (the plug-in object's construction), seeded then.
TMemoryModule& MemoryModule();
ShowMessages& MemoryMessages();
