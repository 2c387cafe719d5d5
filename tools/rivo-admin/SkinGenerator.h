// Draws every skin picture the skin stores load, for all resolution classes,
// and writes them encoded below an installation folder; also the start-up
// picture and the feedback sounds of the exercise panels.
#pragma once

#include <filesystem>

namespace admin {

struct SkinReport {
  int pictures = 0;  // files written
  int sounds = 0;
};

// Throws on a file that cannot be written. Sounds need espeak-ng; without it
// they are left out and reported by `sounds` = 0.
SkinReport GenerateSkin(const std::filesystem::path& root, bool withSounds);

}  // namespace admin
