// CMemoryBitmaps: every picture of the memory game's window. The fixed
// group (background, buttons, results frames) is loaded once with the
// window; the per-game group (card back, sound face, card mask, results
// captions, feedback faces) at every launch and freed apart. Readers take
// the pictures in place and never free them.
#pragma once

#include <array>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "shared/skin/TransBitmap.h"

class CMemoryParams;
class CScreen;

class CMemoryBitmaps {
 public:
  // The button sets in slot order: normal, over, pressed, disabled each.
  enum Button { kExit, kPrv, kNext, kStart, kStop, kPause, kHelp, kStartSkan, kButtonCount };
  enum Caption { kBledy, kCzasGry, kMin, kPunkty, kS, kWyniki, kCaptionCount };

  CMemoryBitmaps();
  ~CMemoryBitmaps();
  CMemoryBitmaps(const CMemoryBitmaps&) = delete;
  CMemoryBitmaps& operator=(const CMemoryBitmaps&) = delete;

  // The fixed group at the screen's prefixes; a missing or broken file
  // raises the loader's error.
  void Load(const CScreen& screen);
  // The per-game group; the feedback faces only with "pwiz" on (kept from
  // an earlier launch, freed when it is off), their failure is silent.
  void LoadForParams(const CMemoryParams& params, const CScreen& screen);
  void FreeForParams();

  CTransBitmap* ButtonState(Button b, int state) const { return buttons[static_cast<size_t>(b * 4 + state)].get(); }

  std::unique_ptr<TBitmap> background;
  std::unique_ptr<TBitmap> unavailable;
  std::array<std::unique_ptr<CTransBitmap>, kButtonCount * 4> buttons;
  std::unique_ptr<CTransBitmap> cardBack;
  std::unique_ptr<CTransBitmap> soundFace;
  std::unique_ptr<TBitmap> cardMask;
  int frameMargins[4] = {14, 14, 30, 30};
  std::unique_ptr<CTransBitmap> resultsFrame;
  std::unique_ptr<CTransBitmap> editFrame;
  int editMargins[4] = {15, 10, 95, 50};
  std::array<std::unique_ptr<CTransBitmap>, kCaptionCount> captions;
  std::unique_ptr<CTransBitmap> goodFace;
  std::unique_ptr<CTransBitmap> badFace;
};
