// Reading picture files through the media-file decoder.
#include "shared/db/PictureLoaders.h"

#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Jpeg.h"
#include "shared/db/DataEncryption.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/BitmapHeader.h"

void LoadPictureFile(TBitmap* target, const UnicodeString& fileName, int kind) {
  if (!target) return;
  CDataEncryption file;
  file.LoadFromFile(fileName, true);
  TMemoryStream& buffer = *file.Buffer();
  if (buffer.Size() == 0) return;
  file.Decode(file.GetKeyName());
  buffer.SetPosition(0);
  // Only "jpg" in lower case selects the JPEG reader for kind 2.
  const bool jpeg = kind == 2 ? file.Extension() == L"jpg" : kind != 0;
  if (jpeg) {
    TJPEGImage image;
    image.LoadFromStream(buffer);
    target->Assign(image);
    MakeBitmap24(target);
    return;
  }
  CorrectBitmapHeader(buffer.Bytes().data(), buffer.Bytes().size());
  target->LoadFromStream(buffer);
}

void LoadTransBitmap(CTransBitmap* target, const UnicodeString& fileName, int kind) {
  if (!target) return;
  target->Clear();
  auto picture = std::make_unique<TBitmap>();
  LoadPictureFile(picture.get(), fileName, kind);
  target->SetColor(std::move(picture));
}

void LoadTransBitmapPair(CTransBitmap* target, const UnicodeString& onBlackFile, const UnicodeString& onWhiteFile,
                         int kind) {
  if (!target) return;
  target->Clear();
  TBitmap onBlack, onWhite;
  LoadPictureFile(&onBlack, onBlackFile, kind);
  LoadPictureFile(&onWhite, onWhiteFile, kind);
  target->FromBlackWhitePair(&onBlack, &onWhite);
}
