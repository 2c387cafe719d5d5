// One transparent picture, borrowed or owned, placed by alignment flags; it
// can size the component to itself.
#pragma once

#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"
#include "shared/ui/GraphicComponent.h"

class CTransBitmap;

class CGraphicImage : public CGraphicComponent {
 public:
  explicit CGraphicImage(CGraphicComponent* parent);
  ~CGraphicImage() override;

  void SetBorderWidth(int width) override;
  void Paint(CGraphicCanvas& canvas) override;

  // Borrowed.
  void SetBitmap(CTransBitmap* picture);
  // Owned from now on.
  void TakeBitmap(CTransBitmap* picture);
  // An owned deep copy; a source with neither plane leaves no picture.
  void SetBitmapCopy(const CTransBitmap* picture);
  // An owned picture whose colour plane copies the bitmap (no alpha plane).
  void SetTBitmap(const TBitmap* bitmap);
  // The picture resampled to the component's inner size (owned); with take
  // the given picture is the image's to keep or delete.
  void SetBitmapScaled(CTransBitmap* picture, bool take);
  void SetAutoSize(bool value);
  void UpdateSize();
  // Off: the picture is drawn inside the border rather than over it.
  void SetExactSize(bool value) { ExactSize = value; }
  // A picture drawn over the whole component after its own picture, in
  // place of the border line (a skin frame); borrowed, null for none. The
  // layout does not change.
  void SetOverlayBitmap(CTransBitmap* overlay);
  CTransBitmap* OverlayBitmap() const { return overlay_; }
  // The picture drawn under the picture (a frame): null removes it. A
  // picture of the image's size is taken (take), borrowed (borrow) or
  // copied; any other size gives an owned background of the image's size,
  // the picture drawn over it by nine-slice with the insets (left, top,
  // right, bottom of its centre cell), freed afterwards with take.
  void SetBackgroundScaled(CTransBitmap* picture, const TRect& insets, bool borrow, bool take);
  CTransBitmap* Background() const { return background_; }
  bool OwnsBackground() const { return ownsBackground_; }

  CTransBitmap* Bitmap() const { return picture_; }
  bool OwnsBitmap() const { return ownsPicture_; }

 private:
  void DropOwned();
  // The owned or borrowed picture gives way to this one (null: none).
  void ReplaceWithOwned(std::unique_ptr<CTransBitmap> picture);
  // An owned, emptied picture to fill.
  CTransBitmap* OwnedPicture();

  bool autoSize_ = true;

 public:
  bool ExactSize = true;

 private:
  bool ownsPicture_ = false;
  CTransBitmap* picture_ = nullptr;
  CTransBitmap* overlay_ = nullptr;
  bool ownsBackground_ = false;
  CTransBitmap* background_ = nullptr;
  void DropBackground();

 public:
  int Alignment = kAlignLeft | kAlignTop;
};
