// The skin's key colour: skin pictures stored without a transparency plane
// (the message boxes' JPEG background) paint what must stay see-through in
// pure blue, a colour next to the frames' blue rims, so that what JPEG
// smears of it into a rim does not show. The skin generator paints with it and the boxes test for it here,
// then show what lies behind them through it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics/Bitmap.h"

constexpr uint8_t kSkinKeyRed = 0, kSkinKeyGreen = 0, kSkinKeyBlue = 255;

// JPEG keeps colours only roughly, so a pixel near the key counts as the key.
inline bool IsSkinKeyColor(uint8_t blue, uint8_t green, uint8_t red) {
  return red < 64 && green < 64 && blue >= 128;
}

// An 8-bit alpha plane for a 24- or 32-bit picture: 0 where it shows the key
// colour, 255 elsewhere. Null when no pixel shows the key (or the picture is
// of another format).
std::unique_ptr<TBitmap> AlphaFromKeyColor(const TBitmap* picture);

// The picture as it stands at (x, y) on `behind`: where it shows the key
// colour, `behind` shows through; outside `behind` those pixels are black.
// Null when the picture has no key colour, so an opaque picture is used as
// it is.
std::unique_ptr<TBitmap> SeatOnPicture(const TBitmap* picture, TBitmap* behind, int x, int y);
