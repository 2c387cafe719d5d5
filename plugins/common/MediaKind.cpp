// The drills' media kinds by media type.
#include "plugins/common/MediaKind.h"

namespace plugin {

int32_t MediaKindOfType(int32_t idTypu) {
  switch (idTypu) {
    case 1:
    case 2:
      return kMediaPicture;
    case 3:
    case 10:
    case 12:
      return kMediaVideo;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 11:
      return kMediaSound;
    case 9:
      return kMediaLetters;
    case 13:
      return kMediaText;
    default:
      return kMediaNone;
  }
}

}  // namespace plugin
