// A check box or a radio button: a box or disc with the caption to its
// right, three states (0 unchecked, 1 checked, 2 a third state only
// SetChecked gives), drawn from nine borrowed skin pictures or in shades of
// the background. Radio buttons with the same parent and group index
// exclude each other.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Text.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicComponent.h"

class CTransBitmap;

class CGraphicCheckRadio : public CGraphicComponent {
 public:
  // radio: 0 a check box, 1 a radio button. Focusable.
  CGraphicCheckRadio(CGraphicComponent* parent, int radio);

  CGraphicComponent* MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) override;
  void Click() override;
  void MouseEnter() override;
  void MouseLeave(int reason) override;
  void Paint(CGraphicCanvas& canvas) override;

  // Nothing when unchanged; a radio button set to 1 unchecks its group
  // first. Repaints and fires OnChange (never OnClick).
  void SetChecked(int state);
  int Checked() const { return state_; }
  // Stores the state and shows it: no OnChange, no group. The data model
  // keeps a box that shows one of its records in step this way, and the
  // box on the screen follows (a tick left standing would tell a lie).
  void StoreChecked(int state);
  bool IsRadio() const { return radio_ != 0; }
  int Gap() const { return gap_; }
  // Where the caption starts: the gap past the box, which is as wide as the
  // component is high or as its picture, whichever is wider, so a picture
  // larger than the row never covers the caption's first letter.
  int CaptionLeft() const;
  // Raises Exception "CGraphicCheckRadio::SetBitmaps" when one of the first
  // four is missing (nothing changes then); the last five may be null.
  void SetBitmaps(bool transparent, CTransBitmap* checked, CTransBitmap* unchecked, CTransBitmap* checkedHover,
                  CTransBitmap* uncheckedHover, CTransBitmap* checkedDisabled, CTransBitmap* uncheckedDisabled,
                  CTransBitmap* third, CTransBitmap* thirdHover, CTransBitmap* thirdDisabled);
  // SetChecked(0) on every radio button of the parent with this group index.
  void UncheckGroup();

 private:
  void PaintPlain(CGraphicCanvas& canvas);
  void PaintCaption(CGraphicCanvas& canvas);
  CTransBitmap* ChosenPicture() const;

 public:
  // Read and written in place by the screens and plug-ins; the order is kept.
  CGraphicFont Font;
  UnicodeString Caption;

 private:
  bool released_ = true;
  bool hover_ = false;

 public:
  int32_t GroupIndex = 0;

 private:
  uint8_t state_ = 0;
  int32_t radio_;
  int32_t gap_;
  enum { kChecked, kUnchecked, kCheckedHover, kUncheckedHover, kCheckedDisabled, kUncheckedDisabled, kThird,
         kThirdHover, kThirdDisabled, kPictureCount };
  CTransBitmap* pictures_[kPictureCount] = {};

 public:
  TNotifyEvent OnChange;
};
