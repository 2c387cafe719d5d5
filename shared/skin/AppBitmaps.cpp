// Loading the main skin set and the plug-in panel sets into the store.
#include "shared/skin/AppBitmaps.h"

#include <algorithm>
#include <utility>

#include "shared/db/PictureLoaders.h"
#include "shared/skin/Blend.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Resample.h"
#include "shared/skin/Screen.h"

// Fills one store with the program's skin pictures from tables whose entries name a load step, a
// member and a file. The constructor works out scale and folders and creates empty pictures; Load
// then reads the main set step by step and composes framed boxes, light twins and check sets from
// what it has read, so the order of its steps matters. The panel loaders add their own steps later
// and can run again. Members own their pictures, while the check sets hold plain pointers to them.
CAppBitmaps* AppBit = nullptr;

namespace {

// The rows of both lists expand through these macros into Entry values. A row holds a pointer to
// member, not an object, so the same static table serves whichever store is being filled.
#define SKIN_PAIR(step, member, stem, folder, marker) \
  {step, &CAppBitmaps::member, {folder, stem, marker, SkinExtension::kEncodedBmp}},
#define SKIN_PLAIN(step, member, stem, folder, marker) \
  {step, &CAppBitmaps::member, {folder, stem, marker, SkinExtension::kPlainBmp}},
// The marker is fixed to kSingle here, which makes LoadEntry read one file instead of a pair.
#define SKIN_JPEG(step, member, stem, folder) \
  {step, &CAppBitmaps::member, {folder, stem, SkinMarker::kSingle, SkinExtension::kEncodedJpg}},
const CAppBitmaps::Entry kMainSet[] = {
#include "shared/skin/MainSkinSet.inc"
};
const CAppBitmaps::Entry kPluginSets[] = {
#include "shared/skin/PluginSkinSets.inc"
};
#undef SKIN_PAIR
#undef SKIN_PLAIN
#undef SKIN_JPEG

SkinFile Label(SkinFolder folder, const wchar_t* stem) {
  return {folder, stem, SkinMarker::kUnderscore, SkinExtension::kEncodedBmp};
}

// Indexes into kComposedLabels.
enum {
  // The order must match the rows of kComposedLabels: kPokaz is 5 and picks "lPokaz". A label
  // added to one list needs the same place in the other.
  kSkanowanie, k1Przy, k2Przy, kWew, kZew, kPokaz, kReczny, kAutomat, kPunkty, kBledy, kRozp, kZako, kOgodz,
  kCzasWyk, kLiczbaZadan, kZasobUsuniety,
};
const SkinFile kComposedLabels[] = {
    Label(SkinFolder::kPImages, L"lSkanowanie"),   Label(SkinFolder::kPImages, L"l1Przy"),
    Label(SkinFolder::kPImages, L"l2Przy"),        Label(SkinFolder::kPImages, L"lWew"),
    Label(SkinFolder::kPImages, L"lZew"),          Label(SkinFolder::kPImages, L"lPokaz"),
    Label(SkinFolder::kPImages, L"lReczny"),       Label(SkinFolder::kPImages, L"lAutomat"),
    Label(SkinFolder::kPImages, L"lPunktyColon"),  Label(SkinFolder::kPImages, L"lBledyColon"),
    Label(SkinFolder::kPImages, L"lRozpColon"),    Label(SkinFolder::kPImages, L"lZakoColon"),
    Label(SkinFolder::kPImages, L"lOgodzColon"),   Label(SkinFolder::kPImages, L"lCzasWykColon"),
    Label(SkinFolder::kPCho, L"lLiczbaZadanColon"), Label(SkinFolder::kMain, L"lZasobUsuniety"),
};

}  // namespace

std::span<const CAppBitmaps::Entry> CAppBitmaps::MainSet() { return kMainSet; }
std::span<const CAppBitmaps::Entry> CAppBitmaps::PluginSets() { return kPluginSets; }
std::span<const SkinFile> CAppBitmaps::ComposedLabelFiles() { return kComposedLabels; }

