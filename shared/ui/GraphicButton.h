// The push button: four borrowed skin pictures (normal, pointer over,
// pressed, disabled), or a plain captioned box in shades of its background.
#pragma once

#include "platform/Text.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicComponent.h"

class CTransBitmap;

class CGraphicButton : public CGraphicComponent {
 public:
  // Focusable, frame colour -5 (a shade of the background), border 2.
  explicit CGraphicButton(CGraphicComponent* parent);
  // Focusable, with the caption; frame and border as the base sets them.
  CGraphicButton(CGraphicComponent* parent, const UnicodeString& caption);

  void SetBorderWidth(int width) override;
  CGraphicComponent* MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) override;
  void MouseEnter() override;
  void MouseLeave(int reason) override;
  void Paint(CGraphicCanvas& canvas) override;

  // Raises Exception "CGraphicButton::SetBitmaps" when normal, over or
  // pressed is missing (nothing changes then). The pictures stay the
  // caller's. With autoSize the size becomes the normal picture's, without
  // a repaint.
  void SetBitmaps(bool transparent, CTransBitmap* normal, CTransBitmap* over, CTransBitmap* pressed,
                  CTransBitmap* disabled, bool autoSize);
  // The pictures of the states, null without pictures.
  CTransBitmap* NormalBitmap() const { return normal_; }
  CTransBitmap* OverBitmap() const { return over_; }
  CTransBitmap* PressedBitmap() const { return pressed_; }
  CTransBitmap* DisabledBitmap() const { return disabled_; }

  bool Released() const { return released_; }
  bool PointerOver() const { return pointerOver_; }

  CGraphicFont Font{L"def.button"};
  UnicodeString Caption;

 private:
  void PaintPlain(CGraphicCanvas& canvas);

  bool released_ = true;
  bool pointerOver_ = false;
  CTransBitmap* normal_ = nullptr;
  CTransBitmap* over_ = nullptr;
  CTransBitmap* pressed_ = nullptr;
  CTransBitmap* disabled_ = nullptr;
};
