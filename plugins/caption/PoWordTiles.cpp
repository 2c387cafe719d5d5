// The word screen's tiles: finding a tile and its slot, showing a slot's
// picture, the tiles' frames, and taking the components down.
#include "plugins/caption/PoWordTiles.h"

#include "plugins/common/IndexOf.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicImage.h"

namespace {

// The slot's picture by `shown`: 0 empty, 1 letter, 2 wrong.
CTransBitmap* SlotPicture(const CLiterkiData& slot) {
  if (slot.shown == 1) return slot.letterBitmap.get();
  if (slot.shown == 2) return slot.wrongBitmap.get();
  return slot.emptyBitmap.get();
}

}  // namespace

TPoWordTiles::TPoWordTiles() = default;

TPoWordTiles::~TPoWordTiles() = default;

int32_t TPoWordTiles::IndexOfBoardTile(const CGraphicImage* tile) const {
  return plugin::IndexOf(board, &TPoBoardTile::image, tile);
}

int32_t TPoWordTiles::IndexOfAnswerTile(const CGraphicImage* tile) const {
  return plugin::IndexOf(answers, &TPoAnswerTile::image, tile);
}

CLiterkiData* TPoWordTiles::SlotOfTile(CPoRun::CZadanieState* state, int32_t tile) const {
  if (!state || tile < 0 || static_cast<size_t>(tile) >= answers.size()) return nullptr;
  const int32_t slot = answers[static_cast<size_t>(tile)].slot;
  if (slot < 0 || static_cast<size_t>(slot) >= state->slots.size()) return nullptr;
  return state->slots[static_cast<size_t>(slot)].get();
}

void TPoWordTiles::ShowSlotPicture(CPoRun::CZadanieState* state, int32_t tile) const {
  const CLiterkiData* slot = SlotOfTile(state, tile);
  if (!slot) return;
  answers[static_cast<size_t>(tile)].image->SetBitmap(SlotPicture(*slot));
}

void TPoWordTiles::SetTileFrame(CGraphicImage* tile, const TFrames& frames, int entry) {
  if (!tile || frames.size() < 2) return;
  tile->SetOverlayBitmap(frames[static_cast<size_t>(entry)].get());
}

void TPoWordTiles::Clear() {
  // The tiles are the panels' children: they go with them.
  answers.clear();
  board.clear();
  delete mediaView;
  mediaView = nullptr;
  delete mediaFrame;
  mediaFrame = nullptr;
  delete answerPanel;
  answerPanel = nullptr;
  delete boardPanel;
  boardPanel = nullptr;
}
