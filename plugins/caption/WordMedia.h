// What the caption window needs of a word's media item: its display kind on
// the word screen and its file below the program folder.
#pragma once

#include <cstdint>

#include "platform/Text.h"

class CMultimediaExtended;

namespace caption {

// The kind of the item's media type (plugin::MediaKindOfType); none for no
// item.
int MediaKindOf(const CMultimediaExtended* item);
// The item's file as an absolute name; empty for none or for a stored name
// that is not a plain file name.
UnicodeString WordMediaFile(const CMultimediaExtended* item);

}  // namespace caption
