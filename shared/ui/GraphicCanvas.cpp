// The drawing context of one component's Paint.
#include "shared/ui/GraphicCanvas.h"

#include <algorithm>

#include "platform/Exception.h"
#include "shared/ui/ClipRegions.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicForm.h"
#include "shared/skin/Blend.h"

// Sets up the form's back buffer for one component, and only when drawing starts. The constructor
// fixes the component's rectangle; the setters for clip, origin and font store their values, and
// GetCanvas attaches to the display, applies them and reports the area as dirty. Changing the clip
// gives the canvas up, so a TCanvas pointer fetched earlier must be fetched again, while origin,
// font and text colour also go straight to a canvas already held. Pictures with alpha are blended
// into bitmap pixels, past the platform clip, so those methods work out the clip themselves.
CGraphicCanvas::CGraphicCanvas(CGraphicComponent* component) : component_(component) {
  if (!component || !component->Form() || !component->Form()->DisplayManager())
    throw Exception(L"Komponent nie posiada DisplayManager'a!");
  // The back buffer is taken by the first GetCanvas: a canvas that only
  // measures text must not give a hidden form its full-size buffer.
  bitmap_ = nullptr;
  componentRect_ = component->AbsoluteRect();
  clipRect_ = componentRect_;
}

CGraphicCanvas::~CGraphicCanvas() { GiveUpCanvas(); }

CDisplayManager* CGraphicCanvas::Display() const { return component_->Form()->DisplayManager(); }

// When another canvas has taken the context, LoseCanvas has already cleared the pointer, and
// skipping the detach leaves the new holder undisturbed.
void CGraphicCanvas::GiveUpCanvas() {
  if (platformCanvas_) Display()->DetachCanvas(this);
  platformCanvas_ = nullptr;
}

TRect CGraphicCanvas::DrawableBounds() const {
  TRect r = clipRect_;
  // Regions are in component coordinates: for a component at (100, 50), a region from (10, 10) to
  // (20, 20) becomes (110, 60) to (120, 70) before the clip rectangle and the parent cut it.
  if (clipRegions_ && clipRegions_->Count() > 0 && !clipRegions_->Whole())
    r = clipRegions_->Bounds().Offset(componentRect_.Left, componentRect_.Top).Intersect(clipRect_);
  if (CGraphicComponent* parent = component_->Parent()) r = r.Intersect(parent->AbsoluteRect());
  return r;
}

TCanvas* CGraphicCanvas::GetCanvas() {
  if (platformCanvas_) return platformCanvas_;
  CDisplayManager* display = Display();
  display->AttachCanvas(this);
  // The back buffer may have been replaced (frozen) since construction.
  bitmap_ = display->BackBuffer();
  TCanvas* canvas = bitmap_->Canvas();
  platformCanvas_ = canvas;
  // The origin adds to the component's place: at (100, 50) with origin (4, 4), drawing at (0, 0)
  // lands on pixel (104, 54).
  canvas->SetOrigin(componentRect_.Left + originX_, componentRect_.Top + originY_);
  TRegion region;
  // No regions, an empty set and a whole one mean the same: the clip rectangle and the parent
  // alone limit the drawing.
  if (clipRegions_ && clipRegions_->Count() > 0 && !clipRegions_->Whole()) {
    for (int i = 0; i < clipRegions_->Count(); ++i)
      region.Union(clipRegions_->Rect(i).Offset(componentRect_.Left, componentRect_.Top));
    region.Intersect(clipRect_);
  } else {
    region = TRegion(clipRect_);
  }
  if (CGraphicComponent* parent = component_->Parent()) region.Intersect(parent->AbsoluteRect());
  canvas->SetClipRegion(region);
  const TRect dirty = DrawableBounds();
  display->AddDirtyRect(dirty.Left, dirty.Top, dirty.Right, dirty.Bottom);
  // The context may still carry its last user's font, so font and colour are applied again. The
  // colour comes from textColor_, since SetTextColor may have changed it after SetFont.
  if (font_) {
    canvas->Font = font_->Font();
    canvas->Font.Color = textColor_;
  }
  return canvas;
}

void CGraphicCanvas::SetClipRect(const TRect& rect) {
  clipRect_ = rect.Offset(componentRect_.Left, componentRect_.Top);
  GiveUpCanvas();
}

// The regions are borrowed and are read again at the next setup and by the alpha drawing, so they
// must stay alive while this canvas draws with them.
void CGraphicCanvas::SetClipRegions(CClipRegions* regions) {
  clipRegions_ = regions;
  GiveUpCanvas();
}

void CGraphicCanvas::SetOrigin(const TPoint& point) {
  originX_ = point.X;
  originY_ = point.Y;
  // The clip region is built in back buffer coordinates and does not depend on the origin, so a
  // held canvas need not be given up.
  if (platformCanvas_) platformCanvas_->SetOrigin(componentRect_.Left + originX_, componentRect_.Top + originY_);
}

void CGraphicCanvas::SetViewRect(const TRect& rect) {
  SetClipRect(rect);
  SetOrigin(TPoint{rect.Left, rect.Top});
}

