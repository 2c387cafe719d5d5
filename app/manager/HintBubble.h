// The hint bubble's vertical geometry: where its tail sits for a row near
// the top, middle or bottom of the panel it stands on, so that the bubble
// stays on the panel with its tail still pointing at the row.
#pragma once

namespace manager {

struct HintTail {
  int a = 0;  // the part above the tail
  int b = 0;  // the part below it
};

// h: the bubble's height; m: the row's middle in the panel's y; areaHeight:
// the panel's height; t: the height of the half-bubble (tail) picture.
HintTail PlaceHintTail(int h, int m, int areaHeight, int t);

}  // namespace manager
