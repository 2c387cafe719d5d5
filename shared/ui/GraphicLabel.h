// A text on the screen: one line or word-wrapped, placed by alignment flags,
// greyed while disabled, with an optional frame.
#pragma once

#include "platform/Text.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicComponent.h"

class CGraphicLabel : public CGraphicComponent {
 public:
  explicit CGraphicLabel(CGraphicComponent* parent);

  void Paint(CGraphicCanvas& canvas) override;

  // 0 becomes left and top; a missing horizontal part becomes left, a missing
  // vertical part top. Invalidates when the value changes.
  void SetAlignment(int flags);
  int Alignment() const { return alignment_; }
  // size: in, the width to wrap in (with wrap); out, the size of the text as
  // drawn, two border widths included.
  void MeasureText(const UnicodeString& text, bool wrap, TSize& size, bool ellipsis);
  // Sizes the label to its own text, wrapping in its current width.
  void AutoSize(bool wrap);

  // Read and written in place by the screens; the order is kept.
  CGraphicFont Font{L"def.label"};
  UnicodeString Text;
  bool WordWrap = false;

 private:
  int alignment_ = kAlignLeft | kAlignTop;

 public:
  TColor TextColor = -2;
  TColor DisabledTextColor = clGray;
};