void CGraphicCanvas::SetFont(const CGraphicFont& font) {
  bool colourChanged = false;
  if (!font_) {
    font_ = std::make_unique<CGraphicFont>(font);
    colourChanged = true;
  } else {
    // Compared with textColor_, not with the stored font's colour: after SetTextColor, setting the
    // same font again brings the font's own colour back.
    colourChanged = font.Font().Color != textColor_;
    if (font.Style() != font_->Style()) {
      font_->Assign(font);
    } else if (!colourChanged) {
      return;
    }
  }
  textColor_ = font.Font().Color;
  if (platformCanvas_) {
    platformCanvas_->Font = font_->Font();
    platformCanvas_->Font.Color = textColor_;
  }
}

void CGraphicCanvas::SetTextColor(TColor color) {
  if (color == textColor_) return;
  textColor_ = color;
  if (platformCanvas_) platformCanvas_->Font.Color = color;
}

void CGraphicCanvas::SetPen(TColor color, int width) { SetPenStyle(psSolid, color, width); }

void CGraphicCanvas::SetPenStyle(TPenStyle style, TColor color, int width) {
  TCanvas* c = GetCanvas();
  if (color == -1 || width <= 0) {
    c->Pen.Style = psClear;
  } else {
    c->Pen.Style = style;
    c->Pen.Color = color;
  }
  c->Pen.Width = width;
}

void CGraphicCanvas::SetBrushColor(TColor color) {
  TCanvas* c = GetCanvas();
  if (color == -1) {
    c->Brush.Style = bsClear;
  } else {
    c->Brush.Style = bsSolid;
    c->Brush.Color = color;
  }
}

void CGraphicCanvas::Line(int x1, int y1, int x2, int y2) {
  TCanvas* c = GetCanvas();
  c->MoveTo(x1, y1);
  c->LineTo(x2, y2);
}

void CGraphicCanvas::Rectangle(const TRect& rect) {
  TCanvas* c = GetCanvas();
  // The platform centres a wide pen on the outline, so the outline moves inwards: width 3 takes 1
  // from each side, width 4 takes 2 from left and top and 1 from right and bottom.
  const int w = c->Pen.Style == psClear ? 0 : c->Pen.Width;
  if (w > 1) {
    c->Rectangle(rect.Left + w / 2, rect.Top + w / 2, rect.Right - (w - 1) / 2, rect.Bottom - (w - 1) / 2);
  } else {
    c->Rectangle(rect);
  }
}

