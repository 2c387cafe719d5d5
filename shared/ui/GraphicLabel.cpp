// The label's alignment rules and painting. A text wider than the label keeps
// to the label's width and ends in "...", so its beginning shows whatever the
// alignment.
#include "shared/ui/GraphicLabel.h"

#include "shared/ui/ColorShades.h"
#include "shared/ui/GraphicCanvas.h"

CGraphicLabel::CGraphicLabel(CGraphicComponent* parent) : CGraphicComponent(parent) {}

void CGraphicLabel::SetAlignment(int flags) {
  if (flags == 0) flags = kAlignLeft | kAlignTop;
  if (!(flags & (kAlignCenter | kAlignLeft | kAlignRight))) flags |= kAlignLeft;
  if (!(flags & (kAlignMiddle | kAlignTop | kAlignBottom))) flags |= kAlignTop;
  if (flags == alignment_) return;
  alignment_ = flags;
  Invalidate();
}

void CGraphicLabel::MeasureText(const UnicodeString& text, bool wrap, TSize& size, bool ellipsis) {
  CGraphicCanvas canvas(this);
  canvas.SetFont(Font);
  if (wrap) size.cx -= 2 * borderWidth_;
  canvas.TextSize(text, size, true, wrap, ellipsis);
  size.cx += 2 * borderWidth_;
  size.cy += 2 * borderWidth_;
}

void CGraphicLabel::AutoSize(bool wrap) {
  TSize size{width_, height_};
  MeasureText(Text, wrap, size, true);
  SetBounds(kKeepCoordinate, kKeepCoordinate, size.cx, size.cy);
}

void CGraphicLabel::Paint(CGraphicCanvas& canvas) {
  ui::FillUnlessTransparent(canvas, transparent_, backgroundColor_, ClientRect());
  TCanvas* c = canvas.GetCanvas();
  const int b = borderWidth_;
  TRect r{b, b, width_ - b, height_ - b};
  canvas.SetFont(Font);
  if (DisabledTextColor != -1 && !enabled_) {
    canvas.SetTextColor(DisabledTextColor);
  } else if (TextColor != -2) {
    canvas.SetTextColor(TextColor);
  }
  unsigned flags = DT_WORD_ELLIPSIS | DT_NOPREFIX;
  if (alignment_ & kAlignLeft) {
    flags |= DT_LEFT;
  } else if (alignment_ & kAlignRight) {
    flags |= DT_RIGHT;
  } else {
    flags |= DT_CENTER;
  }
  if (WordWrap) flags |= DT_WORDBREAK;
  if (!(alignment_ & kAlignTop)) {
    // The text's own box decides where it starts; DrawText then lays it
    // out from the top of that box.
    TRect measured = r;
    c = canvas.GetCanvas();
    c->DrawText(Text, measured, flags | DT_CALCRECT);
    const int tw = measured.Width();
    const int th = measured.Height();
    // A text wider than the label keeps the label's width, where the
    // ellipsis cuts it at its end: in a box of its own width, right-aligned
    // or centred, it would show only its end or its middle.
    const bool fits = tw <= r.Width();
    if (fits && (alignment_ & kAlignRight) && !(alignment_ & kAlignLeft)) {
      r.Left = width_ - tw;
    } else if (fits && (alignment_ & kAlignCenter)) {
      r.Left = r.Left + (r.Width() - tw) / 2;
      r.Right = r.Left + tw;
    }
    if (alignment_ & kAlignBottom) {
      r.Top += height_ - th;
    } else {
      r.Top += (height_ - th) / 2;
    }
  }
  canvas.SetBrushColor(-1);
  c = canvas.GetCanvas();
  c->DrawText(Text, r, flags);
  ui::DrawFrame(canvas, width_, height_, frameColor_, b);
}
