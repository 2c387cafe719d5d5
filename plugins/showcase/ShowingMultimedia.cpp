// The show entry's counts and slots.
#include "plugins/showcase/ShowingMultimedia.h"

#include <initializer_list>

// A negative count means not counted yet, so the slots are walked on the first call only and a
// slot filled later leaves the result unchanged.
int32_t CShowingMultimedia::CountVisuals() {
  if (visualCount < 0) {
    visualCount = 0;
    for (const CMultimediaExtended* item : {picture, photo, phonogesture, signLanguage, scene, extraPicture})
      if (item) ++visualCount;
  }
  return visualCount;
}

// An entry with a picture, a phonogesture and a scene gives 2 here and 3 from CountVisuals.
int32_t CShowingMultimedia::CountVideos() {
  if (videoCount < 0) {
    videoCount = 0;
    for (const CMultimediaExtended* item : {phonogesture, signLanguage, scene})
      if (item) ++videoCount;
  }
  return videoCount;
}

// Gives the member's address, so a caller can fill the slot as well as read it; the address lasts
// only as long as the entry.
CMultimediaExtended** CShowingMultimedia::SlotOf(int32_t idTypu) {
  switch (idTypu) {
    case 1: return &picture;
    case 2: return &photo;
    case 3: return &signLanguage;
    case 4: return &narrator;
    case 5: return &surroundings;
    case 6: return &onomatopoeia;
    case 7: return &type7;
    case 8: return &type8;
    case 9: return &letters;
    case 10: return &phonogesture;
    case 11: return &extraPicture;
    case 12: return &scene;
    case 13: return &caption;
    default: return nullptr;
  }
}
