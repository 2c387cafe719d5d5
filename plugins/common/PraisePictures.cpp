// Loading the drills' praise pictures.
#include "plugins/common/PraisePictures.h"

#include "shared/db/PictureLoaders.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"

namespace plugin {

// The cast drops the fraction: at a scale of 0.75, 487.5 becomes 487.
int PraiseSide(const CScreen& screen) { return static_cast<int>(kPraiseDesignSide * screen.GetMinScale()); }

std::unique_ptr<CTransBitmap> LoadPraisePicture(const SkinFile& face, const CScreen& screen) {
  try {
    CTransBitmap loaded;
    LoadTransBitmapPair(&loaded, SkinProgramFile(SkinFileName(face, L"", L"", false)),
                        SkinProgramFile(SkinFileName(face, L"", L"", true)), 0);
    const int side = PraiseSide(screen);
    auto picture = std::make_unique<CTransBitmap>();
    // The target gets its final size before the stretch, since StretchFrom is handed only the
    // source picture.
    picture->CreateBlank(side, side, 255);
    picture->StretchFrom(&loaded);
    return picture;
  } catch (...) {
    // Any exception on the way, not just an unreadable file, ends as null, so callers must test
    // the result.
    return nullptr;
  }
}

}  // namespace plugin
