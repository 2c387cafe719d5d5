// Background-derived shades and the common frame stroke of the controls.
#include "shared/ui/ColorShades.h"

#include <algorithm>

#include "shared/ui/GraphicCanvas.h"

namespace ui {

namespace {
template <class F>
TColor PerChannel(TColor color, F f) {
  const int r = f(color & 0xFF);
  const int g = f((color >> 8) & 0xFF);
  const int b = f((color >> 16) & 0xFF);
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}
}  // namespace

TColor DarkerBy(TColor color, int n) {
  return PerChannel(color, [n](int c) { return std::max(0, c - n); });
}

TColor LighterBy(TColor color, int n, int threshold) {
  return PerChannel(color, [n, threshold](int c) { return c >= threshold ? 255 : std::min(255, c + n); });
}

void FillUnlessTransparent(CGraphicCanvas& canvas, bool transparent, TColor color, const TRect& rect) {
  if (transparent) {
    canvas.SetBrushColor(-1);
    return;
  }
  canvas.SetBrushColor(color);
  canvas.GetCanvas()->FillRect(rect);
}

void DrawFrame(CGraphicCanvas& canvas, int width, int height, TColor color, int b) {
  if (color == -1 || b <= 0) return;
  canvas.SetBrushColor(-1);
  canvas.SetPen(color, b);
  // The canvas keeps a wide pen inside the rectangle, so the stroke covers
  // the outermost b pixels of the component.
  canvas.Rectangle(TRect{0, 0, width, height});
}

}  // namespace ui
