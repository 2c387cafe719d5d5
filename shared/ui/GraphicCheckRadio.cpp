// Toggling, radio exclusion and the two looks of the check box and radio.
#include "shared/ui/GraphicCheckRadio.h"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "platform/Exception.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/ColorShades.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/Reentrancy.h"

// Keeps a state number and draws the mark and caption from it together with the pressed and hover
// flags. A user's change arrives through Click and a program's through SetChecked; both clear the
// radio group before storing the new state, then repaint and fire OnChange. Handlers run in the
// middle of these steps and may delete the control, so the calls that can reach one are guarded
// where more work follows. Paint uses the pictures when SetBitmaps has supplied them and
// PaintPlain otherwise, and both leave the text to PaintCaption.
CGraphicCheckRadio::CGraphicCheckRadio(CGraphicComponent* parent, int radio)
    : CGraphicComponent(parent),
      Font(radio ? L"def.radiobutton" : L"def.checkbox"),
      radio_(radio ? 1 : 0),
      gap_((std::abs(Font.Font().Height) + 3) / 6 + 1) {
  focusable_ = true;
}

CGraphicComponent* CGraphicCheckRadio::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A checked radio button cannot change, so it shows no pressed look.
  if (button == mbLeft && !(radio_ && state_ == 1)) {
    released_ = false;
    Invalidate();
  }
  return CGraphicComponent::MouseDown(button, shift, x, y);
}

void CGraphicCheckRadio::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) {
  if (!released_) {
    released_ = true;
    Invalidate();
  }
  CGraphicComponent::MouseUp(button, shift, x, y, forced);
}

void CGraphicCheckRadio::MouseEnter() {
  hover_ = true;
  Invalidate();
  CGraphicComponent::MouseEnter();
}

void CGraphicCheckRadio::MouseLeave(int reason) {
  hover_ = false;
  Invalidate();
  CGraphicComponent::MouseLeave(reason);
}

// A check box in the third state goes to 1, like an unchecked one; a click never gives 2. A radio
// button already checked stops here, with neither OnChange nor OnClick.
void CGraphicCheckRadio::Click() {
  released_ = true;
  if (radio_) {
    if (state_ == 1) return;
    // A group member's OnChange may free this control.
    if (!GuardedCall(this, [&] { UncheckGroup(); })) return;
    // Stored only after the group is cleared: this control is among its parent's children too, and
    // a 1 set earlier would be taken back to 0.
    state_ = 1;
  } else {
    state_ = state_ == 1 ? 0 : 1;
  }
  Invalidate();
  // The base class's Click follows only if the control outlived its OnChange.
  if (GuardedCall(this, [&] { FireClosure(OnChange, this); })) CGraphicComponent::Click();
}

void CGraphicCheckRadio::SetChecked(int state) {
  if (state == state_) return;
  if (radio_ && state == 1) {
    if (!GuardedCall(this, [&] { UncheckGroup(); })) return;
  }
  state_ = static_cast<uint8_t>(state);
  Invalidate();
  if (OnChange) OnChange(this);
}

void CGraphicCheckRadio::StoreChecked(int state) {
  if (state == state_) return;
  state_ = static_cast<uint8_t>(state);
  Invalidate();
}

void CGraphicCheckRadio::UncheckGroup() {
  if (!parent_ || !parent_->Children()) return;
  // A copy: an OnChange may add or remove siblings.
  const std::vector<CGraphicComponent*> siblings = parent_->Children()->Items();
  for (CGraphicComponent* sibling : siblings) {
    // The exact type is compared, so an object of a derived class is not treated as a member of
    // the group.
    if (typeid(*sibling) != typeid(CGraphicCheckRadio)) continue;
    auto* radio = static_cast<CGraphicCheckRadio*>(sibling);
    // SetChecked returns at once for members already at 0, so OnChange fires just for those that
    // really lose their mark.
    if (radio->radio_ && radio->GroupIndex == GroupIndex) radio->SetChecked(0);
  }
}

void CGraphicCheckRadio::SetBitmaps(bool transparent, CTransBitmap* checked, CTransBitmap* unchecked,
                                    CTransBitmap* checkedHover, CTransBitmap* uncheckedHover,
                                    CTransBitmap* checkedDisabled, CTransBitmap* uncheckedDisabled,
                                    CTransBitmap* third, CTransBitmap* thirdHover, CTransBitmap* thirdDisabled) {
  if (!checked || !unchecked || !checkedHover || !uncheckedHover) throw Exception(L"CGraphicCheckRadio::SetBitmaps");
  transparent_ = transparent;
  // The order must match the enum that indexes pictures_, from kChecked to kThirdDisabled.
  CTransBitmap* const all[kPictureCount] = {checked,          unchecked,         checkedHover,
                                            uncheckedHover,   checkedDisabled,   uncheckedDisabled,
                                            third,            thirdHover,        thirdDisabled};
  for (int i = 0; i < kPictureCount; ++i) pictures_[i] = all[i];
}

CTransBitmap* CGraphicCheckRadio::ChosenPicture() const {
  // Held over the control, the picture shows the hover look of the state the
  // click will give.
  const bool pressedOver = !released_ && hover_;
  // The pictures for disabled and third states may be null, and Paint then draws the caption
  // alone. A press dragged off the control shows the hover look of the current state, so 0 gives
  // kUncheckedHover there but kCheckedHover while the pointer is over it.
  switch (state_) {
    case 0:
      if (!enabled_) return pictures_[kUncheckedDisabled];
      if (pressedOver) return pictures_[kCheckedHover];
      return hover_ || !released_ ? pictures_[kUncheckedHover] : pictures_[kUnchecked];
    case 1:
      if (!enabled_) return pictures_[kCheckedDisabled];
      if (pressedOver) return pictures_[kUncheckedHover];
      return hover_ || !released_ ? pictures_[kCheckedHover] : pictures_[kChecked];
    default:
      if (!enabled_) return pictures_[kThirdDisabled];
      if (pressedOver) return pictures_[kCheckedHover];
      return hover_ || !released_ ? pictures_[kThirdHover] : pictures_[kThird];
  }
}

