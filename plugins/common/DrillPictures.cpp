// The frame pictures every small drill's skin has, and its faces' loading.
#include "plugins/common/DrillPictures.h"

#include "plugins/common/DrillSkin.h"
#include "shared/model/MainParams.h"
#include "shared/params/ControlValues.h"

namespace plugin {

// The sets lie one after another, four states each: with two sets, ButtonState(1, 2) reads entry 6
// of 8. The captions start null.
CDrillPictures::CDrillPictures(size_t buttonSets, size_t captionCount)
    : background(new TBitmap()),
      buttons(buttonSets * 4),
      resultsFrame(new CTransBitmap()),
      editFrame(new CTransBitmap()),
      captions(captionCount) {
  for (auto& b : buttons) b = std::make_unique<CTransBitmap>();
}

CDrillPictures::~CDrillPictures() = default;

void CDrillPictures::FreeForLaunch() {
  soundFace.reset();
  // The entries go null but the vector keeps its length, so caption indexes stay valid.
  for (auto& c : captions) c.reset();
  FreeFaces();
}

void CDrillPictures::LoadFaces(const CMainParams* main, const SkinFile& good, const SkinFile& bad,
                               const CScreen& screen, bool badNeedsGood) {
  if (main && params::IsOn(main->praisePicture)) {
    // A face already held is not read again; one that failed is null and is tried at the next
    // call.
    if (!goodFace) goodFace = LoadFeedbackFace(good, screen);
    if ((goodFace || !badNeedsGood) && !badFace) badFace = LoadFeedbackFace(bad, screen);
  } else {
    FreeFaces();
  }
}

void CDrillPictures::FreeFaces() {
  goodFace.reset();
  badFace.reset();
}

}  // namespace plugin
