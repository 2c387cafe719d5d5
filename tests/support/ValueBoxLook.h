// Whether a drill's result value stands as the results panel shows it: on
// its box's light paper, its digits wholly on that paper with a margin, not
// cut by the box's edge nor run over its rim.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/graphics/Rect.h"

class CGraphicForm;
class CGraphicImage;
class CGraphicLabel;
class TBitmap;

namespace rivo::test {

::testing::AssertionResult ValueStandsOnItsPaper(const TBitmap& shot, const TRect& box);

// The same for every digit and a few two-digit numbers in every box (label
// i on box i): a round digit reaches lower than a flat one, and which one a
// run shows depends on its time. `repaint` paints the screen and gives it.
// The labels keep the last number tried.
::testing::AssertionResult EveryNumberStandsOnItsPaper(const std::vector<CGraphicLabel*>& labels,
                                                       const std::vector<CGraphicImage*>& boxes,
                                                       const std::function<const TBitmap&()>& repaint);

// A drill's results panel as the form shows it now and then with every
// number: each value on its box's paper.
::testing::AssertionResult ResultsStandOnTheirPaper(CGraphicForm& form, const std::vector<CGraphicLabel*>& labels,
                                                    const std::vector<CGraphicImage*>& boxes);

}  // namespace rivo::test
