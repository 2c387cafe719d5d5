// Whether a drill's result value stands as the results panel shows it: on
// its box's light paper, its digits wholly on that paper with a margin, not
// cut by the box's edge nor run over its rim.
#pragma once

#include <gtest/gtest.h>

#include "platform/graphics/Rect.h"

class TBitmap;

namespace rivo::test {

::testing::AssertionResult ValueStandsOnItsPaper(const TBitmap& shot, const TRect& box);

}  // namespace rivo::test