// The screen record is borrowed and read again by every later scaling call, so it must outlive the
// store.
CAppBitmaps::CAppBitmaps(const CScreen* screenRecord) : screen(screenRecord) {
  // Ten design units in screen pixels, cut to a whole number: a scale of 1.25 gives 12.
  unitX = static_cast<int32_t>(10 * screen->scaleX);
  unitY = static_cast<int32_t>(10 * screen->scaleY);
  prefix = screen->GetFilePrefix();
  prefixFull = screen->GetFilePrefixFull();
  folderMain = SkinFolderText(SkinFolder::kMain, prefix, prefixFull);
  folderMainFull = SkinFolderText(SkinFolder::kMainFull, prefix, prefixFull);
  folderMbutt = SkinFolderText(SkinFolder::kMbutt, prefix, prefixFull);
  folderSquare = SkinFolderText(SkinFolder::kSquare, prefix, prefixFull);
  folderPImages = SkinFolderText(SkinFolder::kPImages, prefix, prefixFull);
  folderPCw = SkinFolderText(SkinFolder::kPCw, prefix, prefixFull);
  folderPMem = SkinFolderText(SkinFolder::kPMem, prefix, prefixFull);
  folderPCho = SkinFolderText(SkinFolder::kPCho, prefix, prefixFull);
  folderPPok = SkinFolderText(SkinFolder::kPPok, prefix, prefixFull);
  folderPPod = SkinFolderText(SkinFolder::kPPod, prefix, prefixFull);
  // The pictures exist, though empty, from here on. LoadEntry refills an existing object instead
  // of replacing it, so pointers to these members stay good over a reload.
  for (const Entry& e : kMainSet) this->*e.member = std::make_unique<CTransBitmap>();
  // The option labels and lPoch are created by the loaders that need them.
  for (const Entry& e : kPluginSets)
    if (e.step < 5) this->*e.member = std::make_unique<CTransBitmap>();
  for (Picture* light : {&suwak1light, &suwak2light, &suwak3light, &suwak1hlight, &suwak2hlight, &suwak3hlight})
    *light = std::make_unique<CTransBitmap>();
  for (Picture* p : {&patientNameBackground, &valueBox75, &valueBox100, &valueBox200})
    *p = std::make_unique<CTransBitmap>();
  background = std::make_unique<TBitmap>();
  messageBackground = std::make_unique<TBitmap>();
  for (auto& letter : letterPictures) letter = std::make_unique<TBitmap>();
  // These rectangles go with a frame picture to FrameWholePicture, as tackabCentre does with
  // tackab. They are fixed numbers and, unlike the box sizes, are not multiplied by the screen
  // scale.
  tackabCentre = {14, 14, 30, 30};
  tloEditCentre1 = {15, 10, 95, 50};
  tloEditCentre2 = {15, 10, 95, 50};
  tackabordergrCentre = {14, 14, 30, 30};
  borderlbCentre = {14, 14, 30, 30};
  dymeklbCentre = {0, 0, 0, 0};
  halfDymeklbCentre = {29, 28, 47, 30};
  halfDymeklbBottomCentre = {28, 16, 29, 18};
  balloonOffset = 28;
}

CAppBitmaps::~CAppBitmaps() = default;

// The result is cut toward zero, not rounded: 115 units at a scale of 0.5 give 57 pixels.
int CAppBitmaps::ScaleX(double v) const { return static_cast<int>(v * screen->scaleX); }
int CAppBitmaps::ScaleY(double v) const { return static_cast<int>(v * screen->scaleY); }

UnicodeString CAppBitmaps::FileName(const SkinFile& file, bool white) const {
  return SkinProgramFile(SkinFileName(file, prefix, prefixFull, white));
}

// Both names come from the same SkinFile and differ by the white flag alone.
void CAppBitmaps::LoadPairInto(CTransBitmap* target, const SkinFile& file) const {
  LoadTransBitmapPair(target, FileName(file, false), FileName(file, true), 0);
}

