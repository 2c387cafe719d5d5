// CMemoryBitmaps: every picture of the memory game's window. The fixed
// group (the frame's: background, buttons, results frames; and the
// "unavailable" picture) is loaded once with the window; the per-game
// group (card back, sound face, card mask, results captions, feedback
// faces) at every launch and freed apart. The frame's pictures are
// CDrillPictures'.
#pragma once

#include <memory>

#include "plugins/common/DrillPictures.h"

class CMemoryParams;
class CScreen;

class CMemoryBitmaps : public plugin::CDrillPictures {
 public:
  // The button sets in slot order: normal, over, pressed, disabled each.
  enum Button { kExit, kPrv, kNext, kStart, kStop, kPause, kHelp, kStartSkan, kButtonCount };
  enum Caption { kBledy, kCzasGry, kMin, kPunkty, kS, kWyniki, kCaptionCount };

  CMemoryBitmaps();

  void Load(const CScreen& screen) override;
  // The card mask first, the card back and the sound face masked by it;
  // the praise face with "pwiz" on, the reproach face only beside it.
  void LoadForParams(const CMemoryParams& params, const CScreen& screen);
  void FreeForLaunch() override;

  std::unique_ptr<TBitmap> unavailable = std::make_unique<TBitmap>();
  std::unique_ptr<CTransBitmap> cardBack;
  std::unique_ptr<TBitmap> cardMask;
};
