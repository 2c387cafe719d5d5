// CPokazBitmaps: the timed show's own skin, loaded once with the window from
// its table (shared/skin/PokazSkinSet): the background, the control and
// entry buttons, the speakers of the recordings and the grey frame of the
// pictures and players. Readers take the pictures in place.
#pragma once

#include <array>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"
#include "shared/skin/PokazSkinSet.h"
#include "shared/skin/TransBitmap.h"

class CScreen;

class CPokazBitmaps {
 public:
  // The button sets in load order.
  enum Button {
    kExit,
    kStartSkan,
    kPrv,
    kNext,
    kStart,
    kStop,
    kPause,
    kHelp,
    kMiniPlay,
    kMiniStop,
    kMiniPause,
    kLektor,
    kOtoczenie,
    kOnomatopeja,
    kButtonCount
  };

  CPokazBitmaps();
  ~CPokazBitmaps();
  CPokazBitmaps(const CPokazBitmaps&) = delete;
  CPokazBitmaps& operator=(const CPokazBitmaps&) = delete;

  // Every file at the screen's prefixes; the background resampled to the
  // usable size when that is not its class's nominal size. A missing or
  // broken file raises the loader's error.
  void Load(const CScreen& screen);

  CTransBitmap* ButtonState(Button b, int state) const { return buttons[static_cast<size_t>(b * 4 + state)].get(); }
  TRect FrameInsets() const { return TRect{insets[0], insets[1], insets[2], insets[3]}; }

  std::unique_ptr<TBitmap> background;
  std::unique_ptr<TBitmap> unavailable;
  std::array<std::unique_ptr<CTransBitmap>, kButtonCount * 4> buttons;
  std::unique_ptr<CTransBitmap> narratorSpeaker;
  std::unique_ptr<CTransBitmap> surroundingsSpeaker;
  std::unique_ptr<CTransBitmap> onomatopoeiaSpeaker;
  std::unique_ptr<CTransBitmap> greyFrame;
  int insets[4] = {0, 0, 0, 0};
  int borderWidth = 0;
};
