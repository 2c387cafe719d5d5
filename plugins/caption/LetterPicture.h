// The picture of one letter tile or answer slot: the character drawn black
// in the caption window's letter font, centred on an opaque white card, so
// the tile reads as a card under its frame rather than a black box.
#pragma once

#include <memory>

#include "shared/skin/TransBitmap.h"

class CTransFont;

namespace caption {

// The character is converted to CP1250 first, as the font files hold it.
// Sizes below 1 are raised to 1.
std::unique_ptr<CTransBitmap> LetterPicture(const CTransFont& font, int width, int height, wchar_t letter);

}  // namespace caption