void CGraphicCheckRadio::PaintCaption(CGraphicCanvas& canvas) {
  if (Caption.empty()) return;
  canvas.SetFont(Font);
  // Must follow SetFont, which sets the text colour to the font's own.
  if (!enabled_) canvas.SetTextColor(clGray);
  if (transparent_) canvas.SetBrushColor(-1);
  // The font's height can be negative, hence the absolute value. In a row 21 high, a height of 13
  // puts the text at (21 - 13) / 2 = 4.
  const int fontHeight = std::abs(Font.Font().Height);
  canvas.GetCanvas()->TextOut(CaptionLeft(), (height_ - fontHeight) / 2, Caption);
}

int CGraphicCheckRadio::CaptionLeft() const {
  const TBitmap* picture = pictures_[kChecked] ? pictures_[kChecked]->Color() : nullptr;
  // With height 16, a picture 20 wide and a gap of 3, the caption starts at 23.
  return std::max(height_, picture ? picture->Width() : 0) + gap_;
}

void CGraphicCheckRadio::Paint(CGraphicCanvas& canvas) {
  if (!pictures_[kChecked]) {
    PaintPlain(canvas);
    return;
  }
  if (!transparent_) {
    canvas.SetBrushColor(backgroundColor_);
    canvas.GetCanvas()->FillRect(ClientRect());
  }
  if (CTransBitmap* picture = ChosenPicture(); picture && picture->Color()) {
    // The checked picture's height places the pictures of all states, so the mark does not jump
    // when the state changes.
    const int top = (height_ - pictures_[kChecked]->Color()->Height()) / 2;
    canvas.DrawTransBitmap(0, top, 255, picture->Alpha(), picture->Color());
  }
  // Text over the picture's background keeps the background.
  if (!transparent_) canvas.SetBrushColor(-1);
  PaintCaption(canvas);
}

void CGraphicCheckRadio::PaintPlain(CGraphicCanvas& canvas) {
  const int h = height_;
  // The gap comes from the font in the constructor: height 13 gives (13 + 3) / 6 + 1 = 3.
  const int g = gap_;
  const TColor base = backgroundColor_;
  const TColor dark = ui::DarkerBy(base, 64);
  TCanvas* c = canvas.GetCanvas();
  if (!transparent_) {
    canvas.SetBrushColor(base);
    // A disc leaves the corners of its square bare, so a radio button fills everything; a check
    // box covers its own square further down and fills only what lies to the right.
    c->FillRect(radio_ ? ClientRect() : TRect{h, 0, width_, h});
  }
  if (!transparent_) canvas.SetBrushColor(-1);
  PaintCaption(canvas);
  c = canvas.GetCanvas();
  if (radio_) {
    // Without a pen the dark ellipse is a plain disc; the smaller one drawn over it later leaves a
    // ring of 2 pixels, or 3 when pressed.
    canvas.SetPen(-1, 0);
    canvas.SetBrushColor(dark);
    c->Ellipse(0, 0, h, h);
  } else {
    canvas.SetBrushColor(-1);
    canvas.SetPen(dark, 1);
    c->Rectangle(0, 0, h, h);
    c->Rectangle(1, 1, h - 1, h - 1);
  }
  const bool pressed = !released_;
  TColor inside;
  if (!enabled_) {
    inside = ui::DarkerBy(base, 32);
  } else if (hover_ && !pressed) {
    inside = ui::LighterBy(base, 64, 192);
  } else if (hover_ && pressed) {
    inside = ui::LighterBy(base, 32, 224);
  } else if (!pressed) {
    inside = base;
  } else {
    inside = ui::LighterBy(base, 64, 192);
  }
  canvas.SetBrushColor(inside);
  if (radio_) {
    const int i = pressed ? 3 : 2;
    c->Ellipse(i, i, h - i, h - i);
  } else if (!pressed) {
    c->FillRect(TRect{2, 2, h - 2, h - 2});
  } else {
    // The dark one-pixel pen set for the frame is still selected, so Rectangle adds a third ring
    // around the pressed fill, which FillRect would not.
    c->Rectangle(2, 2, h - 2, h - 2);
  }
  if (state_ == 1) {
    if (radio_) {
      canvas.SetBrushColor(dark);
      // With h 16 and g 3 the dot spans 4 to 12.
      c->Ellipse(g + 1, g + 1, h - g - 1, h - g - 1);
    } else {
      // Two diagonals, each drawn a second time one pixel lower to make the cross thicker.
      const TPoint lines[4][2] = {{{2, 2}, {h - 2, h - 2}}, {{h - 2, 2}, {2, h - 2}}, {{2, 3}, {h - 2, h - 1}},
                                  {{h - 2, 3}, {2, h - 1}}};
      for (const auto& line : lines) {
        c->MoveTo(line[0].X, line[0].Y);
        c->LineTo(line[1].X, line[1].Y);
      }
    }
  } else if (state_ == 2) {
    // A radio button has cleared its pen by now and takes the dark colour directly; a check box
    // still has it in the pen.
    const TColor pen = radio_ ? dark : c->Pen.Color;
    canvas.SetPen(pen, 1);
    canvas.SetBrushColor(pen);
    c->Rectangle(g, g, h - g, h - g);
  }
}
