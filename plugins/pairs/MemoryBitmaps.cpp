// Loading the memory game's skin from its table of files.
#include "plugins/pairs/MemoryBitmaps.h"

#include "plugins/common/DrillSkin.h"
#include "shared/db/PictureLoaders.h"
#include "shared/params/MemoryParams.h"
#include "shared/skin/MemorySkinSet.h"
#include "shared/skin/Screen.h"

namespace {

const SkinFile& FileOf(int slot) { return plugin::SkinFileOf(MemorySkinSet(), slot); }

// A JPEG picture whose alpha plane is the mask.
std::unique_ptr<CTransBitmap> MaskedJpeg(int slot, const CScreen& screen, const TBitmap* mask) {
  auto picture = std::make_unique<CTransBitmap>();
  LoadTransBitmap(picture.get(), plugin::DrillSkinFile(FileOf(slot), screen), 1);
  picture->SetAlphaCopy(mask);
  return picture;
}

}  // namespace

CMemoryBitmaps::CMemoryBitmaps() : CDrillPictures(kButtonCount, kCaptionCount) {}

void CMemoryBitmaps::Load(const CScreen& screen) {
  LoadPictureFile(background.get(), plugin::DrillSkinFile(FileOf(0), screen), 1);
  plugin::FitDrillBackground(background, screen);
  plugin::LoadDrillPair(editFrame.get(), FileOf(42), screen);
  LoadPictureFile(unavailable.get(), plugin::DrillSkinFile(FileOf(1), screen), 1);
  // Four states for each button follow each other in the table from slot 2. kPause is 5, so its
  // state 1 is slot 2 + 20 + 1 = 23 and goes to buttons[21]. kStartSkan, 7, ends at slot 33, just
  // before the card back at 34; a new button would shift every later slot number.
  for (int b : {kExit, kPrv, kNext, kStartSkan, kStart, kStop, kPause, kHelp})
    for (int state = 0; state < 4; ++state)
      plugin::LoadDrillPair(buttons[static_cast<size_t>(b * 4 + state)].get(), FileOf(2 + b * 4 + state), screen);
  plugin::LoadDrillPair(resultsFrame.get(), FileOf(41), screen);
}

void CMemoryBitmaps::LoadForParams(const CMemoryParams& settings, const CScreen& screen) {
  // FreeForLaunch drops the mask, so each launch makes a new object before the loader writes into
  // it.
  cardMask = std::make_unique<TBitmap>();
  LoadPictureFile(cardMask.get(), plugin::DrillSkinFile(FileOf(36), screen), 0);
  cardBack = MaskedJpeg(34, screen, cardMask.get());
  soundFace = MaskedJpeg(35, screen, cardMask.get());
  // The captions take slots 47 to 52 in the order of Caption: kWyniki, 5, is slot 52, and the two
  // faces follow at 53 and 54.
  for (int c = 0; c < kCaptionCount; ++c) captions[static_cast<size_t>(c)] = plugin::LoadedDrillPair(FileOf(47 + c), screen);
  LoadFaces(settings.mainParams, FileOf(53), FileOf(54), screen, true);
}

// Only this class's own two pictures are dropped here; the call to the base must stay for the
// pictures it holds.
void CMemoryBitmaps::FreeForLaunch() {
  cardBack.reset();
  cardMask.reset();
  CDrillPictures::FreeForLaunch();
}
