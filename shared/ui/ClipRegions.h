// The dirty rectangles of one component, in its own coordinates: what its
// next Paint must redraw. The storage is reused and only grows; rectangles
// are neither merged nor limited in number. When whole is set the entire
// component is dirty and the rectangles are ignored.
#pragma once

#include <vector>

#include "platform/Assert.h"
#include "platform/graphics/Rect.h"

class CClipRegions {
 public:
  explicit CClipRegions(bool whole) : whole_(whole) {}

  // Ignored when whole; otherwise stored and the bounds grow to include it.
  void AddRect(const TRect& rect);
  // No rectangle in use and not whole (after a paint).
  void Reset() {
    count_ = 0;
    whole_ = false;
  }

  int Count() const { return count_; }
  const TRect& Rect(int index) const {
    RIVO_ASSERT(index >= 0 && index < count_);
    return rects_[static_cast<size_t>(index)];
  }
  const TRect& Bounds() const { return bounds_; }
  bool Whole() const { return whole_; }
  void SetWhole(bool whole) { whole_ = whole; }

 private:
  std::vector<TRect> rects_;
  int count_ = 0;
  TRect bounds_;
  bool whole_ = false;
};
