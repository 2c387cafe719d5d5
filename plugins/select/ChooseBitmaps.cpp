// Loading the odd-one-out exercise's skin from its table of files.
#include "plugins/select/ChooseBitmaps.h"

#include "plugins/common/DrillSkin.h"
#include "shared/db/PictureLoaders.h"
#include "shared/params/ChooseParams.h"
#include "shared/skin/ChooseSkinSet.h"
#include "shared/skin/Screen.h"

namespace {

// Fills the picture holders by turning slot numbers into entries of the skin table and those
// entries into files for the given screen. Load serves the pictures that stay with the window,
// while LoadForParams and FreeForLaunch bracket one launch and can be repeated.
const SkinFile& FileOf(int slot) { return plugin::SkinFileOf(ChooseSkinSet(), slot); }

std::unique_ptr<TBitmap> LoadedMask(int slot, const CScreen& screen) {
  auto mask = std::make_unique<TBitmap>();
  LoadPictureFile(mask.get(), plugin::DrillSkinFile(FileOf(slot), screen), 0);
  return mask;
}

}  // namespace

CChooseBitmaps::CChooseBitmaps() : CDrillPictures(kButtonCount, kCaptionCount) {}

void CChooseBitmaps::Load(const CScreen& screen) {
  LoadPictureFile(background.get(), plugin::DrillSkinFile(FileOf(kChooseBackground), screen), 1);
  plugin::FitDrillBackground(background, screen);
  plugin::LoadDrillPair(editFrame.get(), FileOf(kChooseEditFrame), screen);
  plugin::LoadDrillPair(resultsFrame.get(), FileOf(kChooseBoardFrame), screen);
  // The button index is added to the first button slot, so the table's entries must follow the
  // order of the Button enum: kHelp is 1 and reads slot kChooseButtons + 1. The captions below
  // work the same way.
  for (size_t i = 0; i < buttons.size(); ++i)
    plugin::LoadDrillPair(buttons[i].get(), FileOf(kChooseButtons + static_cast<int>(i)), screen);
}

void CChooseBitmaps::LoadForParams(const CChooseParams& params, const CScreen& screen) {
  // The results controls of this launch are pointed at the new captions
  // before anything is painted, so the old ones can go at once.
  soundFace = std::make_unique<CTransBitmap>();
  LoadTransBitmap(soundFace.get(), plugin::DrillSkinFile(FileOf(kChooseSoundFace), screen), 1);
  hoverMark = plugin::LoadedDrillPair(FileOf(kChooseHoverMark), screen);
  correctMark = plugin::LoadedDrillPair(FileOf(kChooseCorrectMark), screen);
  wrongMark = plugin::LoadedDrillPair(FileOf(kChooseWrongMark), screen);
  tileMask = LoadedMask(kChooseTileMask, screen);
  markedTileMask = LoadedMask(kChooseMarkedTileMask, screen);
  for (size_t c = 0; c < captions.size(); ++c) captions[c] = plugin::LoadedDrillPair(FileOf(kChooseCaptions + static_cast<int>(c)), screen);
  LoadFaces(params.mainParams, FileOf(kChooseGoodFace), FileOf(kChooseBadFace), screen, false);
}

// The module's TTileMarks holds plain pointers to the hover, correct and wrong marks, so no tile
// may draw a mark after this until LayoutRound has set them again.
void CChooseBitmaps::FreeForLaunch() {
  hoverMark.reset();
  correctMark.reset();
  wrongMark.reset();
  tileMask.reset();
  markedTileMask.reset();
  CDrillPictures::FreeForLaunch();
}
