// Shading a picture in place, as the lock of a form and the scanning
// highlight do: brightness shifted by delta (when not 0), then lightness
// adjusted by amount (when not 0).
#pragma once

#include "platform/graphics/Bitmap.h"

void ShadePicture(TBitmap* picture, int brightnessDelta, int contrastAmount);
