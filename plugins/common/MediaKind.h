// The display kind of a media item, by its media type, as the drill windows
// show it: the sound types as a loudspeaker, pictures, the three video
// types, the caption text (type 13) and the letter pictures (type 9).
#pragma once

#include <cstdint>

namespace plugin {

enum TMediaKind : int32_t {
  kMediaNone = 0,
  kMediaSound = 1,
  kMediaPicture = 2,
  kMediaVideo = 3,
  kMediaText = 4,
  kMediaLetters = 5,
};

// The kind of the media type idTypu; kMediaNone for a type outside 1 to 13.
int32_t MediaKindOfType(int32_t idTypu);

}  // namespace plugin
