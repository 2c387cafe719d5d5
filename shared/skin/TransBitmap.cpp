// CTransBitmap, its exception and the derivation of colour and transparency
// from a picture pair.
#include "shared/skin/TransBitmap.h"

#include <algorithm>

#include "platform/graphics/Canvas.h"

#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"

// --- ETransBitmap

ETransBitmap::ETransBitmap(int code) : Exception(MessageFor(code)), code_(code) {}

UnicodeString ETransBitmap::ClassName() const { return L"ETransBitmap"; }

UnicodeString ETransBitmap::MessageFor(int code) {
  // The order must follow the berr constants, since the code less one is the index: 17 picks the
  // entry at 16, "berrPixelFormat".
  static const wchar_t* const names[] = {
      L"berrUnknown", L"berrFileOpen", L"berrFileCreate", L"berrBroken",  L"berrUnknownType", L"berrLoad",
      L"berrSave",    L"berrSize",     L"berrRead",       L"berrWrite",   L"berrClose",       L"berrWidth",
      L"berrHeight",  L"berrFormat",   L"berrEmpty",      L"berrBadIndex", L"berrPixelFormat", L"berrDifferentType",
  };
  // This test also keeps the index below inside the table.
  if (code < berrUnknown || code > berrDifferentType) return L"CTransBitmap, Błąd: NIEZNANY!";
  // The first five messages have a colon after "Błąd", the others none.
  const UnicodeString prefix = code <= berrUnknownType ? L"CTransBitmap, Błąd: " : L"CTransBitmap, Błąd ";
  return prefix + names[code - 1];
}

// --- CTransBitmap

CTransBitmap::CTransBitmap() = default;
CTransBitmap::~CTransBitmap() = default;

void CTransBitmap::Clear() {
  color_.reset();
  alpha_.reset();
}

void CTransBitmap::FitAlphaToColor() {
  // With either plane missing there is no size to match, and an existing alpha plane stays as it
  // is.
  if (!alpha_ || !color_) return;
  if (alpha_->Width() == color_->Width() && alpha_->Height() == color_->Height()) return;
  // The brush is made black before the resize so that the added pixels come out as 0, transparent.
  alpha_->Canvas()->Brush.Color = clBlack;
  alpha_->SetSize(color_->Width(), color_->Height());
}

void CTransBitmap::Assign(const CTransBitmap* source) {
  // A self-assignment has to stop here, because the resets below would free the planes before they
  // are copied. A null source leaves the object unchanged.
  if (!source || source == this) return;
  color_.reset();
  alpha_.reset();
  if (source->color_) {
    color_ = std::make_unique<TBitmap>();
    color_->Assign(*source->color_);
  }
  if (source->alpha_) {
    alpha_ = std::make_unique<TBitmap>();
    alpha_->Assign(*source->alpha_);
  }
}

void CTransBitmap::SetColorCopy(const TBitmap* picture) {
  // Null changes nothing here, whereas SetColor frees the colour plane on null.
  if (!picture) return;
  if (!color_) color_ = std::make_unique<TBitmap>();
  color_->Assign(*picture);
  MakeBitmap24(color_.get());
  FitAlphaToColor();
}

void CTransBitmap::SetColor(std::unique_ptr<TBitmap> picture) {
  color_ = std::move(picture);
  // The alpha plane survives a null picture and is fitted when the next colour plane arrives.
  if (!color_) return;
  MakeBitmap24(color_.get());
  FitAlphaToColor();
}

void CTransBitmap::CreateColor(int width, int height) {
  color_ = CreateBitmap24(width, height);
  FitAlphaToColor();
}

void CTransBitmap::CreateBlank(int width, int height, int alphaValue) {
  color_ = CreateBitmap24(width, height);
  alpha_ = CreateGray8(width, height, alphaValue);
}

