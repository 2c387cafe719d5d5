// Media kinds and files of the caption window's words.
#include "plugins/caption/WordMedia.h"

#include "platform/Paths.h"
#include "plugins/common/MediaKind.h"
#include "shared/model/MultimediaExtended.h"

namespace caption {

// Maps a word's media item to its display kind and to its file's resolved name, answering a null
// item with kMediaNone or an empty string, and an empty path likewise.
int MediaKindOf(const CMultimediaExtended* item) {
  return item ? plugin::MediaKindOfType(item->idTypu.AsInteger()) : plugin::kMediaNone;
}

UnicodeString WordMediaFile(const CMultimediaExtended* item) {
  const std::wstring path = item ? item->GetFilePath() : std::wstring();
  return path.empty() ? UnicodeString() : platform::PathToWide(platform::ResolveProgramPath(path));
}

}  // namespace caption
