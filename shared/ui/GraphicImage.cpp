// Ownership, sizing and placement of the image's picture.
#include "shared/ui/GraphicImage.h"

#include "shared/skin/Blend.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/ColorShades.h"
#include "shared/ui/FittedPicture.h"
#include "shared/ui/GraphicCanvas.h"

// Draws up to three layers in one component: a background, the picture itself placed by the
// alignment flags, and an overlay or a border line on top. Background and picture each carry an
// ownership flag, and a layer is deleted here only while its flag is set; the overlay is borrowed
// throughout. The plain setters release the old picture, store the new one, let the component size
// itself to it and ask for a repaint. The scaling setters work the other way round and fit the
// given picture to the component's present size.
CGraphicImage::CGraphicImage(CGraphicComponent* parent) : CGraphicComponent(parent) {}

CGraphicImage::~CGraphicImage() {
  DropOwned();
  DropBackground();
}

void CGraphicImage::DropBackground() {
  if (ownsBackground_) delete background_;
  background_ = nullptr;
  ownsBackground_ = false;
}

void CGraphicImage::SetBackgroundScaled(CTransBitmap* picture, const TRect& insets, bool borrow, bool take) {
  // The picture is fitted to the component's current bounds, so UpdateSize is not called; a later
  // change of bounds does not refit it here.
  FitPicture(background_, ownsBackground_, picture, TSize{width_, height_}, insets, borrow, take);
  Invalidate();
}

void CGraphicImage::DropOwned() {
  // Pointer and flag are reset together, so a second call finds nothing to delete and a borrowed
  // picture is merely forgotten.
  if (ownsPicture_) delete picture_;
  picture_ = nullptr;
  ownsPicture_ = false;
}

CTransBitmap* CGraphicImage::OwnedPicture() {
  if (ownsPicture_ && picture_) {
    picture_->Clear();
  } else {
    // A borrowed picture is left untouched for its owner, and only the pointer to it is replaced.
    // The callers rely on this when the source they are about to read is that same borrowed
    // picture.
    picture_ = new CTransBitmap;
    ownsPicture_ = true;
  }
  return picture_;
}

void CGraphicImage::SetBitmap(CTransBitmap* picture) {
  if (picture == picture_) return;
  DropOwned();
  picture_ = picture;
  UpdateSize();
  Invalidate();
}

void CGraphicImage::TakeBitmap(CTransBitmap* picture) {
  // Taking the picture already shown must not delete it; only its ownership changes then.
  if (picture != picture_) DropOwned();
  picture_ = picture;
  ownsPicture_ = true;
  UpdateSize();
  Invalidate();
}

void CGraphicImage::SetBitmapCopy(const CTransBitmap* picture) {
  // A copy of the own picture must be taken before it is deleted.
  std::unique_ptr<CTransBitmap> copy;
  if (picture && (picture->Color() || picture->Alpha())) {
    copy = std::make_unique<CTransBitmap>();
    copy->Assign(picture);
  }
  ReplaceWithOwned(std::move(copy));
}

void CGraphicImage::ReplaceWithOwned(std::unique_ptr<CTransBitmap> picture) {
  DropOwned();
  if (picture) {
    picture_ = picture.release();
    ownsPicture_ = true;
  }
  UpdateSize();
  Invalidate();
}

void CGraphicImage::SetTBitmap(const TBitmap* bitmap) {
  std::unique_ptr<CTransBitmap> copy;
  if (bitmap) {
    copy = std::make_unique<CTransBitmap>();
    copy->SetColorCopy(bitmap);
  }
  ReplaceWithOwned(std::move(copy));
}

void CGraphicImage::SetBitmapScaled(CTransBitmap* picture, bool take) {
  // Without ExactSize the border is taken off both sides: 100 wide with a border of 5 leaves 90.
  // When either side comes to zero or less, both become 0.
  int tw = ExactSize ? width_ : width_ - 2 * borderWidth_;
  int th = ExactSize ? height_ : height_ - 2 * borderWidth_;
  if (tw <= 0 || th <= 0) tw = th = 0;
  const TSize size = PictureSize(picture);
  if (size.cx == tw && size.cy == th) {
    if (take) {
      if (picture != picture_) DropOwned();
      picture_ = picture;
      ownsPicture_ = true;
    } else if (picture != picture_) {
      OwnedPicture()->Assign(picture);
    }
  } else {
    if (picture == picture_ && ownsPicture_) {
      // Resampling into itself: scale through a fresh object.
      auto scaled = std::make_unique<CTransBitmap>();
      scaled->AssignScaled(picture, tw, th);
      delete picture_;
      picture_ = scaled.release();
    } else {
      // The source is still intact here: it is either a different object or a borrowed one that
      // OwnedPicture did not clear. It can be deleted only after the resampling has read it.
      OwnedPicture()->AssignScaled(picture, tw, th);
      if (take) delete picture;
    }
  }
  Invalidate();
}

void CGraphicImage::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  UpdateSize();
}

void CGraphicImage::SetBorderWidth(int width) {
  if (width < 0) width = 0;
  if (width == borderWidth_) return;
  borderWidth_ = width;
  UpdateSize();
  Invalidate();
}

void CGraphicImage::UpdateSize() {
  // Without a picture the component keeps its last size. Otherwise a 40 pixel wide picture with a
  // border of 2 gives 44 without ExactSize, and 40 with it.
  if (!picture_ || !autoSize_) return;
  const TSize size = PictureSize(picture_);
  const int extra = ExactSize ? 0 : 2 * borderWidth_;
  SetBounds(kKeepCoordinate, kKeepCoordinate, size.cx + extra, size.cy + extra);
}

void CGraphicImage::Paint(CGraphicCanvas& canvas) {
  const int b = borderWidth_;
  const TSize size = PictureSize(picture_);
  if (background_ && background_->Color())
    canvas.DrawTransBitmap(0, 0, 255, background_->Alpha(), background_->Color());
  if (!transparent_) {
    // The fill is skipped only for a picture with no alpha plane that is at least as large as the
    // component, since nothing beneath it would show.
    const bool covers = picture_ && !picture_->Alpha() && size.cx >= width_ && size.cy >= height_;
    if (!covers) {
      canvas.SetBrushColor(backgroundColor_);
      canvas.GetCanvas()->FillRect(TRect{b, b, width_ - b, height_ - b});
    }
  }
  if (picture_ && picture_->Color()) {
    const int inset = ExactSize ? 0 : b;
    int x = inset;
    // Centre is tested before right, and middle before bottom, so the centring flag wins when both
    // are set. A 40 wide picture in a width of 100 starts at 30; a larger one gets a negative
    // start and is cut evenly on both sides.
    if (Alignment & kAlignCenter) {
      x = (width_ - size.cx) / 2;
    } else if (Alignment & kAlignRight) {
      x = width_ - size.cx - inset;
    }
    int y = inset;
    if (Alignment & kAlignMiddle) {
      y = (height_ - size.cy) / 2;
    } else if (Alignment & kAlignBottom) {
      y = height_ - size.cy - inset;
    }
    canvas.DrawTransBitmap(x, y, 255, picture_->Alpha(), picture_->Color());
  }
  if (overlay_ && overlay_->Color()) {
    canvas.DrawTransBitmap(0, 0, 255, overlay_->Alpha(), overlay_->Color());
    return;
  }
  // A background is the picture's frame.
  if (!background_) ui::DrawFrame(canvas, width_, height_, frameColor_, b);
}

void CGraphicImage::SetOverlayBitmap(CTransBitmap* overlay) {
  if (overlay_ == overlay) return;
  overlay_ = overlay;
  Invalidate();
}
