// What the word screen, the letter entry and the hints do alike with the
// tiles of the current word: find the word's state and a tile's slot, show
// the picture a slot's `shown` selects, and give a tile one of its two
// frame pictures.
#pragma once

#include <memory>
#include <vector>

#include "plugins/caption/PoForm.h"

class CGraphicImage;
class CTransBitmap;

namespace caption {

// The state of the word on screen; null when it has none.
CPoRun::CZadanieState* CurrentState(const TPoForm& form);
// The slot of answer tile `tile` of the word on screen; null for none.
CLiterkiData* SlotOfTile(const TPoForm& form, int32_t tile);
// The index of the tile in the list; -1 when it is not there.
int32_t IndexOfTile(const std::vector<CGraphicImage*>& tiles, const CGraphicImage* tile);
// The slot's picture by `shown`: 0 empty, 1 letter, 2 wrong.
CTransBitmap* SlotPicture(const CLiterkiData& slot);
// Answer tile `tile` shows its slot's picture.
void ShowSlotPicture(const TPoForm& form, int32_t tile);
// Frame entry 0 (normal) or 1 (highlighted) of the set over the tile.
void SetTileFrame(CGraphicImage* tile, const std::vector<std::unique_ptr<CTransBitmap>>& frames, int entry);

}  // namespace caption
