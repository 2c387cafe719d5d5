// Stands in for GDI regions (HRGN: CreateRectRgn, CreateRoundRectRgn,
// CombineRgn) as the canvas uses them for clipping.
// Supports: rectangles and rounded rectangles, union, intersection,
// difference, offset, containment, the bounding box. A region is kept as a
// list of rectangles that never overlap. Leaves out: polygon and elliptic
// regions, region data export.
#pragma once

#include <vector>

#include "platform/Api.h"
#include "platform/graphics/Rect.h"

class RIVO_API TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& rect);
  // The rectangle with corners rounded by ellipses of ellipseWidth x
  // ellipseHeight, as CreateRoundRectRgn.
  static TRegion RoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight);

  void Union(const TRegion& other);
  void Union(const TRect& rect) { Union(TRegion(rect)); }
  void Intersect(const TRegion& other);
  void Intersect(const TRect& rect);
  void Subtract(const TRegion& other);
  void Offset(int dx, int dy);

  bool IsEmpty() const { return rects_.empty(); }
  bool Contains(int x, int y) const;
  TRect Bounds() const;
  // Disjoint rectangles covering the region, in no particular order.
  const std::vector<TRect>& Rects() const { return rects_; }

 private:
  std::vector<TRect> rects_;
};