void CGraphicCanvas::FrameRect(const TRect& rect, int width, TColor color) {
  TCanvas* c = GetCanvas();
  // The frames are drawn with the brush, so the caller's brush is saved here and put back at the
  // end.
  const TBrush saved = c->Brush;
  c->Brush.Style = bsSolid;
  c->Brush.Color = color == -3 ? c->Pen.Color : color;
  TRect r = rect;
  // Stops when the rectangle is used up: 10 by 4 gives rings of 10 by 4 and 8 by 2, and the next,
  // 6 by 0, is empty whatever width asks.
  for (int i = 0; i < width && !r.IsEmpty(); ++i) {
    c->FrameRect(r);
    r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  c->Brush = saved;
}

void CGraphicCanvas::ThroughScratch(TCanvas* canvas, const TRect& dest, const std::function<void(TBitmap*)>& blend) {
  // Blended on a copy of the area, then copied back through the clip region,
  // so only the dirty rectangles change.
  TBitmap* scratch = Display()->GetScratchBitmap(dest.Width(), dest.Height());
  const TRect scratchArea{0, 0, dest.Width(), dest.Height()};
  const TPoint origin = canvas->Origin();
  // dest is already in back buffer coordinates, so the origin must be zero for both copies; the
  // caller's origin returns at the end.
  canvas->SetOrigin(0, 0);
  scratch->Canvas()->ClearClip();
  scratch->Canvas()->SetOrigin(0, 0);
  scratch->Canvas()->CopyRect(scratchArea, *canvas, dest);
  blend(scratch);
  canvas->CopyRect(dest, *scratch->Canvas(), scratchArea);
  canvas->SetOrigin(origin.X, origin.Y);
}

void CGraphicCanvas::DrawTransBitmap(int x, int y, int opacity, TBitmap* alpha, TBitmap* colour) {
  if (!colour) return;
  if (!alpha) {
    // Without an alpha plane nothing is blended and opacity acts as a switch: 127 draws nothing,
    // 128 the whole picture.
    if (opacity >= 128) GetCanvas()->Draw(x, y, *colour);
    return;
  }
  TCanvas* canvas = GetCanvas();
  const int left = componentRect_.Left + originX_ + x;
  const int top = componentRect_.Top + originY_ + y;
  TRect dest{left, top, left + colour->Width(), top + colour->Height()};
  dest = dest.Intersect(clipRect_);
  if (CGraphicComponent* parent = component_->Parent()) dest = dest.Intersect(parent->AbsoluteRect());
  const bool several = clipRegions_ && !clipRegions_->Whole() && clipRegions_->Count() >= 2;
  // The blend gets the bitmap, not the canvas, so the canvas's clip region does not hold it back.
  // A single rectangle can be cut into dest exactly; several leave gaps between them that a
  // bounding box would paint over, so they take the scratch path.
  if (!several) {
    if (clipRegions_ && !clipRegions_->Whole() && clipRegions_->Count() == 1)
      dest = dest.Intersect(clipRegions_->Rect(0).Offset(componentRect_.Left, componentRect_.Top));
    dest = dest.Intersect(TRect{0, 0, bitmap_->Width(), bitmap_->Height()});
    if (dest.IsEmpty()) return;
    // The visible part in the picture's own coordinates: a picture at left 105 whose dest starts
    // at 110 is read from column 5.
    const TRect clip = dest.Offset(-left, -top);
    BlendTransparent(bitmap_, left, top, colour, alpha, &clip, bitmap_, left, top, opacity);
    Display()->AddDirtyRect(dest.Left, dest.Top, dest.Right, dest.Bottom);
    return;
  }
  dest = dest.Intersect(clipRegions_->Bounds().Offset(componentRect_.Left, componentRect_.Top))
             .Intersect(TRect{0, 0, bitmap_->Width(), bitmap_->Height()});
  if (dest.IsEmpty()) return;
  const TRect clip = dest.Offset(-left, -top);
  // The scratch bitmap starts at dest's corner, so in the same example the picture is placed at -5
  // and its column 5 falls on scratch column 0.
  ThroughScratch(canvas, dest, [&](TBitmap* scratch) {
    BlendTransparent(scratch, left - dest.Left, top - dest.Top, colour, alpha, &clip, scratch, left - dest.Left,
                     top - dest.Top, opacity);
  });
}

void CGraphicCanvas::DrawTransBitmapRect(const TRect& rect, int phaseX, int phaseY, TBitmap* colour, TBitmap* alpha) {
  if (!colour || !alpha) return;
  TCanvas* canvas = GetCanvas();
  const TRect full = rect.Offset(componentRect_.Left + originX_, componentRect_.Top + originY_);
  TRect dest = full.Intersect(clipRect_);
  if (CGraphicComponent* parent = component_->Parent()) dest = dest.Intersect(parent->AbsoluteRect());
  const bool several = clipRegions_ && !clipRegions_->Whole() && clipRegions_->Count() >= 2;
  if (!several && clipRegions_ && !clipRegions_->Whole() && clipRegions_->Count() == 1)
    dest = dest.Intersect(clipRegions_->Rect(0).Offset(componentRect_.Left, componentRect_.Top));
  if (several) dest = dest.Intersect(clipRegions_->Bounds().Offset(componentRect_.Left, componentRect_.Top));
  dest = dest.Intersect(TRect{0, 0, bitmap_->Width(), bitmap_->Height()});
  if (dest.IsEmpty()) return;
  // The tile keeps its place when the left or top is clipped off.
  const int px = phaseX - (dest.Left - full.Left);
  // With phase 0 and the top 10 rows clipped off, py is -10, so the first visible row shows the
  // tile's row 10, as it would unclipped.
  const int py = phaseY - (dest.Top - full.Top);
  if (!several) {
    BlendTransparentRect(bitmap_, &dest, px, py, colour, alpha, bitmap_, dest.Left, dest.Top);
    Display()->AddDirtyRect(dest.Left, dest.Top, dest.Right, dest.Bottom);
    return;
  }
  ThroughScratch(canvas, dest, [&](TBitmap* scratch) {
    const TRect area{0, 0, dest.Width(), dest.Height()};
    BlendTransparentRect(scratch, &area, px, py, colour, alpha, scratch, 0, 0);
  });
}

void CGraphicCanvas::TextSize(const UnicodeString& text, TSize& size, bool useTextDrawing, bool wrap, bool ellipsis) {
  if (!component_) throw Exception(L"CGraphicCanvas::TextSize");
  TCanvas* canvas = platformCanvas_ ? platformCanvas_ : Display()->MeasuringCanvas();
  // A held canvas already has the font; the measuring canvas must be given it before each
  // measurement.
  if (font_ && !platformCanvas_) canvas->Font = font_->Font();
  if (!useTextDrawing) {
    size = canvas->TextExtent(text);
    return;
  }
  unsigned flags = DT_CALCRECT | DT_NOPREFIX;
  // size.cx is read here as the wrapping width before size is overwritten with the result; without
  // wrap it is ignored.
  TRect r{0, 0, wrap ? size.cx : 0, 0};
  if (wrap) {
    flags |= DT_WORDBREAK;
    if (ellipsis) flags |= DT_WORD_ELLIPSIS;
  } else {
    flags |= DT_SINGLELINE;
  }
  canvas->DrawText(text, r, flags);
  size = TSize{r.Width(), r.Height()};
}

void CGraphicCanvas::CopyToWindow() { Display()->CopyToWindow(componentRect_); }
