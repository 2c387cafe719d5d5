// The praise pictures of the drills: the smiling face after a right answer
// and the sad one after a wrong answer, drawn at 650 design pixels square
// on the screen's smaller scale factor. The exercise and the caption drill
// show them in the middle of their work area.
#pragma once

#include <memory>

#include "shared/skin/SkinNames.h"

class CScreen;
class CTransBitmap;

namespace plugin {

inline constexpr int kPraiseDesignSide = 650;

// The side of the praise pictures on the screen: trunc(650 × smaller scale).
int PraiseSide(const CScreen& screen);
// The face of the pair file resampled to PraiseSide square; null when the
// pair cannot be read (the drill then shows no picture rather than an empty
// or black square).
std::unique_ptr<CTransBitmap> LoadPraisePicture(const SkinFile& face, const CScreen& screen);

}  // namespace plugin
