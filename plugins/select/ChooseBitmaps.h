// CChooseBitmaps: every picture of the odd-one-out exercise's window apart
// from the words' media. The fixed group (background, button pictures,
// frames of the results board and of its value boxes) is loaded once with
// the window; the per-launch group (sound tile face, the three tile marks,
// the two tile masks, the results captions, the feedback faces) at every
// launch. The frame's pictures are CDrillPictures'.
#pragma once

#include <array>
#include <memory>

#include "plugins/common/DrillPictures.h"

class CChooseParams;
class CScreen;

class CChooseBitmaps : public plugin::CDrillPictures {
 public:
  enum Button { kStop, kHelp, kStartSkan, kButtonCount };
  enum Caption { kLiczbaZadan, kPunkty, kBledy, kCzasGry, kMin, kS, kWyniki, kCaptionCount };

  CChooseBitmaps();

  // The fixed group at the screen's prefixes; the background resampled to
  // the capped screen size when that is not its class's standard size.
  void Load(const CScreen& screen);
  // The per-launch group; the feedback faces only with "pwiz" on (kept from
  // an earlier launch, freed when it is off), their failure is silent.
  void LoadForParams(const CChooseParams& params, const CScreen& screen);
  void FreeForLaunch() override;

  std::unique_ptr<CTransBitmap> soundFace;
  std::unique_ptr<CTransBitmap> hoverMark;
  std::unique_ptr<CTransBitmap> correctMark;
  std::unique_ptr<CTransBitmap> wrongMark;
  std::unique_ptr<TBitmap> tileMask;
  std::unique_ptr<TBitmap> markedTileMask;
  std::array<std::unique_ptr<CTransBitmap>, kCaptionCount> captions;
};
