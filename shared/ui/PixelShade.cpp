// Shading through the skin's pixel routines.
#include "shared/ui/PixelShade.h"

#include "shared/skin/BitmapFunctions.h"

// Lightness is adjusted on the already shifted pixels, so the order matters; a null picture is
// left alone.
void ShadePicture(TBitmap* picture, int brightnessDelta, int contrastAmount) {
  if (!picture) return;
  if (brightnessDelta != 0) ShiftBrightness(picture, brightnessDelta);
  if (contrastAmount != 0) AdjustLightness(picture, contrastAmount);
}
