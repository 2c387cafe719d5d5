// The drills' picture helpers.
#include "plugins/common/DrillSkin.h"

#include "platform/Paths.h"
#include "shared/db/PictureLoaders.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/skin/Blend.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"

namespace plugin {

UnicodeString DrillSkinFile(const SkinFile& file, const CScreen& screen, bool white) {
  return SkinProgramFile(SkinFileName(file, screen.GetFilePrefix(), screen.GetFilePrefixFull(), white));
}

// Nothing is caught here, so a loader's error reaches the caller; LoadFeedbackFace is the one that
// turns it into null.
void LoadDrillPair(CTransBitmap* target, const SkinFile& file, const CScreen& screen) {
  LoadTransBitmapPair(target, DrillSkinFile(file, screen), DrillSkinFile(file, screen, true), 0);
}

std::unique_ptr<CTransBitmap> LoadedDrillPair(const SkinFile& file, const CScreen& screen) {
  auto picture = std::make_unique<CTransBitmap>();
  LoadDrillPair(picture.get(), file, screen);
  return picture;
}

void FitDrillBackground(std::unique_ptr<TBitmap>& background, const CScreen& screen) {
  int w = 0;
  int h = 0;
  NominalScreenSize(screen.resolutionClass, w, h);
  // With both nominal sizes zero there is nothing to compare against, and the background stays as
  // loaded.
  if ((w == 0 && h == 0) || (screen.usableWidth == w && screen.usableHeight == h)) return;
  std::unique_ptr<TBitmap> fitted = CreateBitmap24(screen.usableWidth, screen.usableHeight);
  // The old background is the source here, so it is replaced only afterwards; an exception before
  // that leaves it in place.
  ResampleBitmap(fitted.get(), background.get());
  background = std::move(fitted);
}

std::unique_ptr<CTransBitmap> LoadFeedbackFace(const SkinFile& file, const CScreen& screen) {
  try {
    std::unique_ptr<CTransBitmap> loaded = LoadedDrillPair(file, screen);
    // The cast drops the fraction: at a smaller factor of 0.75, 487.5 becomes a side of 487.
    const int side = static_cast<int>(650 * screen.GetMinScale());
    auto face = std::make_unique<CTransBitmap>();
    face->CreateBlank(side, side, 255);
    face->StretchFrom(loaded.get());
    return face;
  } catch (...) {
    // Any failure, in loading or in stretching, ends as null, so a launch goes on without the
    // face.
    return nullptr;
  }
}

std::unique_ptr<CTransBitmap> FramedPicture(int width, int height, const CTransBitmap* frame, const int margins[4]) {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(width, height, 255);
  // Without a frame, or with one that has no colour bitmap, the blank picture is still returned,
  // so the result is never null.
  if (frame && frame->Color())
    FrameWholePicture(picture.get(), frame, TRect{margins[0], margins[1], margins[2], margins[3]});
  return picture;
}

UnicodeString MediaFile(const UnicodeString& folder, const CMultimediaExtended* item) {
  // A null item counts as an empty name. The name is joined to the folder as it stands, so the
  // folder must already end in its separator.
  const UnicodeString uri = item ? item->uri.AsString() : UnicodeString();
  if (folder.empty() || !platform::IsPlainFileName(uri)) return UnicodeString();
  return folder + uri;
}

}  // namespace plugin
