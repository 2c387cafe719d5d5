// TPoWordTiles: the word screen's components and the frame pictures of its
// tiles. Each board tile keeps the letter it shows and each answer tile the
// slot it stands for, so a tile and its meaning are found together; the
// slots themselves are the word's state (CPoRun::CZadanieState). The
// components belong to the work area; Clear deletes them, the frame sets
// stay while their size holds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "plugins/caption/PoRun.h"

class CGraphicComponent;
class CGraphicImage;
class CTransBitmap;

// A letter of the board.
struct TPoBoardTile {
  CGraphicImage* image = nullptr;
  wchar_t letter = 0;
};

// A place of the answer row.
struct TPoAnswerTile {
  CGraphicImage* image = nullptr;
  // The index of its slot in the word's state.
  int32_t slot = -1;
};

class TPoWordTiles {
 public:
  using TFrames = std::vector<std::unique_ptr<CTransBitmap>>;

  TPoWordTiles();
  ~TPoWordTiles();
  TPoWordTiles(const TPoWordTiles&) = delete;
  TPoWordTiles& operator=(const TPoWordTiles&) = delete;

  // The index of the tile among the board's, or the answer row's; -1 when
  // it is not there.
  int32_t IndexOfBoardTile(const CGraphicImage* tile) const;
  int32_t IndexOfAnswerTile(const CGraphicImage* tile) const;
  // The slot of answer tile `tile` in the word's state; null for none.
  CLiterkiData* SlotOfTile(CPoRun::CZadanieState* state, int32_t tile) const;
  // Answer tile `tile` shows the picture its slot's `shown` selects.
  void ShowSlotPicture(CPoRun::CZadanieState* state, int32_t tile) const;
  // Frame entry 0 (normal) or 1 (highlighted) of the set over the tile.
  static void SetTileFrame(CGraphicImage* tile, const TFrames& frames, int entry);
  // Deletes the components (the tiles with their panels).
  void Clear();

  CGraphicComponent* mediaView = nullptr;
  CGraphicImage* mediaFrame = nullptr;
  CGraphicImage* answerPanel = nullptr;
  CGraphicImage* boardPanel = nullptr;
  std::vector<TPoBoardTile> board;
  std::vector<TPoAnswerTile> answers;
  TFrames mediaFrameBitmaps;
  TFrames boardTileBitmaps;
  TFrames answerTileBitmaps;
};
