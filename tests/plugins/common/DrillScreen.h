// The screen record a drill's window is laid out by, as the host hands one
// over: the whole screen of width × height usable, scaled from the design
// size of 1280 × 1024, in the given resolution class. Every drill's window
// tests make theirs here.
#pragma once

#include "shared/skin/Screen.h"

namespace rivo::test {

inline CScreen ScreenOf(int width, int height, int resolutionClass) {
  CScreen s;
  s.screenWidth = s.usableWidth = width;
  s.screenHeight = s.usableHeight = height;
  s.scaleX = static_cast<float>(width) / 1280.f;
  s.scaleY = static_cast<float>(height) / 1024.f;
  s.resolutionClass = resolutionClass;
  return s;
}

}  // namespace rivo::test
