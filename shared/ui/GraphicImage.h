// One transparent picture, borrowed or owned, placed by alignment flags; it
// can size the component to itself.
#pragma once

#include <memory>

#include "platform/graphics/Bitmap.h"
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

 public:
  int Alignment = kAlignLeft | kAlignTop;
};
