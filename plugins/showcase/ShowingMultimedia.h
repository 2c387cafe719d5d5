// CShowingMultimedia: one entry of the timed show, the items of one word
// shown together. The k-th entry of a word holds the k-th checked item of
// each media type the word has. An entry owns nothing: the word and the
// items are the host's, the speaker pictures the show skin's.
#pragma once

#include <cstdint>

class CMultimediaExtended;
class CSlowoExtended;
class CTransBitmap;

class CShowingMultimedia {
 public:
  // Pictures and videos (0-6), counted once: an entry does not change after
  // it is built.
  int32_t CountVisuals();
  // Videos (0-3), counted once.
  int32_t CountVideos();
  // The slot of the item's type; null for a type no slot holds.
  CMultimediaExtended** SlotOf(int32_t idTypu);

  int32_t visualCount = -1;
  int32_t videoCount = -1;
  CSlowoExtended* word = nullptr;
  CMultimediaExtended* picture = nullptr;       // type 1
  CMultimediaExtended* photo = nullptr;         // type 2
  CMultimediaExtended* narrator = nullptr;      // type 4
  CMultimediaExtended* surroundings = nullptr;  // type 5
  CMultimediaExtended* onomatopoeia = nullptr;  // type 6
  CMultimediaExtended* type8 = nullptr;         // no folder; no step shows it
  CMultimediaExtended* type7 = nullptr;         // no folder; no step shows it
  CMultimediaExtended* letters = nullptr;       // type 9, a file or virtual
  CMultimediaExtended* phonogesture = nullptr;  // type 10
  CMultimediaExtended* signLanguage = nullptr;  // type 3
  CMultimediaExtended* scene = nullptr;         // type 12
  CMultimediaExtended* extraPicture = nullptr;  // type 11
  CMultimediaExtended* caption = nullptr;       // type 13: the word's caption
  CTransBitmap* narratorSpeaker = nullptr;
  CTransBitmap* surroundingsSpeaker = nullptr;
  CTransBitmap* onomatopoeiaSpeaker = nullptr;
};
