// The files of the timed show's skin, one entry per picture in load order:
// what the show's loader reads and what the skin generator writes.
#pragma once

#include <span>

#include "shared/skin/SkinNames.h"

struct PokazSkinEntry {
  int slot;  // the picture's place in the show's skin (PokazSkinSlot)
  SkinFile file;
};

// The show's pictures: the background and the unavailable picture, the 14
// button sets (normal, over, pressed, disabled each), the grey frame and
// the three speakers.
enum PokazSkinSlot : int {
  kPokazBackground = 0,
  kPokazUnavailable = 1,
  kPokazFirstButton = 2,  // set b, state s: kPokazFirstButton + 4 b + s
  kPokazButtonSets = 14,
  kPokazGreyFrame = kPokazFirstButton + 4 * kPokazButtonSets,
  kPokazNarratorSpeaker,
  kPokazSurroundingsSpeaker,
  kPokazOnomatopoeiaSpeaker,
  kPokazSlotCount,
};

std::span<const PokazSkinEntry> PokazSkinSet();
// The grey frame's nine-slice insets and the border of every framed picture.
inline constexpr int kPokazFrameInsets[4] = {14, 14, 27, 27};
inline constexpr int kPokazBorderWidth = 10;
