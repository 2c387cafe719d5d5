// Dirty rectangles of one component.
#include "shared/ui/ClipRegions.h"

#include <algorithm>

void CClipRegions::AddRect(const TRect& rect) {
  if (whole_) return;
  // After Reset the bounds still hold old values, so the first rectangle replaces them.
  if (count_ == 0) {
    bounds_ = rect;
  } else {
    bounds_ = TRect{std::min(bounds_.Left, rect.Left), std::min(bounds_.Top, rect.Top),
                    std::max(bounds_.Right, rect.Right), std::max(bounds_.Bottom, rect.Bottom)};
  }
  // Slots kept from before a Reset are overwritten before the vector grows.
  if (static_cast<size_t>(count_) < rects_.size()) {
    rects_[static_cast<size_t>(count_)] = rect;
  } else {
    rects_.push_back(rect);
  }
  ++count_;
}