void CAppBitmaps::LoadEntry(const Entry& entry) {
  Picture& member = this->*entry.member;
  // Members the constructor left out are created on first use.
  if (!member) member = std::make_unique<CTransBitmap>();
  if (entry.file.marker == SkinMarker::kSingle)
    LoadTransBitmap(member.get(), FileName(entry.file, false), 1);
  else
    LoadPairInto(member.get(), entry.file);
}

// Entries of one step load in table order, wherever they stand in the table. A step without
// entries loads nothing.
void CAppBitmaps::LoadSet(std::span<const Entry> set, int step) {
  for (const Entry& e : set)
    if (e.step == step) LoadEntry(e);
}

// The label is handed over only after its files are read, so a load that throws leaves the
// caller's member untouched.
CAppBitmaps::Picture CAppBitmaps::LoadLabel(const SkinFile& file) const {
  auto label = std::make_unique<CTransBitmap>();
  LoadPairInto(label.get(), file);
  return label;
}

// The light picture must already exist, as it is assigned into. The copy comes first so that the
// brightening by 60 leaves the original as it was.
void MakeLightTwin(CTransBitmap* light, const CTransBitmap* picture) {
  light->Assign(picture);
  if (light->Color()) ShiftBrightness(light->Color(), 60);
}

void BlendOnto(CTransBitmap* target, const CTransBitmap* picture, int x, int y) {
  if (!target || !target->Color() || !picture || !picture->Color()) return;
  // The target is passed as both background and destination at the same position, so the picture
  // is laid over what is already drawn there.
  BlendTransparent(target->Color(), x, y, picture->Color(), picture->Alpha(), nullptr, target->Color(), x, y, 255);
}

CAppBitmaps::Picture CAppBitmaps::FramedBlank(int width, int height, const CTransBitmap* frame,
                                               const TRect& centre) const {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(width, height, 255);
  FrameWholePicture(picture.get(), frame, centre);
  return picture;
}

// The background file fits the nominal size of the resolution class. When the usable area differs,
// say 1024 by 740 against a nominal 1024 by 768, it is resampled to the usable size.
void CAppBitmaps::FitBackground() {
  int w = 0, h = 0;
  NominalScreenSize(screen->resolutionClass, w, h);
  if (screen->usableWidth == w && screen->usableHeight == h) return;
  auto fitted = CreateBitmap24(screen->usableWidth, screen->usableHeight);
  ResampleBitmap(fitted.get(), background.get());
  // The old bitmap is destroyed here, so a pointer to the background must be taken after this
  // step.
  background = std::move(fitted);
}

void CAppBitmaps::Load() {
  LoadSet(kMainSet, 1);
  LoadPictureFile(background.get(), FileName(kBackgroundFile, false), 0);
  FitBackground();
  LoadSet(kMainSet, 3);
  LoadSet(kMainSet, 4);
  const std::pair<Picture*, Picture*> lights[] = {
      {&suwak1h, &suwak1hlight}, {&suwak2h, &suwak2hlight}, {&suwak3h, &suwak3hlight},
      {&suwak1, &suwak1light},   {&suwak2, &suwak2light},   {&suwak3, &suwak3light},
  };
  // The sliders have to be loaded by now, since each twin is a brightened copy; it would otherwise
  // copy an empty picture.
  for (auto [slider, light] : lights) MakeLightTwin(light->get(), slider->get());
  LoadSet(kMainSet, 5);
  BuildCheckSets();
  LoadPictureFile(messageBackground.get(), FileName(kMessageBackgroundFile, false), 1);
  messageCaptionRect = std::make_unique<TRect>(TRect{20, 8, 380, 30});
  messageTextRect = std::make_unique<TRect>(TRect{20, 50, 380, 240});
  LoadSet(kMainSet, 7);
  LoadSet(kMainSet, 8);
  for (int i = 0; i < kLetterCount; ++i)
    LoadPictureFile(letterPictures[static_cast<size_t>(i)].get(), SkinProgramFile(LetterFileName(i)), 0);
  LoadSet(kMainSet, 10);

  // Widths are in design units. The patient name box is 50 units high and the three value boxes
  // 52; all four use the tloEdit frame, which must be loaded first.
  const struct {
    Picture* picture;
    int width;
    const TRect* centre;
  } boxes[] = {{&patientNameBackground, 470, &tloEditCentre1},
               {&valueBox75, 75, &tloEditCentre2},
               {&valueBox100, 100, &tloEditCentre2},
               {&valueBox200, 200, &tloEditCentre2}};
  for (const auto& b : boxes) {
    (*b.picture)->CreateBlank(ScaleX(b.width), ScaleY(b.picture == &patientNameBackground ? 50 : 52), 255);
    FrameWholePicture(b.picture->get(), tloEdit.get(), *b.centre);
  }
  // LoadExerciseBitmaps has the same guard and the same numbers, so whichever runs first builds
  // the panel and the two calls must be changed together.
  if (!scanningPanel) ComposeScanningPanel(115, 79, 5, 83, 15, 45);
  for (Picture* box : {&optionsBox1, &optionsBox2}) {
    // A box that exists is kept, so a second Load does not compose it again.
    if (*box) continue;
    Picture outer = FramedBlank(ScaleX(450), ScaleY(135), tackab.get(), tackabCentre);
    Picture inner = FramedBlank(ScaleX(434), ScaleY(90), tackab.get(), tackabCentre);
    // In design units the inner box leaves 8 at the left, 8 at the right (450 - 8 - 434) and 33
    // below (135 - 12 - 90).
    BlendOnto(outer.get(), inner.get(), ScaleX(8), ScaleY(12));
    *box = std::move(outer);
  }
}

