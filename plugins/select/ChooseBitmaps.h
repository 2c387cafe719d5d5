// CChooseBitmaps: every picture of the odd-one-out exercise's window apart
// from the words' media. The fixed group (background, button pictures,
// frames of the results board and of its value boxes) is loaded once with
// the window; the per-launch group (sound tile face, the three tile marks,
// the two tile masks, the results captions, the feedback faces) at every
// launch. Readers take the pictures in place and never free them.
#pragma once

#include <array>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "shared/skin/TransBitmap.h"

class CChooseParams;
class CScreen;

class CChooseBitmaps {
 public:
  enum Button { kStop, kHelp, kStartSkan, kButtonCount };
  enum Caption { kLiczbaZadan, kPunkty, kBledy, kCzasGry, kMin, kS, kWyniki, kCaptionCount };

  CChooseBitmaps();
  ~CChooseBitmaps();
  CChooseBitmaps(const CChooseBitmaps&) = delete;
  CChooseBitmaps& operator=(const CChooseBitmaps&) = delete;

  // The fixed group at the screen's prefixes; the background resampled to
  // the capped screen size when that is not its class's standard size.
  void Load(const CScreen& screen);
  // The per-launch group; the feedback faces only with "pwiz" on (kept from
  // an earlier launch, freed when it is off), their failure is silent.
  void LoadForParams(const CChooseParams& params, const CScreen& screen);
  // Frees the per-launch group.
  void Free();

  CTransBitmap* ButtonState(Button b, int state) const { return buttons[static_cast<size_t>(b * 4 + state)].get(); }

  std::unique_ptr<TBitmap> background;
  std::unique_ptr<CTransBitmap> editFrame;
  int editMargins[4] = {15, 10, 95, 50};
  std::unique_ptr<CTransBitmap> boardFrame;
  int boardMargins[4] = {14, 14, 30, 30};
  std::array<std::unique_ptr<CTransBitmap>, kButtonCount * 4> buttons;

  std::unique_ptr<CTransBitmap> soundFace;
  std::unique_ptr<CTransBitmap> hoverMark;
  std::unique_ptr<CTransBitmap> correctMark;
  std::unique_ptr<CTransBitmap> wrongMark;
  std::unique_ptr<TBitmap> tileMask;
  std::unique_ptr<TBitmap> markedTileMask;
  std::array<std::unique_ptr<CTransBitmap>, kCaptionCount> captions;
  std::unique_ptr<CTransBitmap> goodFace;
  std::unique_ptr<CTransBitmap> badFace;
};
