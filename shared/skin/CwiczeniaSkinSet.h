// The files of the question-and-answer exercise's skin, in load order: what
// the exercise's loader reads and what the skin generator writes, so the
// two can never name a file apart.
#pragma once

#include <span>

#include "shared/skin/SkinNames.h"

enum class CwSkinGroup { kButton, kMark, kSpeaker, kTray, kFramedTray, kFrame, kSlider, kBackground, kPraise };

struct CwiczeniaSkinEntry {
  CwSkinGroup group;
  SkinFile file;
};

// The buttons in order, four states each (normal, over, pressed, disabled).
enum CwButton { kCwExit, kCwNext, kCwPrv, kCwHelp, kCwResults, kCwEndTest, kCwStartSkan, kCwButtonCount };
// The marks: right, wrong, right after corrections, no answer.
enum CwMark { kCwCorrect, kCwWrong, kCwAlmostCorrect, kCwNoAnswer, kCwMarkCount };
// Speakers, trays and frames by colour, in table order.
enum CwSpeaker {
  kSpeakerBlue,
  kSpeakerGreen,
  kSpeakerLightBlue,
  kSpeakerNavyBlue,
  kSpeakerOrange,
  kSpeakerRed,
  kCwSpeakerCount
};
enum CwTray { kTrayBlue, kTrayGreen, kTrayGrey, kTrayLightBlue, kTrayNavyBlue, kTrayOrange, kTrayRed, kCwTrayCount };
enum CwFramedTray { kFramedTrayGrey, kFramedTrayBlue, kCwFramedTrayCount };
enum CwFrame { kFrameGreen, kFrameGrey, kFrameNavyBlue, kFrameOrange, kFrameRed, kCwFrameCount };
inline constexpr int kCwSliderCount = 3;

// The whole table: buttons, marks, speakers, trays, framed trays, frames,
// sliders, the background and the two praise faces, each group in the
// order of the enums above.
std::span<const CwiczeniaSkinEntry> CwiczeniaSkinSet();
// The entries of one group, in order.
std::span<const CwiczeniaSkinEntry> CwiczeniaSkinGroup(CwSkinGroup group);
