// CLiterkiData: one answer slot of the caption exercise, one letter
// position of the caption, with the three tile pictures it can show.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Object.h"
#include "shared/skin/TransBitmap.h"

class CLiterkiData : public TObject {
 public:
  // The tile showing the empty-slot character, the right (or hint) letter
  // and the wrong letter entered; each may be null.
  std::unique_ptr<CTransBitmap> emptyBitmap;
  std::unique_ptr<CTransBitmap> letterBitmap;
  std::unique_ptr<CTransBitmap> wrongBitmap;
  int32_t shown = 0;      // 0 empty, 1 letter, 2 wrong
  int32_t expected = 0;   // UTF-16 code of the letter to enter; 0 for a hint given from the start
  int32_t current = 0;    // UTF-16 code now in the slot (the empty-slot character while empty)
  int32_t tileIndex = 0;  // index among the answer tiles
};
