// The hint bubble's vertical geometry: where its tail sits for a row near
// the screen's top, middle or bottom, so that the bubble stays on the screen
// with its tail still pointing at the row.
#pragma once

namespace manager {

struct HintTail {
  int a = 0;  // the part above the tail
  int b = 0;  // the part below it
};

// h: the bubble's height; m: the row's middle in screen y; screenHeight:
// the screen's height; t: the height of the half-bubble (tail) picture.
HintTail PlaceHintTail(int h, int m, int screenHeight, int t);

}  // namespace manager
