// The drills' media kinds by media type.
#include "plugins/common/MediaKind.h"
#include "shared/model/MediaTypeIds.h"

namespace plugin {

int32_t MediaKindOfType(int32_t idTypu) {
  switch (idTypu) {
    case kTypePicture:
    case kTypePhoto:
      return kMediaPicture;
    case kTypeSignVideo:
    case kTypePhonogest:
    case kTypeScene:
      return kMediaVideo;
    case kTypeNarrator:
    case kTypeSurroundings:
    case kTypeOnomatopoeia:
    case kTypeSound:
    case kTypeExtraSound:
    case kTypeExtraPicture:
      return kMediaSound;
    case kTypeLetters:
      return kMediaLetters;
    case kTypeCaption:
      return kMediaText;
    // Ids that no case above names end here too. CMediaFileCheck::Present takes kMediaNone as
    // needing no file, so an item of an unknown type counts as present and its step is not passed
    // over.
    default:
      return kMediaNone;
  }
}

}  // namespace plugin
