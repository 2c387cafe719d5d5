// The resolution-class factors of the screen record, which only the plug-in
// modules have: a record of an unmeasured screen (class 0) is refused
// rather than scaled by a made-up factor.
#include "platform/Exception.h"
#include "shared/skin/Screen.h"

float CScreen::GetClassScaleX() const {
  if (resolutionClass == 1) return 0.8f;
  if (resolutionClass == 2 || resolutionClass == 3) return 1.0f;
  throw Exception(L"size screen error 1");
}

float CScreen::GetClassScaleY() const {
  if (resolutionClass == 1) return 0.75f;
  if (resolutionClass == 2 || resolutionClass == 3) return 1.0f;
  throw Exception(L"size screen error 2");
}
