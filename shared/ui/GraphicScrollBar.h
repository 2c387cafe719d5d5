// The scroll bar, vertical or horizontal, drawn from skin pictures: a thumb
// and optionally a button at each end. Every change the user makes is
// offered to the owner's OnChange before it is stored; a held button or
// track repeats through the toolkit's periodic call, after 350 ms and then
// every 70 ms.
#pragma once

#include <cstdint>
#include <functional>

#include "shared/ui/GraphicComponent.h"

class CTransBitmap;

class CGraphicScrollBar : public CGraphicComponent {
 public:
  using TScrollChangeEvent = std::function<void(TObject* Sender, int& position)>;

  // The parts HitTest names.
  enum : int { kNone = 0, kThumb = 1, kFirstButton = 2, kSecondButton = 3, kTrackBefore = 4, kTrackAfter = 5 };

  // orientation 1: vertical; any other value horizontal. Border 1; takes
  // presses while disabled, so they do not reach the owner beneath.
  CGraphicScrollBar(CGraphicComponent* parent, uint8_t orientation);
  // A repeat still running for this bar ends with it.
  ~CGraphicScrollBar() override;

  // 0 stays 0, anything else becomes 1.
  void SetBorderWidth(int width) override;
  CGraphicComponent* MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  CGraphicComponent* MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) override;
  void MouseLeave(int reason) override;
  void Paint(CGraphicCanvas& canvas) override;

  // Raises Exception "CGraphicScrollBar::SetBitmaps" without thumb or thumb
  // active, with a first button but no second, or a first active but no
  // second active (nothing changes then). Borrowed.
  void SetBitmaps(CTransBitmap* thumb, CTransBitmap* thumbActive, CTransBitmap* firstButton,
                  CTransBitmap* firstButtonActive, CTransBitmap* secondButton, CTransBitmap* secondButtonActive);
  // What an owner hands over in one call: the six pictures in SetBitmaps'
  // order (which may raise; the colours are set only when it does not), the
  // background and frame colours and the border width.
  void SetLook(CTransBitmap* const bitmaps[6], TColor background, TColor frame, int borderWidth);
  void SetRange(int minimum, int maximum, int position);
  // Clamped, stored; no closure, no repaint.
  void SetPositionQuiet(int position);
  // Clamped, then SetPositionNotify.
  void SetPosition(int position);
  // Offers the value to OnChange, clamps what comes back and stores it.
  void SetPositionNotify(int value);

  // The thumb's offset along the bar.
  int ThumbOffset() const;
  // The part at (x, y) of the bar.
  int HitTest(int x, int y) const;
  int ActivePart() const { return activePart_; }
  bool Vertical() const { return orientation_ == 1; }

 private:
  void StartRepeat(int part);
  static void RepeatStep(void* object, int part);
  void StepFor(int part);
  void DragThumb(int x, int y);
  // Lengths along the axis.
  int Along(const CTransBitmap* picture) const;
  int Across(const CTransBitmap* picture) const;
  int Length() const { return Vertical() ? height_ : width_; }
  int Thickness() const { return Vertical() ? width_ : height_; }
  int EffectiveBorder() const { return transparent_ ? 0 : borderWidth_; }
  bool InsideAcross(const CTransBitmap* picture, int c) const;
  void DrawPart(CGraphicCanvas& canvas, CTransBitmap* picture, int offset);

  uint8_t orientation_;

 public:
  int32_t Position = 500;
  int32_t Minimum = 100;
  int32_t Maximum = 900;

 private:
  CTransBitmap* thumb_ = nullptr;
  CTransBitmap* firstButton_ = nullptr;
  CTransBitmap* secondButton_ = nullptr;
  CTransBitmap* thumbActive_ = nullptr;
  CTransBitmap* firstButtonActive_ = nullptr;
  CTransBitmap* secondButtonActive_ = nullptr;
  int32_t activePart_ = kNone;
  bool pressing_ = false;
  int32_t pressX_ = 0;
  int32_t pressY_ = 0;
  int32_t thumbOffsetAtPress_ = 0;

 public:
  int32_t Step = 1;
  int32_t Page = 1;
  TScrollChangeEvent OnChange;

 private:
  // The periodic call runs for this bar: once at 350 ms, then endless.
  bool repeating_ = false;
  bool repeatingEndless_ = false;
};
