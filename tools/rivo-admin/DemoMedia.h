// The media files of the demo library, made for a list of words and written
// encoded into an installation: a picture and a photo-like picture of each
// word drawn from its colour-emoji character, a narrator recording spoken by
// espeak-ng's Polish voice, the synthesised onomatopoeia and surroundings
// sounds (sox) and the short scene videos (ffmpeg). The external tools run
// in parallel while the pictures are drawn.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "tools/rivo-admin/DemoWords.h"

namespace admin {

struct DemoEntry {
  const DemoWord* word;
  const DemoGroup* group;
};

// The file names (`uri`, without folder) made for one word; empty when the
// word has no such medium.
struct DemoWordFiles {
  UnicodeString picture, photo, narrator, onomatopoeia, surroundings, scene;
};

struct DemoFiles {
  std::vector<DemoWordFiles> words;  // in the order of the entries
  int files = 0;
};

// Raises an Exception naming what could not be made (a missing font or
// tool); the files written so far stay for the caller to remove.
DemoFiles MakeDemoMedia(const std::filesystem::path& root, const std::vector<DemoEntry>& entries);

// The media folders by type, as the system reads them.
inline constexpr wchar_t kPictureFolder[] = L"data\\obr\\";
inline constexpr wchar_t kPhotoFolder[] = L"data\\zd\\";
inline constexpr wchar_t kNarratorFolder[] = L"data\\lek\\";
inline constexpr wchar_t kSurroundingsFolder[] = L"data\\oto\\";
inline constexpr wchar_t kOnomatopoeiaFolder[] = L"data\\ono\\";
inline constexpr wchar_t kSceneFolder[] = L"data\\sce\\";

}  // namespace admin
