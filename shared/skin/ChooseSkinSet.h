// The files of the odd-one-out exercise's skin, one entry per picture slot
// in slot order: what the exercise's loader reads and what the skin
// generator writes. The fixed group is loaded with the window, the
// per-launch group at every launch.
#pragma once

#include <span>

#include "shared/skin/SkinNames.h"

enum ChooseSkinSlot : int {
  kChooseBackground = 0,
  kChooseEditFrame,
  kChooseBoardFrame,
  kChooseButtons,  // bStop, bHelp, bStartSkan; normal, over, pressed, disabled each
  kChooseSoundFace = kChooseButtons + 12,
  kChooseHoverMark,
  kChooseCorrectMark,
  kChooseWrongMark,
  kChooseTileMask,
  kChooseMarkedTileMask,
  kChooseCaptions,  // rounds, points, errors, time, minutes, seconds, results
  kChooseGoodFace = kChooseCaptions + 7,
  kChooseBadFace,
  kChooseSlotCount
};

struct ChooseSkinEntry {
  int slot;
  bool perLaunch;  // the second group, loaded at every launch
  SkinFile file;
};

std::span<const ChooseSkinEntry> ChooseSkinSet();
