// What a headless screen shows: the windows laid one over another at their
// places, in the order given, for the look tests' review pictures and the
// probes of what lies under a box.
#pragma once

#include <initializer_list>
#include <memory>

#include "platform/graphics/Bitmap.h"

class TForm;

namespace rivo::test {

// A width × height picture (black where no window lies) of the visible
// windows among those given, each painted over the ones before it.
std::unique_ptr<TBitmap> ScreenShot(int width, int height, std::initializer_list<TForm*> windows);

}  // namespace rivo::test
