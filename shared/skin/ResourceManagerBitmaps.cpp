// Loading the resource manager's skin.
#include "shared/skin/ResourceManagerBitmaps.h"

#include "platform/graphics/Canvas.h"
#include "shared/db/PictureLoaders.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"

CZarzadzanieZasobamiBitmaps* ZZBit = nullptr;

namespace {

using Store = CZarzadzanieZasobamiBitmaps;
// Both macros turn one line of the skin list into a table row, while the header turns the same
// line into a member, so a picture added to the list gets its field, its object and its table row
// together.
#define SKIN_PAIR(step, member, stem, folder, marker) \
  {step, &Store::member, {folder, stem, marker, SkinExtension::kEncodedBmp}},
#define SKIN_JPEG(step, member, stem, folder) \
  {step, &Store::member, {folder, stem, SkinMarker::kSingle, SkinExtension::kEncodedJpg}},
const Store::Entry kSet[] = {
#include "shared/skin/ResourceManagerSkinSet.inc"
};
#undef SKIN_PAIR
#undef SKIN_JPEG

}  // namespace

std::span<const Store::Entry> Store::Set() { return kSet; }

// Creates the picture objects empty, so that LoadStep can fill them in place. screenRecord must
// not be null and must outlive its use here: LoadBackground reads the sizes through the pointer
// later, whereas both prefixes are fixed now.
Store::CZarzadzanieZasobamiBitmaps(const CScreen* screenRecord) : screen(screenRecord) {
  background = std::make_unique<TBitmap>();
  messageBackground = std::make_unique<TBitmap>();
  for (const Entry& e : kSet) this->*e.member = std::make_unique<CTransBitmap>();
  // These six have no row in the table, because Load derives them from the sliders.
  for (Picture* p : {&suwak1hlight, &suwak2hlight, &suwak3hlight, &suwak1light, &suwak2light, &suwak3light})
    *p = std::make_unique<CTransBitmap>();
  messageCaptionRect = std::make_unique<TRect>(TRect{20, 8, 380, 30});
  messageTextRect = std::make_unique<TRect>(TRect{20, 50, 380, 240});
  prefix = screen->GetFilePrefix();
  prefixFull = screen->GetFilePrefixFull();
  folderMain = SkinFolderText(SkinFolder::kMain, prefix, prefixFull);
  folderMbutt = SkinFolderText(SkinFolder::kMbutt, prefix, prefixFull);
  folderSquare = SkinFolderText(SkinFolder::kSquare, prefix, prefixFull);
}

Store::~CZarzadzanieZasobamiBitmaps() = default;

// Scans the whole table and fills the pictures of one step in table order; a step number without
// rows loads nothing.
void Store::LoadStep(int step) {
  for (const Entry& e : kSet) {
    if (e.step != step) continue;
    CTransBitmap* target = (this->*e.member).get();
    const UnicodeString black = SkinProgramFile(SkinFileName(e.file, prefix, prefixFull, false));
    if (e.file.marker == SkinMarker::kSingle)
      LoadTransBitmap(target, black, 1);
    else
      LoadTransBitmapPair(target, black, SkinProgramFile(SkinFileName(e.file, prefix, prefixFull, true)), 0);
  }
}

// A source 1281 wide is cut into 640 and 641, a destination 1921 wide into 960 and 961, so no
// column is dropped or covered twice. Each quarter is resampled on its own, with temporary copies
// of one quarter at a time.
void ResampleByQuarters(TBitmap* destination, TBitmap* source) {
  const int w = source->Width(), h = source->Height();
  const int dw = destination->Width(), dh = destination->Height();
  const int sx[3] = {0, w / 2, w}, sy[3] = {0, h / 2, h};
  const int dx[3] = {0, dw / 2, dw}, dy[3] = {0, dh / 2, dh};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const TRect from{sx[j], sy[i], sx[j + 1], sy[i + 1]};
      auto part = CreateBitmap24(from.Width(), from.Height());
      part->Canvas()->CopyRect({0, 0, from.Width(), from.Height()}, *source->Canvas(), from);
      auto scaled = CreateBitmap24(dx[j + 1] - dx[j], dy[i + 1] - dy[i]);
      ResampleBitmap(scaled.get(), part.get());
      destination->Canvas()->Draw(dx[j], dy[i], *scaled);
    }
}

void Store::LoadBackground() {
  int w = 0, h = 0;
  NominalScreenSize(screen->resolutionClass, w, h);
  LoadPictureFile(background.get(), SkinProgramFile(SkinFileName(kBackgroundFile, prefix, prefixFull, false)), 0);
  if (screen->usableWidth == w && screen->usableHeight == h) return;
  auto fitted = CreateBitmap24(screen->usableWidth, screen->usableHeight);
  // 1600 × 1200 gives exactly 1,920,000 and still goes in one step; 1920 × 1080 gives 2,073,600
  // and goes by quarters.
  if (static_cast<int64_t>(screen->usableWidth) * screen->usableHeight <= kOneStepLimit)
    ResampleBitmap(fitted.get(), background.get());
  else
    ResampleByQuarters(fitted.get(), background.get());
  // The bitmap object itself is replaced, so a pointer taken from background earlier is no longer
  // valid.
  background = std::move(fitted);
}

void Store::Load() {
  LoadBackground();
  LoadStep(2);
  LoadStep(3);
  LoadPictureFile(messageBackground.get(),
                  SkinProgramFile(SkinFileName(kMessageBackgroundFile, prefix, prefixFull, false)), 1);
  LoadStep(5);
  LoadStep(6);
  const std::pair<Picture*, Picture*> lights[] = {
      {&suwak1h, &suwak1hlight}, {&suwak2h, &suwak2hlight}, {&suwak3h, &suwak3hlight},
      {&suwak1, &suwak1light},   {&suwak2, &suwak2light},   {&suwak3, &suwak3light},
  };
  // Must come after the steps that load the sliders, since each twin is made from its slider. The
  // pairs name the source first, the call takes the target first.
  for (auto [slider, light] : lights) MakeLightTwin(light->get(), slider->get());
  LoadStep(7);
  LoadStep(8);
  LoadStep(9);
  LoadStep(11);
  LoadStep(12);
  checkCells = MakeCheckSet({&c2, &c1, &c4, &c3, &c5, &c6});
  checkCellsFixed = MakeCheckSet({&c8, &c8, &c8, &c8, &c8, &c8});
}
