// TDrawingModule: what one deliverable that draws words holds once, at
// module level, for all its drawers: its own copy of the selection's word
// index (replaced from the settings object whenever an exercise starts), the
// media types it may resolve an open pair side to (borrowed from the
// settings object) and its random generator (made with the plug-in object).
#pragma once

#include "shared/drawing/RandomGenerator.h"
#include "shared/model/Forward.h"
#include "shared/model/SelectionIndex.h"

struct TDrawingModule {
  THmParyTypowSlowa wordIndex;
  const THmTypyMultimediowExt* mediaTypes = nullptr;
  TRandomGenerator random;
};
