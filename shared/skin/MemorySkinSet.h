// The files of the memory game's skin, one entry per picture slot in slot
// order: what the game's loader reads and what the skin generator writes.
#pragma once

#include <span>

#include "shared/skin/SkinNames.h"

struct MemorySkinEntry {
  int slot;  // the slot of the game's skin record (0-54)
  SkinFile file;
};

// Slots 0-36, 41, 42 and 47-54: every slot that is a picture.
std::span<const MemorySkinEntry> MemorySkinSet();
// The card mask's picture is drawn to the card back's size.
inline constexpr int kMemoryCardWidth = 200;
inline constexpr int kMemoryCardHeight = 150;
// The value boxes' frame ("tloEdit", also the odd-one-out's): its paper lies
// this many pixels in from the picture's left, top, right and bottom edges,
// under the rim and clear of the shadow below and right. The frame's corners
// are not stretched, so the insets hold at every box size.
inline constexpr int kValueFramePaper[4] = {4, 4, 6, 6};