void CTransBitmap::FromBlackWhitePair(const TBitmap* onBlack, const TBitmap* onWhite) {
  // Emptying comes first, so the object holds no old planes whichever check below throws.
  Clear();
  if (!onBlack || !onWhite) throw ETransBitmap(berrFormat);
  if (onBlack->Width() != onWhite->Width() || onBlack->Height() != onWhite->Height()) throw ETransBitmap(berrSize);
  if (onBlack->PixelFormat() != pf24bit || onWhite->PixelFormat() != pf24bit) throw ETransBitmap(berrPixelFormat);
  // The planes are built in locals and moved in only after success, so a failed derivation leaves
  // nothing half filled.
  auto colour = std::make_unique<TBitmap>();
  auto alpha = std::make_unique<TBitmap>();
  if (!DerivePlanesFromPair(onBlack, onWhite, colour.get(), alpha.get())) throw ETransBitmap(berrFormat);
  color_ = std::move(colour);
  alpha_ = std::move(alpha);
}

void CTransBitmap::StretchFrom(const CTransBitmap* source) {
  if (!source) return;
  if (color_ && source->color_) ResampleBitmap(color_.get(), source->color_.get());
  if (alpha_ && source->alpha_) {
    // The alpha plane is widened to 24 bits for the resampling and turned back into one grey byte
    // per pixel afterwards.
    MakeBitmap24(alpha_.get());
    ResampleBitmap(alpha_.get(), source->alpha_.get());
    ConvertToGray8(alpha_.get());
  }
}

void CTransBitmap::AssignScaled(const CTransBitmap* source, int width, int height) {
  if (!source || source == this) return;
  if (source->color_ && source->alpha_) {
    if (!color_ || color_->Width() != width || color_->Height() != height) CreateBlank(width, height, 255);
  } else if (source->color_) {
    // The old alpha plane goes first; otherwise CreateColor would fit it to the new size and keep
    // it.
    alpha_.reset();
    CreateColor(width, height);
  } else {
    color_.reset();
    alpha_ = CreateGray8(width, height, 255);
  }
  // StretchFrom scales to the sizes the planes already have, so they must be set up before this
  // call.
  StretchFrom(source);
}

// --- The pair derivation

bool DerivePlanesFromPair(const TBitmap* onBlack, const TBitmap* onWhite, TBitmap* colour, TBitmap* alpha) {
  if (!onBlack || !onWhite || !colour || !alpha) return false;
  const int w = onBlack->Width(), h = onBlack->Height();
  if (w != onWhite->Width() || h != onWhite->Height()) return false;
  if (onBlack->PixelFormat() != pf24bit || onWhite->PixelFormat() != pf24bit) return false;
  // Emptied before the format change, so no old pixels need converting.
  colour->SetSize(0, 0);
  colour->SetPixelFormat(pf24bit);
  colour->SetSize(w, h);
  FillGray8(alpha, w, h, 0);
  for (int y = 0; y < h; ++y) {
    const uint8_t* k = onBlack->ScanLine(y);
    const uint8_t* wh = onWhite->ScanLine(y);
    uint8_t* c = colour->ScanLine(y);
    uint8_t* a = alpha->ScanLine(y);
    for (int x = 0; x < w; ++x, k += 3, wh += 3, c += 3) {
      // A pixel that looks the same over black and white lets no background through: it is opaque
      // and its colour is taken as it is.
      if (k[0] == wh[0] && k[1] == wh[1] && k[2] == wh[2]) {
        c[0] = k[0], c[1] = k[1], c[2] = k[2];
        a[x] = 255;
        continue;
      }
      // Only blue decides the transparency: over black a channel shows
      // alpha × colour, over white alpha × colour + (255 - alpha) × 255.
      const int d = k[0] + 255 - wh[0];
      // Blue 100 over black and 227 over white give 100 + 255 - 227 = 128. A pair with blue 120
      // over black and 100 over white would give 275, hence the limit.
      a[x] = static_cast<uint8_t>(std::min(d, 255));
      // Dividing by d undoes the blend with black: 100 × 255 / 128 gives 199, rounded down. A d of
      // 0 is fully transparent and must not be divided by. The limit catches red and green values
      // that exceed what blue's alpha allows.
      for (int ch = 0; ch < 3; ++ch) c[ch] = d == 0 ? 0 : static_cast<uint8_t>(std::min(k[ch] * 255 / d, 255));
    }
  }
  return true;
}
