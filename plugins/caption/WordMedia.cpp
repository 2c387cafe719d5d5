// Media kinds and files of the caption window's words.
#include "plugins/caption/WordMedia.h"

#include "platform/Paths.h"
#include "plugins/caption/PoLayout.h"
#include "shared/model/MultimediaExtended.h"

namespace caption {

int MediaKindOfType(int32_t idTypu) {
  switch (idTypu) {
    case 1:
    case 2: return kKindPicture;
    case 3:
    case 10:
    case 12: return kKindVideo;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 11: return kKindSound;
    case 9: return kKindLetters;
    case 13: return kKindText;
    default: return kKindNone;
  }
}

int MediaKindOf(const CMultimediaExtended* item) {
  return item ? MediaKindOfType(item->idTypu.AsInteger()) : kKindNone;
}

UnicodeString WordMediaFile(const CMultimediaExtended* item) {
  const std::wstring path = item ? item->GetFilePath() : std::wstring();
  return path.empty() ? UnicodeString() : platform::PathToWide(platform::ResolveProgramPath(path));
}

}  // namespace caption
