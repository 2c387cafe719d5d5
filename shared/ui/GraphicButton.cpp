// The button's pressed / over states and its two looks.
#include "shared/ui/GraphicButton.h"

#include "platform/Exception.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/ColorShades.h"
#include "shared/ui/GraphicCanvas.h"

// Turns mouse events into two flags, pressed and pointer over, and draws the button from them. The
// handlers update a flag, ask for a repaint and pass the event on to the base class. Paint
// combines the flags with the enabled state to pick one of the pictures given to SetBitmaps. Until
// SetBitmaps has succeeded once, Paint hands over to PaintPlain, which shades a box and centres
// the caption in it.
CGraphicButton::CGraphicButton(CGraphicComponent* parent) : CGraphicComponent(parent) {
  focusable_ = true;
  frameColor_ = -5;
  borderWidth_ = 2;
}

CGraphicButton::CGraphicButton(CGraphicComponent* parent, const UnicodeString& caption)
    : CGraphicComponent(parent), Caption(caption) {
  focusable_ = true;
}

void CGraphicButton::SetBorderWidth(int width) {
  borderWidth_ = width;
  Invalidate();
}

CGraphicComponent* CGraphicButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    released_ = false;
    Invalidate();
  }
  return CGraphicComponent::MouseDown(button, shift, x, y);
}

void CGraphicButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) {
  // A release with no left press pending changes nothing here and causes no repaint.
  if (!released_) {
    released_ = true;
    Invalidate();
  }
  CGraphicComponent::MouseUp(button, shift, x, y, forced);
}

void CGraphicButton::MouseEnter() {
  pointerOver_ = true;
  Invalidate();
  CGraphicComponent::MouseEnter();
}

void CGraphicButton::MouseLeave(int reason) {
  pointerOver_ = false;
  Invalidate();
  CGraphicComponent::MouseLeave(reason);
}

void CGraphicButton::SetBitmaps(bool transparent, CTransBitmap* normal, CTransBitmap* over, CTransBitmap* pressed,
                                CTransBitmap* disabled, bool autoSize) {
  if (!normal || !over || !pressed) throw Exception(L"CGraphicButton::SetBitmaps");
  transparent_ = transparent;
  normal_ = normal;
  over_ = over;
  pressed_ = pressed;
  disabled_ = disabled;
  if (autoSize && normal->Color()) {
    width_ = normal->Color()->Width();
    height_ = normal->Color()->Height();
  }
}

void CGraphicButton::Paint(CGraphicCanvas& canvas) {
  // SetBitmaps refuses a null normal, over or pressed picture, so a set normal_ means all three
  // exist and the choice below cannot end in null.
  if (!normal_) {
    PaintPlain(canvas);
    return;
  }
  const auto hasAlpha = [](const CTransBitmap* p) { return p && p->Alpha(); };
  // Alpha lets what lies beneath show through, so an opaque button lays its background first as
  // soon as one of its pictures has an alpha plane.
  if (!transparent_ && (hasAlpha(normal_) || hasAlpha(over_) || hasAlpha(pressed_) || hasAlpha(disabled_))) {
    canvas.SetBrushColor(backgroundColor_);
    canvas.GetCanvas()->FillRect(ClientRect());
  }
  CTransBitmap* picture;
  if (!enabled_) {
    picture = disabled_ ? disabled_ : normal_;
  } else if (pointerOver_) {
    picture = released_ ? over_ : pressed_;
  } else {
    // Pressed and dragged off shows the over picture.
    picture = released_ ? normal_ : over_;
  }
  canvas.DrawTransBitmap(0, 0, 255, picture->Alpha(), picture->Color());
}

void CGraphicButton::PaintPlain(CGraphicCanvas& canvas) {
  const TColor base = backgroundColor_;
  TColor fill;
  if (!enabled_) {
    fill = ui::DarkerBy(base, 32);
  } else if (pointerOver_ && !released_) {
    fill = ui::LighterBy(base, 32, 224);
  } else if (pointerOver_ || !released_) {
    fill = ui::LighterBy(base, 64, 192);
  } else {
    fill = base;
  }
  const int b = borderWidth_;
  canvas.SetBrushColor(fill);
  canvas.GetCanvas()->FillRect(TRect{b, b, width_ - b, height_ - b});
  canvas.SetFont(Font);
  // A hollow brush keeps the text from painting its own background over the fill.
  canvas.SetBrushColor(-1);
  TCanvas* c = canvas.GetCanvas();
  const TSize extent = c->TextExtent(Caption);
  c->TextOut((width_ - extent.cx) / 2, (height_ - extent.cy) / 2, Caption);
  if (b <= 0) return;
  const TColor frame = frameColor_ == -5 ? ui::DarkerBy(base, 64) : frameColor_;
  // The pressed look has a frame one pixel thicker: border 2 is drawn as 3.
  ui::DrawFrame(canvas, width_, height_, frame, released_ ? b : b + 1);
}
