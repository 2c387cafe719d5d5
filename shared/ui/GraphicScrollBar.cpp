// Thumb geometry, hit testing, paging with repeat, dragging and painting of
// the scroll bar.
#include "shared/ui/GraphicScrollBar.h"

#include <algorithm>

#include "platform/Exception.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/Pariodicalfunctionexecute.h"
#include "shared/ui/Reentrancy.h"

// Turns a position between Minimum and Maximum into a thumb offset and mouse input back into
// positions. ThumbOffset and HitTest supply the geometry that painting, pressing and dragging
// share. A press on a button or the track steps at once and then repeats through RepeatStep, while
// a press on the thumb drags it until the release. Both routes end in SetPositionNotify, whose
// OnChange may alter the value or delete the bar, so code after it must not assume the bar still
// exists. pressing_ freezes activePart_ between press and release.
CGraphicScrollBar::CGraphicScrollBar(CGraphicComponent* parent, uint8_t orientation)
    : CGraphicComponent(parent), orientation_(orientation) {
  borderWidth_ = 1;
  mouseWhenDisabled_ = true;
}

// StopPeriodicCall is not told whose call to stop, so it is made only when this bar's own flags
// say that a repeat was started.
CGraphicScrollBar::~CGraphicScrollBar() {
  // Only a held press can have its repeat running.
  if (pressing_ && repeating_) StopPeriodicCall();
}

void CGraphicScrollBar::SetBorderWidth(int width) {
  width = width != 0 ? 1 : 0;
  if (width == borderWidth_) return;
  borderWidth_ = width;
  Invalidate();
}

void CGraphicScrollBar::SetBitmaps(CTransBitmap* thumb, CTransBitmap* thumbActive, CTransBitmap* firstButton,
                                   CTransBitmap* firstButtonActive, CTransBitmap* secondButton,
                                   CTransBitmap* secondButtonActive) {
  // All checks come before the first assignment, so a raise leaves the old pictures in place.
  // Second pictures without a first are accepted but stay unused, since drawing and hit testing
  // ask for the first button.
  if (!thumb || !thumbActive || (firstButton && !secondButton) || (firstButtonActive && !secondButtonActive))
    throw Exception(L"CGraphicScrollBar::SetBitmaps");
  thumb_ = thumb;
  thumbActive_ = thumbActive;
  firstButton_ = firstButton;
  firstButtonActive_ = firstButtonActive;
  secondButton_ = secondButton;
  secondButtonActive_ = secondButtonActive;
}

void CGraphicScrollBar::SetLook(CTransBitmap* const bitmaps[6], TColor background, TColor frame, int borderWidth) {
  SetBitmaps(bitmaps[0], bitmaps[1], bitmaps[2], bitmaps[3], bitmaps[4], bitmaps[5]);
  SetBackgroundColor(background);
  SetFrameColor(frame);
  SetBorderWidth(borderWidth);
}

// A maximum below the minimum is raised to it, because std::clamp needs ordered bounds: (0, -5, 3)
// gives the range 0 to 0 and position 0.
void CGraphicScrollBar::SetRange(int minimum, int maximum, int position) {
  Minimum = minimum;
  Maximum = std::max(maximum, minimum);
  SetPositionQuiet(position);
}

void CGraphicScrollBar::SetPositionQuiet(int position) { Position = std::clamp(position, Minimum, Maximum); }

void CGraphicScrollBar::SetPosition(int position) { SetPositionNotify(std::clamp(position, Minimum, Maximum)); }

// The closure gets value by reference while Position still holds the old one. Writing the old
// position back refuses the change, which the second comparison catches. With a range of 0 to 100,
// an answer of 120 is stored as 100. If the closure deletes the bar, nothing is stored.
void CGraphicScrollBar::SetPositionNotify(int value) {
  if (value == Position) return;
  if (OnChange && !GuardedCall(this, [&] { FireClosure(OnChange, this, value); })) return;
  value = std::clamp(value, Minimum, Maximum);
  if (value == Position) return;
  Position = value;
  Invalidate();
}

// A missing picture, or one without colour data, measures 0 and so takes no room in the layout.
int CGraphicScrollBar::Along(const CTransBitmap* picture) const {
  if (!picture || !picture->Color()) return 0;
  return Vertical() ? picture->Color()->Height() : picture->Color()->Width();
}

