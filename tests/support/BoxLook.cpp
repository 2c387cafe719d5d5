// The probes of a box that is up over its window.
#include "tests/support/BoxLook.h"

#include <cstdlib>

#include "platform/forms/Form.h"
#include "platform/window/Window.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/ShowMessages.h"

namespace rivo::test {

namespace {

// Tells whether a shown box sits properly on its window, stopping at the first check that fails
// and saying which. State comes first, then the box's place, then pixels: the box is repainted and
// its surface is compared with the window's, shifted by the box's position. Brightness is the
// plain sum of the three colour channels.
int Sum(uint32_t p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)); }
// TColor has red in the low byte and surface pixels have blue there; a sum does not depend on that
// order, so the two can be compared.
int Sum(TColor c) { return static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)); }

}  // namespace

::testing::AssertionResult BoxStandsOnItsWindow(ShowMessages& box, TForm* window, CGraphicForm* form) {
  if (!box.Showing()) return ::testing::AssertionFailure() << "no box is up";
  if (!window->Visible()) return ::testing::AssertionFailure() << "the box's window is not shown";
  if (box.HostForm() != window) return ::testing::AssertionFailure() << "the box stands on another window";
  if (box.GetInitLevel() != 3) return ::testing::AssertionFailure() << "the box is not built from the skin";
  if (!form->Locked()) return ::testing::AssertionFailure() << "the window is not locked behind the box";
  // Inside its window with the same room on either side: a box placed for
  // another screen size touches or passes the smaller screen's edge.
  const int left = box.BoxForm()->Left() - window->Left();
  const int right = window->Width() - left - box.BoxForm()->Width();
  // A difference of up to 2 allows for an odd remainder when centring.
  if (left < 8 || right < 8 || std::abs(left - right) > 2)
    return ::testing::AssertionFailure() << "the box stands " << left << " from the window's left edge and " << right
                                         << " from its right";
  // Painted first, so that the surface read below holds the box's current picture.
  box.BoxGraphicForm()->RepaintNow();
  const platform::PixelView shown = box.BoxForm()->Window().Surface();
  const platform::PixelView under = window->Window().Surface();
  const int dx = box.BoxForm()->Left() - window->Left(), dy = box.BoxForm()->Top() - window->Top();
  for (auto [x, y] : {std::pair{1, 1}, std::pair{shown.width - 2, 1}, std::pair{1, shown.height - 2},
                      std::pair{shown.width - 2, shown.height - 2}})
    if ((shown.At(x, y) & 0xFFFFFFu) != (under.At(dx + x, dy + y) & 0xFFFFFFu))
      return ::testing::AssertionFailure() << "the corner " << x << ", " << y << " does not show the window";
  // Beside the box the window shows its picture darkened.
  const TBitmap* own = form->DisplayManager()->BackBuffer();
  const int x = dx > 4 ? dx / 2 : dx + shown.width + 2, y = dy > 4 ? dy / 2 : dy + shown.height + 2;
  // The back buffer holds the window's own picture undimmed, the surface what is shown. A black
  // point cannot get darker, so a sum of 0 passes.
  if (Sum(under.At(x, y)) >= Sum(own->GetPixel(x, y)) && Sum(own->GetPixel(x, y)) > 0)
    return ::testing::AssertionFailure() << "the window is not darkened behind the box";
  return ::testing::AssertionSuccess();
}

}  // namespace rivo::test
