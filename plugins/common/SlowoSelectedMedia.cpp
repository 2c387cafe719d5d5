// The plug-ins' look-up of a word's media item of one type by its
// selection for that word.
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimedia.h"

CMultimediaExtended* CSlowoExtended::FindSelectedMedia(int32_t idTypu, bool selected) const {
  for (CMultimediaExtended* item : mediaItems) {
    if (!item->typMultimedia || item->typMultimedia->idTypu.AsInteger() != idTypu) continue;
    const uint8_t state = item->GetStateForWord(this);
    if ((state == 1 || state == 2) == selected) return item;
  }
  return nullptr;
}
