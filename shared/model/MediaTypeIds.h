// The ids of the media types (the rows of TypyMultimediow) that a media
// item's idTypu holds. The program, the plug-ins and the tools read them
// alike, so they are named once here.
#pragma once

#include <cstdint>

enum TMediaTypeId : int32_t {
  kTypePicture = 1,        // "obrazek"
  kTypePhoto = 2,          // "zdjecie"
  kTypeSignVideo = 3,      // "migowy", a film in sign language
  kTypeNarrator = 4,       // "lektor"
  kTypeSurroundings = 5,   // "otoczenie"
  kTypeOnomatopoeia = 6,   // "onomatopeja"
  kTypeSound = 7,          // "dzwiek7", no folder of its own
  kTypeExtraSound = 8,     // "dzwiek8", no folder of its own
  kTypeLetters = 9,        // "litery", the word in letter pictures
  kTypePhonogest = 10,     // "fonogest", a film
  kTypeExtraPicture = 11,  // "obrazek2"
  kTypeScene = 12,         // "scenka", a film
  kTypeCaption = 13,       // "podpis", the word's written caption
};
