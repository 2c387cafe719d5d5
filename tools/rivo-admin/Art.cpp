// The shapes of the drawing surface that the demo library adds to the skin's.
#include "tools/rivo-admin/Art.h"

namespace admin {

// Each pixel centre is scaled by the radii so that the ellipse becomes a unit circle, and its
// distance from that circle sets the coverage.
void Art::Ellipse(float cx, float cy, float rx, float ry, Rgb c, float alpha, float soft) {
  // Both radii are divisors below; the minimum keeps a zero radius from dividing by zero.
  rx = std::max(rx, 0.5f);
  ry = std::max(ry, 0.5f);
  // The soft edge is measured along the shorter radius, so it reaches further
  // along the longer one.
  const float mx = rx + soft * rx / std::min(rx, ry) + 1, my = ry + soft * ry / std::min(rx, ry) + 1;
  const int ix0 = std::max(0, static_cast<int>(cx - mx)), ix1 = std::min(w_, static_cast<int>(cx + mx) + 1);
  const int iy0 = std::max(0, static_cast<int>(cy - my)), iy1 = std::min(h_, static_cast<int>(cy + my) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      // Distance to the edge, roughly in pixels of the shorter radius.
      const float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
      // Coverage is one half on the edge and falls over `soft` pixels: with soft = 4 it is full at
      // d = -2 and gone at d = 2.
      Over(x, y, c, std::clamp(0.5f - d / soft, 0.f, 1.f) * alpha);
    }
}

void Art::Gradient(int y0, int y1, Rgb top, Rgb bottom) {
  y0 = std::max(0, y0);
  y1 = std::min(h_, y1);
  for (int y = y0; y < y1; ++y) {
    // Dividing by the row count less one lets the last row reach `bottom` exactly: of rows 0 to 4,
    // row 4 gets 4 / 4 = 1. A single row takes `top`.
    const Rgb c = Mix(top, bottom, y1 - y0 > 1 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0 - 1) : 0.f);
    for (int x = 0; x < w_; ++x) Over(x, y, c, 1);
  }
}

void Art::Picture(const TBitmap& picture, float x, float y, float w, float h, float alpha) {
  if (picture.Empty() || w < 1 || h < 1) return;
  const int bpp = picture.BytesPerPixel();
  if (bpp < 3) return;
  const int pw = picture.Width(), ph = picture.Height();
  const float fpw = static_cast<float>(pw), fph = static_cast<float>(ph);
  // One source pixel as premultiplied RGBA.
  auto sample = [&](int sx, int sy, float out[4]) {
    // Clamping repeats the border pixels, since the blend below asks for neighbours one step
    // outside the picture.
    sx = std::clamp(sx, 0, pw - 1);
    sy = std::clamp(sy, 0, ph - 1);
    const uint8_t* p = picture.ScanLine(sy) + sx * bpp;
    out[3] = bpp == 4 ? p[3] / 255.f : 1.f;
    out[0] = p[2] / 255.f;
    out[1] = p[1] / 255.f;
    out[2] = p[0] / 255.f;
  };
  const int ix0 = std::max(0, static_cast<int>(x)), ix1 = std::min(w_, static_cast<int>(x + w) + 1);
  const int iy0 = std::max(0, static_cast<int>(y)), iy1 = std::min(h_, static_cast<int>(y + h) + 1);
  for (int ty = iy0; ty < iy1; ++ty)
    for (int tx = ix0; tx < ix1; ++tx) {
      // Whole values of u and v fall on source pixel centres. Doubling a width of 100 at x = 0,
      // target pixel 0 gives u = 0.5 / 200 * 100 - 0.5 = -0.25.
      const float u = (static_cast<float>(tx) + 0.5f - x) / w * fpw - 0.5f,
                  v = (static_cast<float>(ty) + 0.5f - y) / h * fph - 0.5f;
      if (u < -0.5f || v < -0.5f || u > fpw - 0.5f || v > fph - 0.5f) continue;
      // A cast would round -0.25 up to 0 and make the weight negative; floor gives -1 and a weight
      // of 0.75.
      const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
      const float fu = u - static_cast<float>(u0), fv = v - static_cast<float>(v0);
      float a[4], b[4], c[4], d[4], m[4];
      sample(u0, v0, a);
      sample(u0 + 1, v0, b);
      sample(u0, v0 + 1, c);
      sample(u0 + 1, v0 + 1, d);
      for (int k = 0; k < 4; ++k)
        m[k] = (a[k] * (1 - fu) + b[k] * fu) * (1 - fv) + (c[k] * (1 - fu) + d[k] * fu) * fv;
      // Skipping empty results also protects the division by alpha below.
      if (m[3] <= 0) continue;
      // Over() takes a straight colour.
      Over(tx, ty, {m[0] / m[3], m[1] / m[3], m[2] / m[3]}, m[3] * alpha);
    }
}

}  // namespace admin
