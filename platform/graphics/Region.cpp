// TRegion: a region as disjoint rectangles. Regions here are small (a few
// dirty rectangles, or one rounded rectangle of one strip per row), so plain
// rectangle splitting is fast enough and easy to trust.
#include "platform/graphics/Region.h"

#include <cmath>

namespace {

// Appends the parts of a that lie outside b (at most four rectangles).
void AppendDifference(const TRect& a, const TRect& b, std::vector<TRect>& out) {
  const TRect common = a.Intersect(b);
  if (common.IsEmpty()) {
    out.push_back(a);
    return;
  }
  if (a.Top < common.Top) out.push_back({a.Left, a.Top, a.Right, common.Top});
  if (common.Bottom < a.Bottom) out.push_back({a.Left, common.Bottom, a.Right, a.Bottom});
  if (a.Left < common.Left) out.push_back({a.Left, common.Top, common.Left, common.Bottom});
  if (common.Right < a.Right) out.push_back({common.Right, common.Top, a.Right, common.Bottom});
}

std::vector<TRect> Difference(std::vector<TRect> pieces, const std::vector<TRect>& cut) {
  for (const TRect& c : cut) {
    std::vector<TRect> next;
    for (const TRect& p : pieces) AppendDifference(p, c, next);
    pieces = std::move(next);
  }
  return pieces;
}

}  // namespace

TRegion::TRegion(const TRect& rect) {
  if (!rect.IsEmpty()) rects_.push_back(rect);
}

TRegion TRegion::RoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) {
  TRegion region;
  if (rect.IsEmpty()) return region;
  const int ew = std::min(std::max(ellipseWidth, 0), rect.Width());
  const int eh = std::min(std::max(ellipseHeight, 0), rect.Height());
  if (ew < 2 || eh < 2) return TRegion(rect);
  const double rx = ew / 2.0, ry = eh / 2.0;
  const int corner = (eh + 1) / 2;
  for (int i = 0; i < corner; ++i) {
    // Row i from the top (and from the bottom) is narrowed by how far the
    // corner ellipse lies inside at the row's centre.
    const double dy = ry - (i + 0.5);
    const double dx = rx * std::sqrt(std::max(0.0, 1.0 - (dy * dy) / (ry * ry)));
    const int inset = static_cast<int>(std::lround(rx - dx));
    const int left = rect.Left + inset, right = rect.Right - inset;
    if (left >= right) continue;
    region.rects_.push_back({left, rect.Top + i, right, rect.Top + i + 1});
    if (rect.Bottom - 1 - i > rect.Top + i)
      region.rects_.push_back({left, rect.Bottom - 1 - i, right, rect.Bottom - i});
  }
  if (rect.Top + corner < rect.Bottom - corner)
    region.rects_.push_back({rect.Left, rect.Top + corner, rect.Right, rect.Bottom - corner});
  return region;
}

void TRegion::Union(const TRegion& other) {
  std::vector<TRect> added = Difference(other.rects_, rects_);
  rects_.insert(rects_.end(), added.begin(), added.end());
}

void TRegion::Intersect(const TRegion& other) {
  std::vector<TRect> result;
  for (const TRect& a : rects_)
    for (const TRect& b : other.rects_) {
      const TRect c = a.Intersect(b);
      if (!c.IsEmpty()) result.push_back(c);
    }
  rects_ = std::move(result);
}

void TRegion::Intersect(const TRect& rect) { Intersect(TRegion(rect)); }

void TRegion::Subtract(const TRegion& other) { rects_ = Difference(std::move(rects_), other.rects_); }

void TRegion::Offset(int dx, int dy) {
  for (TRect& r : rects_) r = r.Offset(dx, dy);
}

bool TRegion::Contains(int x, int y) const {
  for (const TRect& r : rects_)
    if (r.Contains(x, y)) return true;
  return false;
}

TRect TRegion::Bounds() const {
  if (rects_.empty()) return {};
  TRect b = rects_.front();
  for (const TRect& r : rects_) {
    b.Left = std::min(b.Left, r.Left);
    b.Top = std::min(b.Top, r.Top);
    b.Right = std::max(b.Right, r.Right);
    b.Bottom = std::max(b.Bottom, r.Bottom);
  }
  return b;
}
