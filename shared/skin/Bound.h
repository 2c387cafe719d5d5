// A rectangle given by its corner and size, as the screens place components:
// the value boxes of the composed result panels are handed out this way.
#pragma once

struct TBound {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const TBound&, const TBound&) = default;
};
