// Loading the show's skin from its table of files.
#include "plugins/showcase/PokazBitmaps.h"

#include "platform/Exception.h"
#include "shared/db/PictureLoaders.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"

namespace {

// Searches the table linearly by slot number. A slot with no entry raises, so a gap in the table
// stops Load instead of leaving a picture blank.
const SkinFile& FileOf(int slot) {
  for (const PokazSkinEntry& e : PokazSkinSet())
    if (e.slot == slot) return e.file;
  throw Exception(L"Brak pliku skórki " + UnicodeString(std::to_wstring(slot)));
}

UnicodeString Name(int slot, const CScreen& screen, bool white = false) {
  return SkinProgramFile(SkinFileName(FileOf(slot), screen.GetFilePrefix(), screen.GetFilePrefixFull(), white));
}

// Name is asked twice for the same slot, the second time with white set, so each picture comes
// from two files.
void LoadPair(CTransBitmap* target, int slot, const CScreen& screen) {
  LoadTransBitmapPair(target, Name(slot, screen), Name(slot, screen, true), 0);
}

// A class for which NominalScreenSize leaves the width at 0 counts as nominal, so its background
// keeps the size of its file.
bool NominalSize(const CScreen& s) {
  int w = 0, h = 0;
  NominalScreenSize(s.resolutionClass, w, h);
  return w == 0 || (s.usableWidth == w && s.usableHeight == h);
}

}  // namespace

// Every bitmap object exists, empty, before Load runs, so ButtonState gives a non-null pointer
// even for a window made without its skin.
CPokazBitmaps::CPokazBitmaps() : background(new TBitmap()), unavailable(new TBitmap()) {
  for (auto& b : buttons) b = std::make_unique<CTransBitmap>();
  for (auto* p : {&narratorSpeaker, &surroundingsSpeaker, &onomatopoeiaSpeaker, &greyFrame})
    *p = std::make_unique<CTransBitmap>();
}

CPokazBitmaps::~CPokazBitmaps() = default;

void CPokazBitmaps::Load(const CScreen& screen) {
  LoadPictureFile(background.get(), Name(kPokazBackground, screen), 1);
  if (!NominalSize(screen)) {
    std::unique_ptr<TBitmap> fitted = CreateBitmap24(screen.usableWidth, screen.usableHeight);
    ResampleBitmap(fitted.get(), background.get());
    // The background object itself is replaced here, so a pointer to it taken before Load is no
    // longer valid.
    background = std::move(fitted);
  }
  LoadPictureFile(unavailable.get(), Name(kPokazUnavailable, screen), 1);
  // Slots follow the array order of button * 4 + state: kNext (3) in state 2 is index 14, read
  // from kPokazFirstButton + 14.
  for (size_t i = 0; i < buttons.size(); ++i)
    LoadPair(buttons[i].get(), kPokazFirstButton + static_cast<int>(i), screen);
  LoadPair(greyFrame.get(), kPokazGreyFrame, screen);
  LoadPair(narratorSpeaker.get(), kPokazNarratorSpeaker, screen);
  LoadPair(surroundingsSpeaker.get(), kPokazSurroundingsSpeaker, screen);
  LoadPair(onomatopoeiaSpeaker.get(), kPokazOnomatopoeiaSpeaker, screen);
  for (int i = 0; i < 4; ++i) insets[i] = kPokazFrameInsets[i];
  borderWidth = kPokazBorderWidth;
}
