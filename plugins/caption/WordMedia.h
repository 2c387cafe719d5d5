// What the caption window needs of a word's media item: its display kind on
// the word screen and its file below the program folder.
#pragma once

#include <cstdint>

#include "platform/Text.h"

class CMultimediaExtended;

namespace caption {

// The kind of a media type (caption::MediaKind): 1 sound, 2 picture, 3
// video, 4 text (type 13), 5 letter pictures (type 9), 0 any other.
int MediaKindOfType(int32_t idTypu);
int MediaKindOf(const CMultimediaExtended* item);
// The item's file as an absolute name; empty for none or for a stored name
// that is not a plain file name.
UnicodeString WordMediaFile(const CMultimediaExtended* item);

}  // namespace caption
