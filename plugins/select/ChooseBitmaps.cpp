// Loading the odd-one-out exercise's skin from its table of files.
#include "plugins/select/ChooseBitmaps.h"

#include "platform/Exception.h"
#include "shared/db/PictureLoaders.h"
#include "shared/model/MainParams.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/ChooseSkinSet.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"

namespace {

const SkinFile& FileOf(int slot) {
  for (const ChooseSkinEntry& e : ChooseSkinSet())
    if (e.slot == slot) return e.file;
  throw Exception(L"Brak pliku skórki " + UnicodeString(std::to_wstring(slot)));
}

UnicodeString Name(int slot, const CScreen& screen, bool white = false) {
  return SkinProgramFile(SkinFileName(FileOf(slot), screen.GetFilePrefix(), screen.GetFilePrefixFull(), white));
}

void LoadPair(CTransBitmap* target, int slot, const CScreen& screen) {
  LoadTransBitmapPair(target, Name(slot, screen), Name(slot, screen, true), 0);
}

std::unique_ptr<CTransBitmap> LoadedPair(int slot, const CScreen& screen) {
  auto picture = std::make_unique<CTransBitmap>();
  LoadPair(picture.get(), slot, screen);
  return picture;
}

std::unique_ptr<TBitmap> LoadedMask(int slot, const CScreen& screen) {
  auto mask = std::make_unique<TBitmap>();
  LoadPictureFile(mask.get(), Name(slot, screen), 0);
  return mask;
}

bool NominalSize(const CScreen& s) {
  int w = 0;
  int h = 0;
  NominalScreenSize(s.resolutionClass, w, h);
  return (w == 0 && h == 0) || (s.usableWidth == w && s.usableHeight == h);
}

// The feedback face at s × s, s = 650 × the smaller factor; null when it
// cannot be loaded.
std::unique_ptr<CTransBitmap> FeedbackFace(int slot, const CScreen& screen) {
  try {
    std::unique_ptr<CTransBitmap> loaded = LoadedPair(slot, screen);
    const int side = static_cast<int>(650 * screen.GetMinScale());
    auto face = std::make_unique<CTransBitmap>();
    face->CreateBlank(side, side, 255);
    face->StretchFrom(loaded.get());
    return face;
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

CChooseBitmaps::CChooseBitmaps()
    : background(new TBitmap()), editFrame(new CTransBitmap()), boardFrame(new CTransBitmap()) {
  for (auto& b : buttons) b = std::make_unique<CTransBitmap>();
}

CChooseBitmaps::~CChooseBitmaps() { Free(); }

void CChooseBitmaps::Load(const CScreen& screen) {
  LoadPictureFile(background.get(), Name(kChooseBackground, screen), 1);
  if (!NominalSize(screen)) {
    std::unique_ptr<TBitmap> fitted = CreateBitmap24(screen.usableWidth, screen.usableHeight);
    ResampleBitmap(fitted.get(), background.get());
    background = std::move(fitted);
  }
  LoadPair(editFrame.get(), kChooseEditFrame, screen);
  LoadPair(boardFrame.get(), kChooseBoardFrame, screen);
  for (size_t i = 0; i < buttons.size(); ++i)
    LoadPair(buttons[i].get(), kChooseButtons + static_cast<int>(i), screen);
}

void CChooseBitmaps::LoadForParams(const CChooseParams& params, const CScreen& screen) {
  // The results controls of this launch are pointed at the new captions
  // before anything is painted, so the old ones can go at once.
  soundFace = std::make_unique<CTransBitmap>();
  LoadTransBitmap(soundFace.get(), Name(kChooseSoundFace, screen), 1);
  hoverMark = LoadedPair(kChooseHoverMark, screen);
  correctMark = LoadedPair(kChooseCorrectMark, screen);
  wrongMark = LoadedPair(kChooseWrongMark, screen);
  tileMask = LoadedMask(kChooseTileMask, screen);
  markedTileMask = LoadedMask(kChooseMarkedTileMask, screen);
  for (size_t c = 0; c < captions.size(); ++c) captions[c] = LoadedPair(kChooseCaptions + static_cast<int>(c), screen);
  if (params.mainParams && params::IsOn(params.mainParams->praisePicture)) {
    if (!goodFace) goodFace = FeedbackFace(kChooseGoodFace, screen);
    if (!badFace) badFace = FeedbackFace(kChooseBadFace, screen);
  } else {
    goodFace.reset();
    badFace.reset();
  }
}

void CChooseBitmaps::Free() {
  soundFace.reset();
  hoverMark.reset();
  correctMark.reset();
  wrongMark.reset();
  tileMask.reset();
  markedTileMask.reset();
  for (auto& c : captions) c.reset();
  goodFace.reset();
  badFace.reset();
}
