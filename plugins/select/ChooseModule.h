// What the odd-one-out exercise's module holds once for all its launches:
// the word drawing state (the word index copied at each launch, the host's
// media types, the random generator), the module's copy of the screen
// record, the task's three counters, the window and skin variables (kept
// inside the module, never exported), the round's tile marks and the
// module's message boxes.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "shared/drawing/DrawingModule.h"
#include "shared/skin/Screen.h"

class CChooseBitmaps;
class CTransBitmap;
class ShowMessages;
class TChForm;

// The marks a tile draws over its picture. The tile mask every shown
// picture takes is the cards' own (CCard::CardMask).
struct TTileMarks {
  std::unique_ptr<TBitmap> markedMask;  // a copy of the skin's, made per round
  CTransBitmap* hover = nullptr;        // the skin's
  CTransBitmap* click = nullptr;        // the skin's correct or wrong mark, or none
};

struct TChooseModule {
  TDrawingModule drawing;
  CScreen screen;
  int32_t correct = 0;
  int32_t errors = 0;
  int32_t rounds = 0;
  TChForm* window = nullptr;
  CChooseBitmaps* skin = nullptr;
  TTileMarks marks;
};

// Made on first use (the plug-in object's construction), seeded then.
TChooseModule& ChooseModule();
ShowMessages& ChooseMessages();
