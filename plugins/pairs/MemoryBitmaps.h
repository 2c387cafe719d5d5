// CMemoryBitmaps: every picture of the memory game's window. The fixed
// group (the frame's: background, buttons, results frames; and the
// "unavailable" picture) is loaded once with the window; the per-game
// group (card back, sound face, card mask, results captions, feedback
// faces) at every launch and freed apart.
#pragma once

#include <array>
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

  // The fixed group at the screen's prefixes; a missing or broken file
  // raises the loader's error.
  void Load(const CScreen& screen);
  // The per-game group; the feedback faces only with "pwiz" on (kept from
  // an earlier launch, freed when it is off), their failure is silent.
  void LoadForParams(const CMemoryParams& params, const CScreen& screen);
  void FreeForLaunch() override;

  std::unique_ptr<TBitmap> unavailable;
  std::unique_ptr<CTransBitmap> cardBack;
  std::unique_ptr<CTransBitmap> soundFace;
  std::unique_ptr<TBitmap> cardMask;
  std::array<std::unique_ptr<CTransBitmap>, kCaptionCount> captions;
};
