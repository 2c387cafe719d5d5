// Loading the caption window's skin from its table of files.
#include "plugins/caption/PodpisBitmaps.h"

#include "plugins/common/DrillSkin.h"
#include "plugins/common/PraisePictures.h"
#include "shared/db/PictureLoaders.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Screen.h"

namespace {

// Holds the caption window's pictures and fills them from the skin files. The constructor works
// out the frame insets and makes the empty pictures; Load then reads the files into those same
// objects, so pointers taken from them stay good across loading. The praise faces are handled
// apart, because the run's parameters decide whether they are kept at all.
constexpr int kSliderBrightening = 60;

}  // namespace

CPodpisBitmaps::CPodpisBitmaps(const CScreen& screen) : background(new TBitmap()), screen_(screen) {
  const float fx = screen.GetClassScaleX();
  const float fy = screen.GetClassScaleY();
  // The casts cut off the fraction: at a factor of 1.25, 16 gives 20 and 27 gives 33, from 33.75.
  frameInsets[0] = static_cast<int>(16 * fx);
  frameInsets[1] = static_cast<int>(16 * fy);
  frameInsets[2] = static_cast<int>(27 * fx);
  frameInsets[3] = static_cast<int>(27 * fy);
  for (auto& b : buttons) b = std::make_unique<CTransBitmap>();
  // Load passes these pointers straight to the loaders, so each must exist by then. The praise
  // faces are left out, as null marks them as not loaded.
  for (auto* p : {&editBackground, &tray, &speakerGreen, &speaker, &speakerPlaying, &borderGrey, &borderOrange,
                  &praiseFrame, &legendFrame, &answerFrame})
    *p = std::make_unique<CTransBitmap>();
  for (auto& s : sliders) s = std::make_unique<CTransBitmap>();
  for (auto& s : slidersBright) s = std::make_unique<CTransBitmap>();
  for (auto& m : marks) m = std::make_unique<CTransBitmap>();
}

CPodpisBitmaps::~CPodpisBitmaps() = default;

void CPodpisBitmaps::Load() {
  const CScreen& s = screen_;
  LoadPictureFile(background.get(), plugin::DrillSkinFile(PodpisSkinFile(kPodpisBackground), s), 1);
  plugin::FitDrillBackground(background, s);
  plugin::LoadDrillPair(editBackground.get(), PodpisSkinFile(kPodpisEditBackground), s);
  // The first eight button sets come before the tray, "bResults" and
  // "bEndTest" after the framed trays, as the table lists them.
  for (int b = 0; b < kPodResults; ++b)
    for (int state = 0; state < 4; ++state)
      plugin::LoadDrillPair(ButtonState(static_cast<PodpisButton>(b), state),
                            PodpisSkinFile(kPodpisFirstButton + 4 * b + state), s);
  plugin::LoadDrillPair(tray.get(), PodpisSkinFile(kPodpisTray), s);
  plugin::LoadDrillPair(speakerGreen.get(), PodpisSkinFile(kPodpisSpeakerGreen), s);
  plugin::LoadDrillPair(speaker.get(), PodpisSkinFile(kPodpisSpeaker), s);
  plugin::LoadDrillPair(speakerPlaying.get(), PodpisSkinFile(kPodpisSpeakerPlaying), s);
  plugin::LoadDrillPair(borderGrey.get(), PodpisSkinFile(kPodpisBorderGrey), s);
  plugin::LoadDrillPair(borderOrange.get(), PodpisSkinFile(kPodpisBorderOrange), s);
  for (size_t i = 0; i < sliders.size(); ++i) {
    LoadTransBitmap(sliders[i].get(), plugin::DrillSkinFile(PodpisSkinFile(kPodpisFirstSlider + static_cast<int>(i)), s), 1);
    // Copied before brightening, which changes the copy's colour pixels in place and leaves the
    // normal piece as it was read.
    slidersBright[i]->Assign(sliders[i].get());
    ShiftBrightness(slidersBright[i]->Color(), kSliderBrightening);
  }
  // The files from kPodpisCorrect on must follow the order of `Mark`: m = 2 fills kAlmostCorrect.
  for (size_t m = 0; m < marks.size(); ++m) {
    plugin::LoadDrillPair(marks[m].get(), PodpisSkinFile(kPodpisCorrect + static_cast<int>(m)), s);
    // The sets only borrow the pictures that `marks` owns; replacing an entry of `marks` would
    // leave its set pointing at a deleted picture.
    for (CTransBitmap*& slot : markSets[m].pictures) slot = marks[m].get();
  }
  plugin::LoadDrillPair(praiseFrame.get(), PodpisSkinFile(kPodpisPraiseFrame), s);
  plugin::LoadDrillPair(legendFrame.get(), PodpisSkinFile(kPodpisLegendFrame), s);
  plugin::LoadDrillPair(answerFrame.get(), PodpisSkinFile(kPodpisAnswerFrame), s);
  // File and slot share the offset 4 * b + state, so set 1 in state 2 is entry 6 in both;
  // `PodpisButton` and the file numbering must change together.
  for (int b = kPodResults; b < kPodButtonCount; ++b)
    for (int state = 0; state < 4; ++state)
      plugin::LoadDrillPair(ButtonState(static_cast<PodpisButton>(b), state),
                            PodpisSkinFile(kPodpisFirstButton + 4 * b + state), s);
}

void CPodpisBitmaps::LoadPraiseBitmaps(const CPodpisParams& params) {
  // Missing main parameters count as praise switched off.
  if (!params.mainParams || !params::IsOn(params.mainParams->praisePicture)) {
    FreePraiseBitmaps();
    return;
  }
  // Each face is tested alone, so one already loaded is not read again when the other is null.
  if (!praiseGood) praiseGood = plugin::LoadPraisePicture(PodpisSkinFile(kPodpisSmile), screen_);
  if (!praiseBad) praiseBad = plugin::LoadPraisePicture(PodpisSkinFile(kPodpisSad), screen_);
}

void CPodpisBitmaps::FreePraiseBitmaps() {
  praiseGood.reset();
  praiseBad.reset();
}
