// The turnable card and the picture operation that puts the card mask into
// a picture's alpha plane.
#include "plugins/common/Card.h"

#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/skin/TransBitmap.h"

namespace {

// Shows a card's back or face as a copy that takes its outline from one mask shared by all cards.
// The mask lives in a function-level static, so replacing or resizing it through one card changes
// it for the others. FitBitmaps changes only the mask and the stored pictures; the image on screen
// follows at the next ShowBack or ShowFace.
std::unique_ptr<TBitmap>& Mask() {
  static std::unique_ptr<TBitmap> mask;
  return mask;
}

// The picture at w × h: itself when it fits, else a scaled copy.
void FitPicture(std::unique_ptr<CTransBitmap>& picture, int w, int h) {
  if (!picture || !picture->Color()) return;
  if (picture->Color()->Width() == w && picture->Color()->Height() == h) return;
  auto scaled = std::make_unique<CTransBitmap>();
  scaled->AssignScaled(picture.get(), w, h);
  picture = std::move(scaled);
}

}  // namespace

void CTransBitmap::SetAlphaCopy(const TBitmap* bitmap) {
  if (!bitmap) return;
  if (!alpha_) alpha_ = std::make_unique<TBitmap>();
  alpha_->Assign(*bitmap);
  alpha_->SetHandleType(bmDIB);
  // A mask resized by FitBitmaps is 24-bit, so it is turned to gray here, on the copy, leaving the
  // shared mask as it is.
  if (alpha_->PixelFormat() != pf8bit) ConvertToGray8(alpha_.get());
  FitAlphaToColor();
}

CCard::CCard(CGraphicComponent* parent) : CGraphicImage(parent) {}

CCard::~CCard() = default;

TBitmap* CCard::CardMask() { return Mask().get(); }

void CCard::SetCardMask(std::unique_ptr<TBitmap> mask) { Mask() = std::move(mask); }

void CCard::Show(const CTransBitmap* picture, uint32_t newState) {
  SetBitmapCopy(picture);
  if (Bitmap() && Mask()) Bitmap()->SetAlphaCopy(Mask().get());
  Invalidate();
  state = newState;
}

void CCard::ShowBack() { Show(back.get(), kBackShown); }

void CCard::ShowFace() {
  if (!face) {
    ShowBack();
    return;
  }
  Show(face.get(), kFaceShown);
}

void CCard::FitBitmaps() {
  const int w = Width();
  const int h = Height();
  std::unique_ptr<TBitmap>& mask = Mask();
  // The first card of a new size resamples the shared mask; further cards of that size find it
  // fitting.
  if (mask && (mask->Width() != w || mask->Height() != h) && w > 0 && h > 0) {
    std::unique_ptr<TBitmap> fitted = CreateBitmap24(w, h);
    ResampleBitmap(fitted.get(), mask.get());
    mask = std::move(fitted);
  }
  FitPicture(face, w, h);
  FitPicture(back, w, h);
}
