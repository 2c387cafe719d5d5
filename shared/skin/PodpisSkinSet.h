// The files of the caption exercise's skin, one entry per picture in load
// order: what the caption window's loader reads and what the skin generator
// writes, so the two can never name a file apart.
#pragma once

#include <span>

#include "shared/skin/SkinNames.h"

// The button sets, four states each (normal, over, pressed, disabled).
enum PodpisButton : int {
  kPodExit,       // "bExit": loaded, shown by no screen
  kPodPrv,
  kPodNext,
  kPodStartSkan,
  kPodStart,      // loaded, shown by no screen
  kPodStop,       // the exit button of the top row
  kPodPause,      // loaded, shown by no screen
  kPodHelp,
  kPodResults,
  kPodEndTest,
  kPodButtonCount
};

enum PodpisSkinSlot : int {
  kPodpisBackground = 0,
  kPodpisEditBackground,  // "tloEdit": loaded, shown by no screen
  kPodpisFirstButton,     // set b, state s: kPodpisFirstButton + 4 b + s
  kPodpisTray = kPodpisFirstButton + 4 * kPodButtonCount,  // "tackab", the media frame
  kPodpisSpeakerGreen,    // loaded, shown by no screen
  kPodpisSpeaker,         // a sound item's speaker
  kPodpisSpeakerPlaying,  // the speaker while the sound plays
  kPodpisBorderGrey,      // a letter tile's frame
  kPodpisBorderOrange,    // the highlighted tile's frame
  kPodpisFirstSlider,     // "suwak1" to "suwak3"
  kPodpisCorrect = kPodpisFirstSlider + 3,
  kPodpisWrong,
  kPodpisAlmostCorrect,
  kPodpisNoAnswer,
  kPodpisPraiseFrame,     // "tackaborderb"
  kPodpisLegendFrame,     // "tackabordergr"
  kPodpisAnswerFrame,     // "tackabordergb"
  kPodpisSmile,           // the praise faces, loaded only with visual praise on
  kPodpisSad,
  kPodpisSlotCount,
};

struct PodpisSkinEntry {
  int slot;  // the picture's place in the caption skin (PodpisSkinSlot)
  SkinFile file;
};

// The whole table in load order: the background, "tloEdit", the eight
// buttons of the first group, the tray, the speakers, the tile frames, the
// sliders, the marks, the three framed trays, "bResults" and "bEndTest",
// and the two praise faces.
std::span<const PodpisSkinEntry> PodpisSkinSet();
// The file of a slot; every slot below kPodpisSlotCount has one.
const SkinFile& PodpisSkinFile(int slot);
