// CCwiczeniaBitmaps: the exercise window's own skin, the pictures the host's
// skin does not have: buttons, marks, speakers, trays, frames, the results
// list's scroll bar, the background, the coloured answer tiles and (in the
// exercise build) the praise faces. Loaded once at the window's first run
// from the exercise's skin table (shared/skin/CwiczeniaSkinSet, the one
// rivo-admin's generator draws from too); readers take the pictures in
// place.
#pragma once

#include <array>
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"
#include "shared/skin/CwiczeniaSkinSet.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicListCell.h"

class CScreen;

class CCwiczeniaBitmaps {
 public:
  // The answer tiles, in the order MakeTileBitmaps makes them.
  enum Tile { kTileGreen, kTileOrange, kTileLightBlue, kTileRed, kTileNavyBlue, kTileCount };

  explicit CCwiczeniaBitmaps(int versionCtl);
  CCwiczeniaBitmaps(const CCwiczeniaBitmaps&) = delete;
  CCwiczeniaBitmaps& operator=(const CCwiczeniaBitmaps&) = delete;

  // Every picture of the table at the screen's prefixes and the four mark
  // sets; a missing or broken file raises the loader's error.
  void Load(const CScreen& screen);
  // The five tiles at the size, nine-sliced from the trays.
  void MakeTileBitmaps(int width, int height);
  // The praise faces follow the visual-praise option: loaded once while it
  // is on, freed when it is off; never in the test build.
  void LoadPraiseBitmaps(bool praiseOn, const CScreen& screen);
  void FreePraiseBitmaps();

  CTransBitmap* Button(CwButton b, int state) const { return buttons[static_cast<size_t>(b * 4 + state)].get(); }
  CTransBitmap* Mark(CwMark m) const { return marks[static_cast<size_t>(m)].get(); }
  // The nine-slice centre of trays and frames.
  TRect FrameCentre() const { return TRect{frameInsets[0], frameInsets[1], frameInsets[2], frameInsets[3]}; }
  // A new opaque picture of the size whose colour and alpha planes are
  // nine-sliced from the skin picture: a tray or frame at any size.
  std::unique_ptr<CTransBitmap> Framed(const CTransBitmap* from, int width, int height) const;

  const int frameInsets[4] = {14, 14, 27, 27};
  const int workAreaColour = 0xFEE29B;
  std::unique_ptr<TBitmap> background;
  std::array<std::unique_ptr<CTransBitmap>, kCwButtonCount * 4> buttons;
  std::array<std::unique_ptr<CTransBitmap>, kCwMarkCount> marks;
  std::array<CGraphicListCellCheck::CCheckBitmaps, kCwMarkCount> markSets{};
  std::array<std::unique_ptr<CTransBitmap>, kCwSpeakerCount> speakers;
  std::array<std::unique_ptr<CTransBitmap>, kCwTrayCount> trays;
  std::array<std::unique_ptr<CTransBitmap>, kCwFramedTrayCount> framedTrays;
  std::array<std::unique_ptr<CTransBitmap>, kCwFrameCount> frames;
  std::array<std::unique_ptr<CTransBitmap>, kCwSliderCount> sliders;
  std::array<std::unique_ptr<CTransBitmap>, kCwSliderCount> slidersBright;
  std::array<std::unique_ptr<CTransBitmap>, kTileCount> tiles;
  std::unique_ptr<CTransBitmap> praiseGood;
  std::unique_ptr<CTransBitmap> praiseBad;

 private:
  int versionCtl_;
};
