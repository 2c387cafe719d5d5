// The drawing surface of the installation generators (the skin and the
// demo library): premultiplied RGBA in floats, composited with "over", with
// antialiased rounded shapes, lines, text, soft ellipses, gradients and
// scaled pictures, and written out over a colour or onto a 24-bit bitmap.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace admin {

struct Rgb {
  float r, g, b;
};
constexpr Rgb kInk{0.11f, 0.23f, 0.30f};      // dark blue-grey text
constexpr Rgb kBlue{0.18f, 0.53f, 0.67f};     // main buttons
constexpr Rgb kGreen{0.23f, 0.70f, 0.45f};    // start, save, confirm
constexpr Rgb kRed{0.88f, 0.33f, 0.33f};      // exit, delete, cancel
constexpr Rgb kOrange{0.95f, 0.56f, 0.00f};   // media and toggles
constexpr Rgb kPaper{0.98f, 0.97f, 0.93f};    // boxes and frames
constexpr Rgb kWhite{1, 1, 1};

inline Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Premultiplied RGBA, composited with "over".
class Art {
 public:
  Art(int w, int h) : w_(std::max(w, 1)), h_(std::max(h, 1)), px_(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0.f) {}
  int W() const { return w_; }
  int H() const { return h_; }

  void Over(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
    const float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
  }