// Takes addresses of the owning pointers because an initializer list cannot move them out. The
// record stores plain pointers in argument order, null for an unused slot, so the pictures must
// outlive it.
std::unique_ptr<CGraphicListCellCheck::CCheckBitmaps> MakeCheckSet(
    std::initializer_list<const std::unique_ptr<CTransBitmap>*> pictures) {
  auto record = std::make_unique<CGraphicListCellCheck::CCheckBitmaps>();
  int i = 0;
  for (const auto* p : pictures) record->pictures[i++] = p ? p->get() : nullptr;
  return record;
}

void CAppBitmaps::BuildCheckSets() {
  // The place in each list is the slot in the record, so the order carries meaning. The pointers
  // are read at this moment: a picture created afterwards would be missing from its set.
  const auto set = MakeCheckSet;
  sortArrows = set({&SortArrow_down, &SortArrow_n, &SortArrow_down, &SortArrow_n, &SortArrow_up, &SortArrow_up});
  checkCells = set({&c2, &c1, &c4, &c3, &c5, &c6});
  checkCellsLight = set({&c2light, &c1light, &c4light, &c3light, &c5light, &c6light});
  treeToggle = set({&rollUp, &rollDown, &rollUpEnter, &rollDownEnter, nullptr, nullptr});
  // The same four pictures as in treeToggle, with the members of each pair exchanged.
  treeToggleReversed = set({&rollDown, &rollUp, &rollDownEnter, &rollUpEnter, nullptr, nullptr});
}

// Number 3 reads the files ending in bSt_3_b.+bmp and bSt_3_w.+bmp. The picture belongs to the
// caller and is not kept in the store.
CAppBitmaps::Picture CAppBitmaps::LoadStateButton(int n) const {
  auto picture = std::make_unique<CTransBitmap>();
  const UnicodeString stem = folderMain + L"bSt_" + std::to_wstring(n);
  LoadTransBitmapPair(picture.get(), SkinProgramFile(stem + L"_b.+bmp"), SkinProgramFile(stem + L"_w.+bmp"), 0);
  return picture;
}

void CAppBitmaps::LoadPlusMinusButtons() {
  LoadSet(kPluginSets, 1);
  // A new picture is made at each call, so a pointer to the earlier lPoch does not outlast it.
  lPoch = std::make_unique<CTransBitmap>();
  LoadSet(kPluginSets, 6);
}

