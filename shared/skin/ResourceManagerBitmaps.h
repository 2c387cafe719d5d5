// The skin of the resource-manager window, the program's other mode: a
// smaller store than the main skin, with its own pictures, two check-cell
// sets and a background resampled in quarters on large screens so that no
// second full-size copy is made. Files as in ResourceManagerSkinSet.inc,
// resolved below the program folder.
#pragma once

#include <memory>
#include <span>

#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"
#include "shared/skin/SkinNames.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicListCell.h"

class CScreen;

class CZarzadzanieZasobamiBitmaps {
 public:
  using Picture = std::unique_ptr<CTransBitmap>;
  struct Entry {
    int step;
    Picture CZarzadzanieZasobamiBitmaps::*member;
    SkinFile file;
  };

  explicit CZarzadzanieZasobamiBitmaps(const CScreen* screen);
  ~CZarzadzanieZasobamiBitmaps();
  CZarzadzanieZasobamiBitmaps(const CZarzadzanieZasobamiBitmaps&) = delete;
  CZarzadzanieZasobamiBitmaps& operator=(const CZarzadzanieZasobamiBitmaps&) = delete;

  // Loads every picture; the first failing file stops it with its error.
  void Load();
  static std::span<const Entry> Set();
  // Above this many usable pixels the background is resampled in quarters.
  static constexpr int64_t kOneStepLimit = 1'920'000;

  const CScreen* screen = nullptr;
  std::unique_ptr<TBitmap> background;
#define SKIN_PAIR(step, member, stem, folder, marker) Picture member;
#define SKIN_JPEG(step, member, stem, folder) Picture member;
#include "shared/skin/ResourceManagerSkinSet.inc"
#undef SKIN_PAIR
#undef SKIN_JPEG
  Picture suwak1hlight, suwak2hlight, suwak3hlight, suwak1light, suwak2light, suwak3light;
  std::unique_ptr<TBitmap> messageBackground;
  TRect tackabCentre{14, 14, 30, 30}, borderlbCentre{14, 14, 30, 30};
  TRect messageInsets{20, 70, 290, 210};
  std::unique_ptr<TRect> messageCaptionRect, messageTextRect;
  TRect halfDymeklbCentre1{29, 28, 47, 30}, halfDymeklbCentre2{29, 12, 47, 14};
  TRect halfDymeklbRightCentre1{9, 28, 27, 30}, halfDymeklbRightCentre2{9, 12, 27, 14};
  int32_t balloonTextOffset = 27;
  UnicodeString prefix, prefixFull, folderMain, folderMbutt, folderSquare;
  // The list check cells, and a set that looks the same in every state.
  // Pointers borrowed from the members above.
  std::unique_ptr<CGraphicListCellCheck::CCheckBitmaps> checkCells, checkCellsFixed;

 private:
  void LoadStep(int step);
  void LoadBackground();
};

// The store of the running resource manager; null in the main program.
extern CZarzadzanieZasobamiBitmaps* ZZBit;

// Resamples the source into the destination by quarters: the left and top
// quarters take the truncated halves of both, the others the rest.
void ResampleByQuarters(TBitmap* destination, TBitmap* source);