int CGraphicScrollBar::Across(const CTransBitmap* picture) const {
  if (!picture || !picture->Color()) return 0;
  return Vertical() ? picture->Color()->Width() : picture->Color()->Height();
}

// Pictures are centred across the bar: with thickness 17 and a picture 11 wide, 3 to 13 is inside.
// DrawPart uses the same start, so what is hit matches what is drawn.
bool CGraphicScrollBar::InsideAcross(const CTransBitmap* picture, int c) const {
  const int start = (Thickness() - Across(picture)) / 2;
  return c >= start && c < start + Across(picture);
}

// Shares out the track left free by borders, buttons and thumb. With length 100, border 1, buttons
// of 10 and a thumb of 20, free is 58, so position 50 of 0 to 100 gives 1 + 10 + 29 = 40. The
// product is taken in 64 bits to avoid overflow. A disabled bar or an empty range centres the
// thumb, which also avoids dividing by zero.
int CGraphicScrollBar::ThumbOffset() const {
  const int b = EffectiveBorder();
  const int f = firstButton_ ? Along(firstButton_) : 0;
  const int s = firstButton_ ? Along(secondButton_) : 0;
  const int free = Length() - f - s - Along(thumb_) - 2 * b;
  if (enabled_ && Maximum != Minimum)
    return b + f + static_cast<int>(static_cast<int64_t>(free) * (Position - Minimum) / (Maximum - Minimum));
  return b + f + free / 2;
}

// Works in a along the bar and c across it, so one set of tests serves both orientations. In
// ThumbOffset's example, 5 is the first button, 45 the thumb, 70 the track after it and 95 the
// second button, if c lies within the pictures.
int CGraphicScrollBar::HitTest(int x, int y) const {
  const int a = Vertical() ? y : x;
  const int c = Vertical() ? x : y;
  const int b = EffectiveBorder();
  const int length = Length();
  if (firstButton_) {
    const int f = Along(firstButton_);
    const int s = Along(secondButton_);
    if (a >= b && a < b + f && InsideAcross(firstButton_, c)) return kFirstButton;
    if (a >= length - b - s && a < length - b && InsideAcross(secondButton_, c)) return kSecondButton;
  }
  // Without a thumb picture there is nothing to hit.
  if (!thumb_ || !thumb_->Color()) return kNone;
  const int t = ThumbOffset();
  if (t < 0) return kNone;
  if (a >= t && a < t + Along(thumb_) && InsideAcross(thumb_, c)) return kThumb;
  return a < t ? kTrackBefore : kTrackAfter;
}

// Goes through SetPosition, so a step past an end stops there and OnChange may run. The thumb and
// kNone do not step.
void CGraphicScrollBar::StepFor(int part) {
  switch (part) {
    case kFirstButton: SetPosition(Position - Step); break;
    case kSecondButton: SetPosition(Position + Step); break;
    case kTrackBefore: SetPosition(Position - Page); break;
    case kTrackAfter: SetPosition(Position + Page); break;
    default: break;
  }
}

CGraphicComponent* CGraphicScrollBar::MouseDown(TMouseButton button, TShiftState, int x, int y) {
  if (!enabled_ || button != mbLeft) return this;
  pressing_ = true;
  pressX_ = x;
  pressY_ = y;
  activePart_ = HitTest(x, y);
  Invalidate();
  // The thumb's offset is kept so that DragThumb can measure from the press and the thumb does not
  // jump to the pointer.
  if (activePart_ == kThumb) {
    thumbOffsetAtPress_ = ThumbOffset();
  } else if (activePart_ != kNone) {
    const int part = activePart_;
    // The first step is taken right away; the repeat starts only if its OnChange left the bar
    // alive.
    if (GuardedCall(this, [&] { StepFor(part); })) StartRepeat(part);
  }
  return this;
}

void CGraphicScrollBar::StartRepeat(int part) {
  repeating_ = true;
  repeatingEndless_ = false;
  StartPeriodicCall(350, 1, part, this, &CGraphicScrollBar::RepeatStep, Watch());
}