void CAppBitmaps::LoadShowBitmaps() {
  LoadSet(kPluginSets, 2);
  // The mode box is wide enough for "Automatyczny" in the face of the other
  // panels' captions; the seconds box and its edit stand to its right.
  Picture panel = FramedBlank(ScaleX(378), ScaleY(115), tackab.get(), tackabCentre);
  CTransBitmap* p = panel.get();
  // In design units this box covers 8 to 194 and the next one 198 to 363 of the 378. Both end at
  // 84 down, just above the caption at 86.
  BlendOnto(p, FramedBlank(ScaleX(186), ScaleY(79), tackab.get(), tackabCentre).get(), ScaleX(8), ScaleY(5));
  BlendOnto(p, FramedBlank(ScaleX(165), ScaleY(79), tackab.get(), tackabCentre).get(), ScaleX(198), ScaleY(5));
  Picture t = LoadLabel(kComposedLabels[kPokaz]);
  const int pw = p->Color()->Width();
  // Centres the caption by its real width: on a panel of 378 pixels a caption of 60 starts at 189
  // - 30 = 159.
  BlendOnto(p, t.get(), pw / 2 - PictureSize(t.get()).cx / 2, ScaleY(86));
  // Each caption is centred on the radio the panel sets before it (at 15
  // and 45 units down): at the design's fixed places the larger words of
  // the small screen stood on the box's bottom rim.
  const int radio = PictureSize(crUpCheckedSmall.get()).cy;
  for (const auto& [label, radioTop] : {std::pair{kReczny, 15}, std::pair{kAutomat, 45}}) {
    Picture caption = LoadLabel(kComposedLabels[label]);
    // The two picture heights are already in pixels, so radioTop alone is scaled. At scale 1 a
    // radio 20 high at 15 and a caption 24 high give 15 + 10 - 12 = 13.
    const int top = ScaleY(radioTop) + radio / 2 - PictureSize(caption.get()).cy / 2;
    // The lower limit of 5 units is the box's top edge; a caption 50 high would otherwise start at
    // 0 in that example.
    BlendOnto(p, caption.get(), ScaleX(45), std::max(ScaleY(5), top));
  }
  // The seconds field is no part of the picture: the panel shows it with
  // its edit.
  // Replaces the earlier panel only when complete: a failed label leaves the
  // previous picture in place.
  showPanelBackground = std::move(panel);
}

void CAppBitmaps::LoadPairsBitmaps() {
  if (pairsLoaded) return;
  try {
    LoadSet(kPluginSets, 3);
    // Set after the whole step has loaded. If a file fails, the flag stays false, the error goes
    // on to the caller and the next call reads the full step again.
    pairsLoaded = true;
  } catch (...) {
    pairsLoaded = false;
    throw;
  }
}

// Shared by the caption, exercise and test loaders. Labels already present are skipped, so
// whichever panel opens first pays for the reading.
void CAppBitmaps::LoadExerciseOptionLabels() {
  for (const Entry& e : kPluginSets)
    if (e.step == 5 && !(this->*e.member)) {
      // Created only once its file is read, so a failed load is tried again
      // by the next loader instead of leaving an empty label behind.
      Picture label = LoadLabel(e.file);
      this->*e.member = std::move(label);
    }
}

void CAppBitmaps::LoadCaptionBitmaps() {
  // This step is read again at every call, unlike the scanning panel and the option labels, which
  // are kept once made.
  LoadSet(kPluginSets, 4);
  LoadExerciseBitmaps();
}

void CAppBitmaps::LoadExerciseBitmaps() {
  if (!scanningPanel) ComposeScanningPanel(115, 79, 5, 83, 15, 45);
  LoadExerciseOptionLabels();
}

void CAppBitmaps::LoadTestBitmaps() { LoadExerciseOptionLabels(); }

// Picture 34 stands for the size of the letter tiles. Before Load has read it, it is just the
// empty bitmap from the constructor, so layouts should ask for the size afterwards.
int CAppBitmaps::GetLetterTileHeight() const { return letterPictures[34]->Height(); }
int CAppBitmaps::GetLetterTileWidth() const { return letterPictures[34]->Width(); }
