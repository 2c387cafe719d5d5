// The picture type of the whole interface: a colour plane and an alpha plane
// that fill, copy and rescale together. Skin pictures are drawn twice, over
// black and over white; colour and transparency are derived from such a pair.
// Drawing one onto another picture is in Blend.h.
#pragma once

#include <memory>

#include "platform/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"

// Error codes of ETransBitmap. The pictures raise berrSize, berrFormat and
// berrPixelFormat; the others complete the table the messages come from.
enum : int {
  berrUnknown = 1,
  berrFileOpen = 2,
  berrFileCreate = 3,
  berrBroken = 4,
  berrUnknownType = 5,
  berrLoad = 6,
  berrSave = 7,
  berrSize = 8,
  berrRead = 9,
  berrWrite = 10,
  berrClose = 11,
  berrWidth = 12,
  berrHeight = 13,
  berrFormat = 14,
  berrEmpty = 15,
  berrBadIndex = 16,
  berrPixelFormat = 17,
  berrDifferentType = 18,
};

class ETransBitmap : public Exception {
 public:
  // The message comes from the code ("CTransBitmap, Błąd berrSize" for 8).
  explicit ETransBitmap(int code);
  UnicodeString ClassName() const override;
  int Code() const { return code_; }
  static UnicodeString MessageFor(int code);

 private:
  int code_;
};

// Colour plane: a 24-bit bitmap (B, G, R). Alpha plane: the colour plane's
// size, normally 8-bit grey, one byte per pixel, 0 transparent, 255 opaque;
// readers take the first byte of each pixel, so a 24-bit or 32-bit alpha
// plane works too. Without an alpha plane the picture is opaque. Both planes
// are owned. Every operation that replaces the colour plane brings an alpha
// plane of another size to the colour plane's size: its pixels keep their
// places and new pixels are 0 (transparent).
class CTransBitmap {
 public:
  CTransBitmap();
  ~CTransBitmap();
  CTransBitmap(const CTransBitmap&) = delete;
  CTransBitmap& operator=(const CTransBitmap&) = delete;

  TBitmap* Color() const { return color_.get(); }
  TBitmap* Alpha() const { return alpha_.get(); }

  // Frees both planes.
  void Clear();
  // A deep copy of the source's planes (format and palette kept); a plane
  // the source lacks stays empty.
  void Assign(const CTransBitmap* source);
  // The colour plane becomes a 24-bit copy of the picture; the caller keeps it.
  void SetColorCopy(const TBitmap* picture);
  // Takes the picture as the colour plane (made 24-bit). Null only frees the
  // old colour plane.
  void SetColor(std::unique_ptr<TBitmap> picture);
  // A new black 24-bit colour plane.
  void CreateColor(int width, int height);
  // A black colour plane and an 8-bit grey alpha plane of alphaValue.
  void CreateBlank(int width, int height, int alphaValue);
  // Derives both planes from the picture over black and the one over white.
  // Raises ETransBitmap berrSize (sizes differ), berrPixelFormat (not both
  // 24-bit) or berrFormat; the object is empty then. The pictures stay the
  // caller's; the derivation reads them only.
  void FromBlackWhitePair(const TBitmap* onBlack, const TBitmap* onWhite);
  // Resamples the source's planes into this object's planes at their current
  // sizes; a plane only one side has stays as it is. The source's alpha plane
  // may come back 24-bit.
  void StretchFrom(const CTransBitmap* source);
  // This object becomes the source scaled to width × height, with the planes
  // the source has.
  void AssignScaled(const CTransBitmap* source, int width, int height);
  // The alpha plane becomes an 8-bit grey copy of the bitmap, brought to the
  // colour plane's size (new pixels transparent). Defined with the small
  // drills' card (plugins/common), which links it.
  void SetAlphaCopy(const TBitmap* bitmap);

 private:
  void FitAlphaToColor();

  std::unique_ptr<TBitmap> color_;
  std::unique_ptr<TBitmap> alpha_;
};

// The size of the picture's colour plane; 0 × 0 for no picture or no plane.
inline TSize PictureSize(const CTransBitmap* picture) {
  if (!picture || !picture->Color()) return TSize{0, 0};
  return TSize{picture->Color()->Width(), picture->Color()->Height()};
}

// The pixel routine behind CTransBitmap::FromBlackWhitePair: makes colour a
// 24-bit and alpha an 8-bit grey bitmap of the pair's size and fills them.
// False when the pair differs in size or is not both 24-bit.
bool DerivePlanesFromPair(const TBitmap* onBlack, const TBitmap* onWhite, TBitmap* colour, TBitmap* alpha);
