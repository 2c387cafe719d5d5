// The media folders the panels give the pairs, exercise, caption and choose
// settings, in their fixed order: pictures "data\obr\" (media type 1),
// photos "data\zd\" (2), a third slot the panels leave empty (11), narrator
// "data\lek\" (4), surroundings "data\oto\" (5) and onomatopoeia
// "data\ono\" (6). The plug-ins read them in place.
#pragma once

#include "platform/Text.h"

namespace params {

struct TMediaFolders {
  UnicodeString picture;
  UnicodeString photo;
  UnicodeString third;
  UnicodeString narrator;
  UnicodeString surroundings;
  UnicodeString onomatopoeia;
};

}  // namespace params
