// The drawing context a component's Paint receives: it draws into the
// form's back buffer in the component's own coordinates ((0, 0) is its
// top-left corner, shifted by an origin), clipped to the component, to its
// parent and, during a partial repaint, to its dirty rectangles; applies a
// font style and text colour; blends transparent pictures by their alpha
// plane; and reports what it may draw on to the display manager, so the
// window shows it with the next paint.
//
// Only one canvas at a time holds the back buffer's platform canvas: when
// another takes it, this one sets it up again (origin, clip, font) at its
// next drawing call, so canvases may be nested (a measurement inside Paint).
#pragma once

#include <functional>
#include <memory>

#include "platform/graphics/Canvas.h"
#include "shared/ui/Forward.h"

class CGraphicCanvas {
 public:
  // Raises Exception "Komponent nie posiada DisplayManager'a!" when the
  // component is not in a form.
  explicit CGraphicCanvas(CGraphicComponent* component);
  ~CGraphicCanvas();
  CGraphicCanvas(const CGraphicCanvas&) = delete;
  CGraphicCanvas& operator=(const CGraphicCanvas&) = delete;

  // The back buffer's canvas, set up for this component: for the class
  // library's drawing (FillRect, TextOut, DrawText, Draw, CopyRect …).
  TCanvas* GetCanvas();
  // Component coordinates (not moved by the origin).
  void SetClipRect(const TRect& rect);
  void SetClipRegions(CClipRegions* regions);
  void SetOrigin(const TPoint& point);
  // Clip to the rectangle and put (0, 0) at its top-left corner.
  void SetViewRect(const TRect& rect);
  void SetFont(const CGraphicFont& font);
  void SetTextColor(TColor color);
  // Colour -1 or width not above 0: no pen.
  void SetPen(TColor color, int width);
  void SetPenStyle(TPenStyle style, TColor color, int width);
  // -1: hollow brush.
  void SetBrushColor(TColor color);
  void Line(int x1, int y1, int x2, int y2);
  // A pen wider than 1 is kept inside the rectangle.
  void Rectangle(const TRect& rect);
  // width one-pixel frames, each inside the previous; -3 the pen's colour.
  void FrameRect(const TRect& rect, int width, TColor color);
  // A transparent picture with its top-left corner at (x, y); opacity 0..255.
  void DrawTransBitmap(int x, int y, int opacity, TBitmap* alpha, TBitmap* colour);
  // The rectangle filled with the picture as a tile shifted by the phase.
  void DrawTransBitmapRect(const TRect& rect, int phaseX, int phaseY, TBitmap* colour, TBitmap* alpha);
  // size: in, the width to wrap in; out, the text's size.
  void TextSize(const UnicodeString& text, TSize& size, bool useTextDrawing, bool wrap, bool ellipsis);
  // The component's rectangle to the window now (the video player).
  void CopyToWindow();

  // Called by the display manager when another canvas takes the context.
  void LoseCanvas() { platformCanvas_ = nullptr; }
  CGraphicComponent* Component() const { return component_; }
  TColor TextColor() const { return textColor_; }

 private:
  CDisplayManager* Display() const;
  // The area drawing may change, in client coordinates (bounding box).
  TRect DrawableBounds() const;
  void GiveUpCanvas();
  // Several dirty rectangles: dest (client coordinates) is copied to the
  // scratch bitmap, blended there, and copied back through the clip.
  void ThroughScratch(TCanvas* canvas, const TRect& dest, const std::function<void(TBitmap*)>& blend);

  TCanvas* platformCanvas_ = nullptr;
  CGraphicComponent* component_;
  TBitmap* bitmap_;
  TRect componentRect_;
  TRect clipRect_;
  int originX_ = 0;
  int originY_ = 0;
  CClipRegions* clipRegions_ = nullptr;
  std::unique_ptr<CGraphicFont> font_;
  TColor textColor_ = clBlack;
};
