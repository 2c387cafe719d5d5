// Reading picture files through the media-file decoder.
#include "shared/db/PictureLoaders.h"

#include <memory>
#include <utility>

#include "platform/ErrorTexts.h"
#include "platform/Paths.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Jpeg.h"
#include "shared/db/DataEncryption.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/BitmapHeader.h"

namespace {

// The picture error with what went wrong with which file in front of it.
ETransBitmap Named(ETransBitmap error, const UnicodeString& what) {
  error.SetMessage(what + L" (" + error.Message() + L").");
  return error;
}

// The smallest of the decoder's reductions that still covers the size the
// picture is shrunk to, so the area reduction after it only ever shrinks.
TJPEGScale ReducedScale(int width, int height, int fitWidth, int fitHeight) {
  int scale = 0;
  while (scale < jsEighth && width / (2 << scale) >= fitWidth && height / (2 << scale) >= fitHeight) ++scale;
  return static_cast<TJPEGScale>(scale);
}

// The file's decoded bytes into the target, by the reader its kind selects.
void DecodePicture(TBitmap* target, CDataEncryption& file, int kind, int fitWidth, int fitHeight) {
  TMemoryStream& buffer = *file.Buffer();
  // Only "jpg" in lower case selects the JPEG reader for kind 2.
  const bool jpeg = kind == 2 ? file.Extension() == L"jpg" : kind != 0;
  if (jpeg) {
    TJPEGImage image;
    image.LoadFromStream(buffer);
    if (fitWidth > 0 && fitHeight > 0) image.SetScale(ReducedScale(image.Width(), image.Height(), fitWidth, fitHeight));
    target->Assign(image);
    MakeBitmap24(target);
    if (image.Scale() != jsFullSize) {
      // Reduced by the decoder: averaged on to the size it is shown at, as
      // the whole picture would have been.
      std::unique_ptr<TBitmap> fitted = CreateBitmap24(fitWidth, fitHeight);
      ResampleBitmapByArea(fitted.get(), target);
      target->Assign(*fitted);
    }
    return;
  }
  CorrectBitmapHeader(buffer.Bytes().data(), buffer.Bytes().size());
  target->LoadFromStream(buffer);
}

// Runs `read` on the file's plain bytes (never on an empty file); a picture
// error comes out naming the file.
template <class Read>
void ReadPictureFile(const UnicodeString& fileName, Read&& read) {
  CDataEncryption file;
  file.LoadFromFile(fileName, true);
  TMemoryStream& buffer = *file.Buffer();
  if (buffer.Size() == 0) return;
  file.Decode(file.GetKeyName());
  buffer.SetPosition(0);
  try {
    read(file);
  } catch (const EInvalidGraphic& e) {
    throw EInvalidGraphic(platform::PictureFileErrorText(fileName, e.Message()));
  }
}

}  // namespace

void LoadPictureFile(TBitmap* target, const UnicodeString& fileName, int kind, int fitWidth, int fitHeight) {
  if (!target) return;
  ReadPictureFile(fileName, [&](CDataEncryption& file) { DecodePicture(target, file, kind, fitWidth, fitHeight); });
}

void CheckJpegFile(const UnicodeString& fileName) {
  ReadPictureFile(fileName, [](CDataEncryption& file) {
    TJPEGImage image;
    image.LoadFromStream(*file.Buffer());
    image.CheckComplete();
  });
}

void LoadTransBitmap(CTransBitmap* target, const UnicodeString& fileName, int kind, int fitWidth, int fitHeight) {
  if (!target) return;
  target->Clear();
  auto picture = std::make_unique<TBitmap>();
  LoadPictureFile(picture.get(), fileName, kind, fitWidth, fitHeight);
  target->SetColor(std::move(picture));
}

void LoadTransBitmapPair(CTransBitmap* target, const UnicodeString& onBlackFile, const UnicodeString& onWhiteFile,
                         int kind) {
  if (!target) return;
  target->Clear();
  TBitmap onBlack, onWhite;
  LoadPictureFile(&onBlack, onBlackFile, kind);
  LoadPictureFile(&onWhite, onWhiteFile, kind);
  // A pair that cannot be made names its files: an empty one (an
  // interrupted write) or halves that do not match.
  for (const auto& [picture, file] : {std::pair{&onBlack, &onBlackFile}, std::pair{&onWhite, &onWhiteFile}})
    if (picture->Width() == 0 || picture->Height() == 0)
      throw Named(ETransBitmap(berrEmpty),
                  L"Plik obrazka \"" + platform::ShownPath(*file) + L"\" jest pusty albo uszkodzony");
  try {
    target->FromBlackWhitePair(&onBlack, &onWhite);
  } catch (ETransBitmap& e) {
    throw Named(std::move(e), L"Pliki obrazków \"" + platform::ShownPath(onBlackFile) + L"\" i \"" +
                                  platform::ShownPath(onWhiteFile) + L"\" nie tworzą pary");
  }
}
