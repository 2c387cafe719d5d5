// The group's background, caption and gapped frame.
#include "shared/ui/GraphicGroup.h"

#include <algorithm>

#include "shared/skin/TransBitmap.h"
#include "shared/ui/ColorShades.h"
#include "shared/ui/GraphicCanvas.h"

// Draws a panel in layers: first the background colour or picture, then the caption, then the
// frame. SetBackground swaps the picture and decides who deletes it, and Paint reads the result.
// The caption's measured width decides whether the frame is closed or left open around the text.
CGraphicGroup::CGraphicGroup(CGraphicComponent* parent) : CGraphicComponent(parent) {}

CGraphicGroup::~CGraphicGroup() {
  if (ownsBackground_) delete background_;
}

void CGraphicGroup::SetBackground(bool transparent, CTransBitmap* picture, bool autoSize, bool owns) {
  // Passing the picture already in use keeps it alive and only updates the flags.
  if (ownsBackground_ && background_ != picture) delete background_;
  transparent_ = transparent;
  background_ = picture;
  ownsBackground_ = owns;
  if (autoSize && picture && picture->Color())
    SetBounds(kKeepCoordinate, kKeepCoordinate, picture->Color()->Width(), picture->Color()->Height());
}

void CGraphicGroup::Paint(CGraphicCanvas& canvas) {
  TCanvas* c = canvas.GetCanvas();
  TBitmap* colour = background_ ? background_->Color() : nullptr;
  if (colour) {
    // The colour fill is skipped only when a picture without alpha hides it completely.
    const bool covers = !background_->Alpha() && colour->Width() >= width_ && colour->Height() >= height_;
    if (!transparent_ && !covers) {
      canvas.SetBrushColor(backgroundColor_);
      c->FillRect(ClientRect());
    }
    canvas.DrawTransBitmap(0, 0, 255, background_->Alpha(), colour);
  } else if (!transparent_) {
    canvas.SetBrushColor(backgroundColor_);
    c->FillRect(ClientRect());
  }

  const int b = borderWidth_;
  const int x = b + 6;
  int tw = 0;
  int th = 0;
  if (!Caption.empty()) {
    canvas.SetBrushColor(-1);
    canvas.SetFont(Font);
    if (!enabled_) canvas.SetTextColor(clGray);
    c = canvas.GetCanvas();
    const TSize extent = c->TextExtent(Caption);
    tw = std::min(extent.cx, width_ - 2 * x);
    th = extent.cy;
    if (tw > 0) {
      c->TextRect(TRect{x, 0, x + tw, th}, x, 0, Caption);
    } else {
      // A group too narrow for text gives a negative width; zero selects the closed frame below.
      tw = 0;
    }
  }
  if (b <= 0) return;
  if (tw == 0) {
    ui::DrawFrame(canvas, width_, height_, frameColor_, b);
    return;
  }
  canvas.SetBrushColor(-1);
  canvas.SetPen(frameColor_, b);
  c = canvas.GetCanvas();
  const int y0 = th / 2;
  const int right = width_ - (b + 1) / 2;
  const int bottom = height_ - (b + 1) / 2;
  // With b 2, x 8 and tw 40 the line starts at 52 and ends at 5, clear of text spanning 8 to 48.
  const TPoint path[] = {{x + tw + b / 2 + 3, y0}, {right, y0}, {right, bottom}, {b / 2, bottom}, {b / 2, y0},
                         {x - (b + 1) / 2 - 2, y0}};
  c->Polyline(path);
}