// Static because the periodic call hands the bar back as a plain pointer.
void CGraphicScrollBar::RepeatStep(void* object, int part) {
  auto* self = static_cast<CGraphicScrollBar*>(object);
  // The first, single call starts the endless one. This comes before StepFor, whose closure may
  // delete the bar; nothing is touched after that step.
  if (!self->repeatingEndless_) {
    self->repeatingEndless_ = true;
    StartPeriodicCall(70, -1, part, self, &CGraphicScrollBar::RepeatStep, self->Watch());
  }
  // The part under the press point: a held track pages until the thumb
  // reaches the point.
  if (self->HitTest(self->pressX_, self->pressY_) == part) self->StepFor(part);
}

// The inverse of ThumbOffset: high - low is the same free length. Movement counts from the press
// point, and pulling past an end holds the thumb there.
void CGraphicScrollBar::DragThumb(int x, int y) {
  const int b = EffectiveBorder();
  const int f = firstButton_ ? Along(firstButton_) : 0;
  const int s = firstButton_ ? Along(secondButton_) : 0;
  const int low = b + f;
  const int high = Length() - b - s - Along(thumb_);
  // A thumb that fills the track has nowhere to go.
  if (high <= low) return;
  const int moved = Vertical() ? y - pressY_ : x - pressX_;
  const int offset = std::clamp(thumbOffsetAtPress_ + moved, low, high);
  const int64_t range = static_cast<int64_t>(Maximum) - Minimum;
  // With low 11, high 69 and a range of 0 to 100, offset 50 gives 39 * 100 / 58 = 67. The offset
  // is already clamped, so the value lies within the range and needs no clamp before it is
  // offered.
  SetPositionNotify(Minimum + static_cast<int>((offset - low) * range / (high - low)));
}

CGraphicComponent* CGraphicScrollBar::MouseMove(TShiftState, int x, int y) {
  if (!enabled_) return this;
  // During a press the part is not tested again, so a drag goes on when the pointer slips off the
  // thumb.
  if (pressing_) {
    if (activePart_ == kThumb) DragThumb(x, y);
    return this;
  }
  const int part = HitTest(x, y);
  if (part != activePart_) {
    activePart_ = part;
    Invalidate();
  }
  return this;
}

void CGraphicScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) {
  if (!enabled_) return;
  if (button == mbLeft) {
    StopPeriodicCall();
    repeating_ = false;
    // The part under the release point becomes active, so the highlight is right without waiting
    // for the next move.
    activePart_ = HitTest(x, y);
    pressing_ = false;
    Invalidate();
  }
  CGraphicComponent::MouseUp(button, shift, x, y, forced);
}

void CGraphicScrollBar::MouseLeave(int reason) {
  if (!enabled_) return;
  // A held part keeps its highlight, and a drag its thumb, when the pointer leaves the bar.
  if (!pressing_ && activePart_ != kNone) {
    activePart_ = kNone;
    Invalidate();
  }
  CGraphicComponent::MouseLeave(reason);
}

void CGraphicScrollBar::DrawPart(CGraphicCanvas& canvas, CTransBitmap* picture, int offset) {
  if (!picture || !picture->Color()) return;
  const int across = (Thickness() - Across(picture)) / 2;
  const int x = Vertical() ? across : offset;
  const int y = Vertical() ? offset : across;
  canvas.DrawTransBitmap(x, y, 255, picture->Alpha(), picture->Color());
}

void CGraphicScrollBar::Paint(CGraphicCanvas& canvas) {
  if (!transparent_) {
    canvas.SetBrushColor(backgroundColor_);
    if (borderWidth_ == 0) {
      canvas.GetCanvas()->FillRect(ClientRect());
    } else {
      canvas.SetPen(frameColor_, 1);
      canvas.Rectangle(ClientRect());
    }
  }
  // A disabled bar shows no thumb, though its buttons are still drawn below. A negative offset,
  // possible when the thumb is longer than the room for it, is not drawn, just as HitTest reports
  // kNone for it.
  if (enabled_ && thumb_) {
    const int t = ThumbOffset();
    if (t >= 0) DrawPart(canvas, activePart_ == kThumb ? thumbActive_ : thumb_, t);
  }
  if (firstButton_) {
    const int b = EffectiveBorder();
    // Active button pictures are optional; without one the normal picture is drawn in both states.
    DrawPart(canvas, activePart_ == kFirstButton && firstButtonActive_ ? firstButtonActive_ : firstButton_, b);
    DrawPart(canvas, activePart_ == kSecondButton && secondButtonActive_ ? secondButtonActive_ : secondButton_,
             Length() - b - Along(secondButton_));
  }
}