  // Signed distance of pixel centres to a rounded rectangle, turned into
  // coverage; `soft` widens the edge for shadows.
  void RoundRect(float x0, float y0, float x1, float y1, float radius, Rgb c, float alpha, float soft = 1.f,
                 const Rgb* bottom = nullptr) {
    radius = std::min({radius, (x1 - x0) / 2, (y1 - y0) / 2});
    const int ix0 = std::max(0, static_cast<int>(x0 - soft)), ix1 = std::min(w_, static_cast<int>(x1 + soft) + 1);
    const int iy0 = std::max(0, static_cast<int>(y0 - soft)), iy1 = std::min(h_, static_cast<int>(y1 + soft) + 1);
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) {
        const float qx = std::fabs(static_cast<float>(x) + 0.5f - cx) - hx, qy = std::fabs(static_cast<float>(y) + 0.5f - cy) - hy;
        const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
        const float cover = std::clamp(0.5f - d / soft, 0.f, 1.f);
        if (cover <= 0) continue;
        Rgb colour = c;
        if (bottom) colour = Mix(c, *bottom, std::clamp((static_cast<float>(y) + 0.5f - y0) / std::max(1.f, y1 - y0), 0.f, 1.f));
        Over(x, y, colour, cover * alpha);
      }
  }

  // A round-capped line (ticks, arrows, crosses).
  void Line(float ax, float ay, float bx, float by, float width, Rgb c, float alpha) {
    const int ix0 = std::max(0, static_cast<int>(std::min(ax, bx) - width)),
              ix1 = std::min(w_, static_cast<int>(std::max(ax, bx) + width) + 1);
    const int iy0 = std::max(0, static_cast<int>(std::min(ay, by) - width)),
              iy1 = std::min(h_, static_cast<int>(std::max(ay, by) + width) + 1);
    const float dx = bx - ax, dy = by - ay, len2 = std::max(dx * dx + dy * dy, 1e-6f);
    for (int y = iy0; y < iy1; ++y)
      for (int x = ix0; x < ix1; ++x) {
        const float px = static_cast<float>(x) + 0.5f - ax, py = static_cast<float>(y) + 0.5f - ay;
        const float t = std::clamp((px * dx + py * dy) / len2, 0.f, 1.f);
        const float ex = px - t * dx, ey = py - t * dy;
        const float d = std::sqrt(ex * ex + ey * ey) - width / 2;
        Over(x, y, c, std::clamp(0.5f - d, 0.f, 1.f) * alpha);
      }
  }

  // A filled ellipse; `soft` widens its edge (a shadow on the ground).
  void Ellipse(float cx, float cy, float rx, float ry, Rgb c, float alpha, float soft = 1.f);
  // Rows y0 .. y1 filled from `top` to `bottom`.
  void Gradient(int y0, int y1, Rgb top, Rgb bottom);
  // A picture (pf32bit B G R A with premultiplied alpha, as colour fonts
  // give it, or pf24bit, opaque) scaled smoothly into the rectangle
  // (x, y, w, h).
  void Picture(const TBitmap& picture, float x, float y, float w, float h, float alpha = 1.f);

  // Antialiased text centred on (cx, cy), fitted to maxWidth; `narrow`
  // sets it in the face's narrow cut.
  void Text(const UnicodeString& text, float cx, float cy, int height, bool bold, Rgb c, float alpha,
            int maxWidth = 0, bool narrow = false) {
    if (text.empty()) return;
    TBitmap mask(8, 8, pf24bit);
    TCanvas* canvas = mask.Canvas();
    canvas->Font = Font(height, bold, narrow);
    TSize size = canvas->TextExtent(text);
    while (maxWidth > 0 && size.cx > maxWidth && canvas->Font.Height < -6) {
      canvas->Font.Height += 1;
      size = canvas->TextExtent(text);
    }
    mask.SetSize(size.cx + 2, size.cy + 2);
    canvas->Brush.Color = clBlack;
    canvas->FillRect({0, 0, mask.Width(), mask.Height()});
    canvas->Brush.Style = bsClear;
    canvas->Font.Color = clWhite;
    canvas->TextOut(1, 1, text);
    const int ox = static_cast<int>(cx - static_cast<float>(mask.Width()) / 2.f), oy = static_cast<int>(cy - static_cast<float>(mask.Height()) / 2.f);
    for (int y = 0; y < mask.Height(); ++y) {
      const uint8_t* row = mask.ScanLine(y);
      for (int x = 0; x < mask.Width(); ++x)
        if (row[x * 3 + 1]) Over(ox + x, oy + y, c, row[x * 3 + 1] / 255.f * alpha);
    }
  }

  static int TextWidth(const UnicodeString& text, int height, bool bold, bool narrow = false) {
    TBitmap probe(4, 4, pf24bit);
    probe.Canvas()->Font = Font(height, bold, narrow);
    return probe.Canvas()->TextExtent(text).cx;
  }

  // The design composited onto a 24-bit bitmap of its size.
  void Onto(TBitmap& bitmap) const {
    for (int y = 0; y < std::min(h_, bitmap.Height()); ++y) {
      uint8_t* row = bitmap.ScanLine(y);
      const float* p = &px_[static_cast<size_t>(y) * static_cast<size_t>(w_) * 4];
      for (int x = 0; x < std::min(w_, bitmap.Width()); ++x, p += 4)
        for (int k = 0; k < 3; ++k) {
          const float under = row[x * 3 + k] / 255.f;
          row[x * 3 + k] = static_cast<uint8_t>(std::lround(std::clamp(p[2 - k] + under * (1 - p[3]), 0.f, 1.f) * 255));
        }
    }
  }

  // The design with hard edges on a key colour, for a picture format without
  // transparency: a pixel at least half covered is the design's own colour
  // at full strength, any other is the key.
  std::unique_ptr<TBitmap> OnKey(Rgb key) const {
    return Flatten([key](const float* p) { return p[3] >= 0.5f ? Rgb{p[0] / p[3], p[1] / p[3], p[2] / p[3]} : key; });
  }

  // The design over a plain background colour, as a 24-bit bitmap.
  std::unique_ptr<TBitmap> Over(float background) const {
    return Flatten([background](const float* p) {
      const float k = background * (1 - p[3]);
      return Rgb{p[0] + k, p[1] + k, p[2] + k};
    });
  }

 private:
  // A 24-bit bitmap of the colour each premultiplied pixel gives.
  template <typename ColourOf>
  std::unique_ptr<TBitmap> Flatten(ColourOf colourOf) const {
    auto bitmap = std::make_unique<TBitmap>(w_, h_, pf24bit);
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    for (int y = 0; y < h_; ++y) {
      uint8_t* row = bitmap->ScanLine(y);
      const float* p = &px_[static_cast<size_t>(y) * static_cast<size_t>(w_) * 4];
      for (int x = 0; x < w_; ++x, p += 4) {
        const Rgb c = colourOf(p);
        row[x * 3 + 0] = byte(c.b);
        row[x * 3 + 1] = byte(c.g);
        row[x * 3 + 2] = byte(c.r);
      }
    }
    return bitmap;
  }

  // The one place the generator picks a font: a plain face at a pixel size,
  // or its narrow cut for a word its place is too narrow for.
  static TFont Font(int height, bool bold, bool narrow) {
    TFont font;
    font.Name = narrow ? L"Liberation Sans Narrow" : L"Liberation Sans";
    font.Height = -height;
    font.Style = bold ? static_cast<TFontStyles>(fsBold) : 0u;
    return font;
  }

  int w_, h_;
  std::vector<float> px_;
};

}  // namespace admin
