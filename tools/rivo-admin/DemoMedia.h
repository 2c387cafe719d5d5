// The media files of the demo library, made for a list of words and written
// encoded into an installation: a picture and a photo-like picture of each
// word drawn from its colour-emoji character, a narrator recording spoken by
// espeak-ng's Polish voice, the synthesised onomatopoeia and surroundings
// sounds (sox) and the short scene videos (ffmpeg). The external tools run
// in parallel while the pictures are drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/Text.h"
#include "tools/rivo-admin/DemoWords.h"

namespace admin {

struct DemoEntry {
  const DemoWord* word;
  const DemoGroup* group;
};

// The media types the demo fills (the ids of TypyMultimediow).
enum MediaType : int32_t {
  kPicture = 1, kPhoto = 2, kNarrator = 4, kSurroundings = 5, kOnomatopoeia = 6, kLetters = 9, kScene = 12, kCaption = 13
};

// The file names (`uri`, without folder) made for one word, by media type;
// a type the word has no file of is missing.
using DemoWordFiles = std::map<int32_t, UnicodeString>;

struct DemoFiles {
  std::vector<DemoWordFiles> words;  // in the order of the entries
  int files = 0;
};

// Raises an Exception naming what could not be made (a missing font or
// tool); the files written so far stay for the caller to remove.
DemoFiles MakeDemoMedia(const std::filesystem::path& root, const std::vector<DemoEntry>& entries);

}  // namespace admin
