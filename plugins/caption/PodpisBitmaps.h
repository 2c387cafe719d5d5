// CPodpisBitmaps: the caption window's own skin, loaded once with the window
// from its table (shared/skin/PodpisSkinSet, the one rivo-admin's generator
// draws from too): the background, the buttons, the media tray, the speakers,
// the tile frames, the results list's slider pieces, the answer marks, the
// framed trays and, while visual praise is on, the two praise faces. It owns
// every picture; readers take them in place.
#pragma once

#include <array>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"
#include "shared/skin/PodpisSkinSet.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicListCell.h"

class CPodpisParams;
class CScreen;

class CPodpisBitmaps {
 public:
  enum Mark { kCorrect, kWrong, kAlmostCorrect, kNoAnswer, kMarkCount };
  static constexpr int kSliderCount = 3;

  // Empty pictures and the frame insets of the screen's resolution class;
  // a class other than 1, 2 or 3 raises "size screen error 1" or "2".
  explicit CPodpisBitmaps(const CScreen& screen);
  ~CPodpisBitmaps();
  CPodpisBitmaps(const CPodpisBitmaps&) = delete;
  CPodpisBitmaps& operator=(const CPodpisBitmaps&) = delete;

  // Every picture of the table but the praise faces, at the screen's
  // prefixes; the background resampled to the capped screen size when that
  // is not its class's own size. A missing or broken file raises the
  // loader's error.
  void Load();
  // With visual praise ("pwiz") on, the faces at 650 × the smaller scale
  // factor, kept from an earlier run; with it off both are freed. A face
  // that cannot be read stays null and is tried again at the next start.
  void LoadPraiseBitmaps(const CPodpisParams& params);
  void FreePraiseBitmaps();

  CTransBitmap* ButtonState(PodpisButton b, int state) const {
    return buttons[static_cast<size_t>(b * 4 + state)].get();
  }
  // The nine-slice centre of the trays and frames.
  TRect FrameInsets() const { return TRect{frameInsets[0], frameInsets[1], frameInsets[2], frameInsets[3]}; }

  // trunc(16 fx), trunc(16 fy), trunc(27 fx), trunc(27 fy), f the class factors.
  int frameInsets[4] = {0, 0, 0, 0};
  std::unique_ptr<TBitmap> background;
  std::unique_ptr<CTransBitmap> editBackground;
  std::array<std::unique_ptr<CTransBitmap>, kPodButtonCount * 4> buttons;
  std::unique_ptr<CTransBitmap> tray;            // "tackab"
  std::unique_ptr<CTransBitmap> speakerGreen;    // "glosnikg.150"
  std::unique_ptr<CTransBitmap> speaker;         // "glosnikb.150"
  std::unique_ptr<CTransBitmap> speakerPlaying;  // "glosniko.150"
  std::unique_ptr<CTransBitmap> borderGrey;
  std::unique_ptr<CTransBitmap> borderOrange;
  // The results list's slider pieces and their brightened copies, in the
  // files' order ("suwak1" to "suwak3").
  std::array<std::unique_ptr<CTransBitmap>, kSliderCount> sliders;
  std::array<std::unique_ptr<CTransBitmap>, kSliderCount> slidersBright;
  std::array<std::unique_ptr<CTransBitmap>, kMarkCount> marks;
  // Each set shows its mark in all six places.
  std::array<CGraphicListCellCheck::CCheckBitmaps, kMarkCount> markSets{};
  std::unique_ptr<CTransBitmap> praiseFrame;   // "tackaborderb"
  std::unique_ptr<CTransBitmap> legendFrame;   // "tackabordergr"
  std::unique_ptr<CTransBitmap> answerFrame;   // "tackabordergb"
  std::unique_ptr<CTransBitmap> praiseGood;    // null until loaded
  std::unique_ptr<CTransBitmap> praiseBad;

 private:
  const CScreen& screen_;
};
