// The drills' pictures of the skin generator: the memory game's, the
// exercise's, the show's, the odd-one-out's and the caption window's.
#pragma once

#include <set>

#include "platform/Text.h"

namespace admin {

class MediaWriter;

// Every drill's table, each picture once (done holds the names written).
void WriteDrillSkins(MediaWriter& out, std::set<UnicodeString>& done);

}  // namespace admin
