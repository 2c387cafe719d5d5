// Stands in for the Windows RECT and POINT of the window system: a rectangle
// is [left, right) × [top, bottom).
// Supports: intersection, union, containment. Leaves out: regions made of
// several rectangles (an update region here is one bounding rectangle, which
// is what a self-drawn form repaints anyway).
#pragma once

#include <algorithm>

namespace platform {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Rect Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    return r.Empty() ? Rect{} : r;
  }
  // The bounding rectangle of both; an empty one adds nothing.
  Rect Union(const Rect& o) const {
    if (Empty()) return o.Empty() ? Rect{} : o;
    if (o.Empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
