// Resampling a picture into another size: the skin's background into the
// usable screen size, pictures into the sizes the scale factors give, and the
// planes of transparent pictures. Integer arithmetic throughout, so every
// deliverable computes the same pixels.
#pragma once

#include "platform/graphics/Bitmap.h"

// Resamples the source into the destination's current size, which the
// destination must already have. The same size copies (format kept).
// Otherwise both become 24-bit: a reduction below half on an axis averages
// areas, anything else interpolates bilinearly at pixel centres; reducing one
// axis while keeping or enlarging the other averages on the reduced axis and
// interpolates on the other. A source of width or height 1 can only be
// copied at the same size or reduced to width or height 1; other sizes leave
// the destination unchanged, as do missing bitmaps.
void ResampleBitmap(TBitmap* destination, TBitmap* source);
// The strong-reduction path of ResampleBitmap: area averaging when both axes
// shrink, ResampleBitmap when neither does. Nothing happens for missing
// bitmaps, an empty destination or a source of width or height 1 or less.
void ResampleBitmapByArea(TBitmap* destination, TBitmap* source);
