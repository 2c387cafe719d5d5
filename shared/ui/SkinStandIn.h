// The skin's pixel and blending routines that the toolkit core draws with,
// declared as the skin declares them, until the skin is in this branch.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"

void ShiftBrightness(TBitmap* picture, int delta);
void AdjustLightness(TBitmap* picture, int amount);
void BlendTransparent(TBitmap* destination, int x, int y, const TBitmap* colour, const TBitmap* alpha,
                      const TRect* clip, TBitmap* background, int backgroundX, int backgroundY, int opacity);
void BlendTransparentRect(TBitmap* destination, const TRect* area, int phaseX, int phaseY, const TBitmap* colour,
                          const TBitmap* alpha, TBitmap* background, int backgroundX, int backgroundY);
