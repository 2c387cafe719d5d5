// Fitting a frame picture to a component's size (see the header).
#include "shared/ui/FittedPicture.h"

#include <memory>

#include "shared/skin/Blend.h"
#include "shared/skin/TransBitmap.h"

namespace {

void Drop(CTransBitmap*& slot, bool& owns) {
  if (owns) delete slot;
  slot = nullptr;
  owns = false;
}

}  // namespace

void FitPicture(CTransBitmap*& slot, bool& owns, CTransBitmap* picture, TSize size, const TRect& centre, bool shared,
                bool take) {
  if (!picture) {
    Drop(slot, owns);
    return;
  }
  const TSize given = PictureSize(picture);
  if (given.cx == size.cx && given.cy == size.cy) {
    if (picture == slot) {
      if (take) owns = true;
      return;
    }
    if (take || shared) {
      Drop(slot, owns);
      slot = picture;
      owns = take;
      return;
    }
    auto copy = std::make_unique<CTransBitmap>();
    copy->Assign(picture);
    Drop(slot, owns);
    slot = copy.release();
    owns = true;
    return;
  }
  // An owned picture is drawn over again; a shared one, or the given one
  // itself, is left as it is.
  const bool ownedGiven = owns && slot == picture;
  if (!owns || !slot || ownedGiven) {
    auto fitted = std::make_unique<CTransBitmap>();
    fitted->CreateBlank(size.cx, size.cy, 255);
    slot = fitted.release();
    owns = true;
  } else {
    slot->Clear();
    slot->CreateBlank(size.cx, size.cy, 255);
  }
  FrameWholePicture(slot, picture, centre);
  if (take || ownedGiven) delete picture;
}
