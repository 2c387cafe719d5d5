// CChooseBitmaps: every picture of the odd-one-out exercise's window apart
// from the words' media. The fixed group (background, button pictures,
// frames of the results board and of its value boxes) is loaded once with
// the window; the per-launch group (sound tile face, the three tile marks,
// the two tile masks, the results captions, the feedback faces) at every
// launch. The frame's pictures are CDrillPictures'.
#pragma once

#include <memory>

#include "plugins/common/DrillPictures.h"

class CChooseParams;
class CScreen;

class CChooseBitmaps : public plugin::CDrillPictures {
 public:
  enum Button { kStop, kHelp, kStartSkan, kButtonCount };
  enum Caption { kLiczbaZadan, kPunkty, kBledy, kCzasGry, kMin, kS, kWyniki, kCaptionCount };

  CChooseBitmaps();

  // The background resampled to the capped screen size when that is not
  // its class's standard size.
  void Load(const CScreen& screen) override;
  // The marks and the two tile masks beside the sound face and the
  // captions; both feedback faces with "pwiz" on, each on its own.
  void LoadForParams(const CChooseParams& params, const CScreen& screen);
  void FreeForLaunch() override;

  std::unique_ptr<CTransBitmap> hoverMark;
  std::unique_ptr<CTransBitmap> correctMark;
  std::unique_ptr<CTransBitmap> wrongMark;
  std::unique_ptr<TBitmap> tileMask;
  std::unique_ptr<TBitmap> markedTileMask;
};
