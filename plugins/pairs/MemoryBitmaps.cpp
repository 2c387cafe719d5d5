// Loading the memory game's skin from its table of files.
#include "plugins/pairs/MemoryBitmaps.h"

#include "platform/Exception.h"
#include "shared/db/PictureLoaders.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/MemoryParams.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/MemorySkinSet.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"

namespace {

const SkinFile& FileOf(int slot) {
  for (const MemorySkinEntry& e : MemorySkinSet())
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

// A JPEG picture whose alpha plane is the mask.
std::unique_ptr<CTransBitmap> MaskedJpeg(int slot, const CScreen& screen, const TBitmap* mask) {
  auto picture = std::make_unique<CTransBitmap>();
  LoadTransBitmap(picture.get(), Name(slot, screen), 1);
  picture->SetAlphaCopy(mask);
  return picture;
}

bool NominalSize(const CScreen& s) {
  switch (s.resolutionClass) {
    case 1: return s.usableWidth == 1024 && s.usableHeight == 768;
    case 2: return s.usableWidth == 1280 && s.usableHeight == 1024;
    case 3: return s.usableWidth == 1600 && s.usableHeight == 1200;
    default: return true;
  }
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

CMemoryBitmaps::CMemoryBitmaps() : background(new TBitmap()), unavailable(new TBitmap()) {
  for (auto& b : buttons) b = std::make_unique<CTransBitmap>();
  resultsFrame = std::make_unique<CTransBitmap>();
  editFrame = std::make_unique<CTransBitmap>();
}

CMemoryBitmaps::~CMemoryBitmaps() { FreeForParams(); }

void CMemoryBitmaps::Load(const CScreen& screen) {
  LoadPictureFile(background.get(), Name(0, screen), 1);
  if (!NominalSize(screen)) {
    std::unique_ptr<TBitmap> fitted = CreateBitmap24(screen.usableWidth, screen.usableHeight);
    ResampleBitmap(fitted.get(), background.get());
    background = std::move(fitted);
  }
  LoadPair(editFrame.get(), 42, screen);
  LoadPictureFile(unavailable.get(), Name(1, screen), 1);
  for (int b : {kExit, kPrv, kNext, kStartSkan, kStart, kStop, kPause, kHelp})
    for (int state = 0; state < 4; ++state) LoadPair(buttons[static_cast<size_t>(b * 4 + state)].get(), 2 + b * 4 + state, screen);
  LoadPair(resultsFrame.get(), 41, screen);
}

void CMemoryBitmaps::LoadForParams(const CMemoryParams& settings, const CScreen& screen) {
  cardMask = std::make_unique<TBitmap>();
  LoadPictureFile(cardMask.get(), Name(36, screen), 0);
  cardBack = MaskedJpeg(34, screen, cardMask.get());
  soundFace = MaskedJpeg(35, screen, cardMask.get());
  for (int c = 0; c < kCaptionCount; ++c) captions[static_cast<size_t>(c)] = LoadedPair(47 + c, screen);
  if (settings.mainParams && params::IsOn(settings.mainParams->praisePicture)) {
    if (!goodFace) goodFace = FeedbackFace(53, screen);
    if (goodFace && !badFace) badFace = FeedbackFace(54, screen);
  } else {
    goodFace.reset();
    badFace.reset();
  }
}

void CMemoryBitmaps::FreeForParams() {
  cardBack.reset();
  soundFace.reset();
  cardMask.reset();
  for (auto& c : captions) c.reset();
  goodFace.reset();
  badFace.reset();
}
