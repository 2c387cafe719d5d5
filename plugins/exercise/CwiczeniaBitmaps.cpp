// Loading the exercise's skin from its table of files.
#include "plugins/exercise/CwiczeniaBitmaps.h"

#include "plugins/common/PraisePictures.h"
#include "shared/db/PictureLoaders.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Blend.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"

namespace {

constexpr int kSliderBrightening = 60;

UnicodeString Name(const SkinFile& file, const CScreen& screen, bool white) {
  return SkinProgramFile(SkinFileName(file, screen.GetFilePrefix(), screen.GetFilePrefixFull(), white));
}

// Entry i of the group goes into slot i, its plain and its white file loaded as one pair. The loop
// ends at the shorter side, so a slot beyond a short table keeps the empty picture it had. The
// slots must already hold objects, since the loader writes into them.
template <size_t N>
void LoadPairs(std::array<std::unique_ptr<CTransBitmap>, N>& into, CwSkinGroup group, const CScreen& screen) {
  const auto entries = CwiczeniaSkinGroup(group);
  for (size_t i = 0; i < N && i < entries.size(); ++i)
    LoadTransBitmapPair(into[i].get(), Name(entries[i].file, screen, false), Name(entries[i].file, screen, true), 0);
}

template <size_t N>
void MakeEmpty(std::array<std::unique_ptr<CTransBitmap>, N>& pictures) {
  for (auto& p : pictures) p = std::make_unique<CTransBitmap>();
}

}  // namespace

// Load fills picture objects that exist already, so they are made here. The tiles and the two
// praise faces stay null until their own methods run.
CCwiczeniaBitmaps::CCwiczeniaBitmaps(int versionCtl) : background(new TBitmap()), versionCtl_(versionCtl) {
  MakeEmpty(buttons);
  MakeEmpty(marks);
  MakeEmpty(speakers);
  MakeEmpty(trays);
  MakeEmpty(framedTrays);
  MakeEmpty(frames);
  MakeEmpty(sliders);
  MakeEmpty(slidersBright);
}

void CCwiczeniaBitmaps::Load(const CScreen& screen) {
  LoadPairs(buttons, CwSkinGroup::kButton, screen);
  LoadPairs(marks, CwSkinGroup::kMark, screen);
  // The sets hold plain pointers into marks, which keeps ownership. Replacing an entry of marks
  // would leave its set dangling, so the sets must then be pointed anew.
  for (size_t m = 0; m < marks.size(); ++m)
    for (CTransBitmap*& slot : markSets[m].pictures) slot = marks[m].get();
  LoadPairs(speakers, CwSkinGroup::kSpeaker, screen);
  LoadPairs(trays, CwSkinGroup::kTray, screen);
  LoadPairs(framedTrays, CwSkinGroup::kFramedTray, screen);
  LoadPairs(frames, CwSkinGroup::kFrame, screen);

  LoadPictureFile(background.get(), Name(CwiczeniaSkinGroup(CwSkinGroup::kBackground)[0].file, screen, false), 1);
  int designWidth = 0, designHeight = 0;
  NominalScreenSize(screen.resolutionClass, designWidth, designHeight);
  // The background is resampled only when the usable area differs from the nominal size in either
  // direction. With a nominal 1024 by 768 and a usable 1024 by 740, a 1024 by 740 copy takes its
  // place. A width still 0 leaves the picture as loaded.
  if (designWidth > 0 && (screen.usableWidth != designWidth || screen.usableHeight != designHeight)) {
    std::unique_ptr<TBitmap> fitted = CreateBitmap24(screen.usableWidth, screen.usableHeight);
    ResampleBitmap(fitted.get(), background.get());
    background = std::move(fitted);
  }

  const auto sliderFiles = CwiczeniaSkinGroup(CwSkinGroup::kSlider);
  for (size_t i = 0; i < sliders.size(); ++i) {
    LoadTransBitmap(sliders[i].get(), Name(sliderFiles[i].file, screen, false), 1);
    // The brightening works on the copy's colour plane, so the plain slider keeps its own colours.
    slidersBright[i]->Assign(sliders[i].get());
    ShiftBrightness(slidersBright[i]->Color(), kSliderBrightening);
  }
}

std::unique_ptr<CTransBitmap> CCwiczeniaBitmaps::Framed(const CTransBitmap* from, int width, int height) const {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(width, height, 255);
  FrameWholePicture(picture.get(), from, FrameCentre());
  return picture;
}

// Load must come first, since the tiles are drawn from the trays. The sources stand in the order
// of Tile: t = 2 is kTileLightBlue and takes kTrayLightBlue. Each call frees the earlier tiles, so
// a pointer got from tiles must be fetched again after it.
void CCwiczeniaBitmaps::MakeTileBitmaps(int width, int height) {
  static constexpr CwTray kSources[kTileCount] = {kTrayGreen, kTrayOrange, kTrayLightBlue, kTrayRed, kTrayNavyBlue};
  for (size_t t = 0; t < tiles.size(); ++t)
    tiles[t] = Framed(trays[static_cast<size_t>(kSources[t])].get(), width, height);
}

void CCwiczeniaBitmaps::LoadPraiseBitmaps(bool praiseOn, const CScreen& screen) {
  if (versionCtl_ != 0) return;
  if (!praiseOn) {
    FreePraiseBitmaps();
    return;
  }
  // Only a null face is loaded, so calling this again with the option still on keeps the same
  // pictures.
  if (!praiseGood) praiseGood = plugin::LoadPraisePicture(kSmileFaceFile, screen);
  if (!praiseBad) praiseBad = plugin::LoadPraisePicture(kSadFaceFile, screen);
}

void CCwiczeniaBitmaps::FreePraiseBitmaps() {
  praiseGood.reset();
  praiseBad.reset();
}
