// The tiles of the word on screen.
#include "plugins/caption/PoTiles.h"

#include <algorithm>

#include "shared/ui/GraphicImage.h"

namespace caption {

// Two index steps lead from an answer tile to its picture: the word's position picks its state,
// and `answerSlots` turns the tile's index into a slot index within that state. A step that finds
// nothing ends in null, so the -1 of IndexOfTile for an absent tile can be passed on as it is.
CPoRun::CZadanieState* CurrentState(const TPoForm& form) {
  return form.currentWord < form.wordStates.size() ? form.wordStates[form.currentWord].get() : nullptr;
}

CLiterkiData* SlotOfTile(const TPoForm& form, int32_t tile) {
  CPoRun::CZadanieState* state = CurrentState(form);
  if (!state || tile < 0 || static_cast<size_t>(tile) >= form.answerSlots.size()) return nullptr;
  // With `answerSlots` {0, 2}, tile 1 leads to slot 2, not slot 1.
  const int32_t slot = form.answerSlots[static_cast<size_t>(tile)];
  if (slot < 0 || static_cast<size_t>(slot) >= state->slots.size()) return nullptr;
  return state->slots[static_cast<size_t>(slot)].get();
}

int32_t IndexOfTile(const std::vector<CGraphicImage*>& tiles, const CGraphicImage* tile) {
  const auto it = std::find(tiles.begin(), tiles.end(), tile);
  return it == tiles.end() ? -1 : static_cast<int32_t>(it - tiles.begin());
}

CTransBitmap* SlotPicture(const CLiterkiData& slot) {
  if (slot.shown == 1) return slot.letterBitmap.get();
  if (slot.shown == 2) return slot.wrongBitmap.get();
  return slot.emptyBitmap.get();
}

void ShowSlotPicture(const TPoForm& form, int32_t tile) {
  const CLiterkiData* slot = SlotOfTile(form, tile);
  if (!slot) return;
  // SlotOfTile checks the index against `answerSlots` alone, so `answerTiles` must be just as
  // long.
  form.answerTiles[static_cast<size_t>(tile)]->SetBitmap(SlotPicture(*slot));
}

void SetTileFrame(CGraphicImage* tile, const std::vector<std::unique_ptr<CTransBitmap>>& frames, int entry) {
  if (!tile || frames.size() < 2) return;
  tile->SetOverlayBitmap(frames[static_cast<size_t>(entry)].get());
}

}  // namespace caption
