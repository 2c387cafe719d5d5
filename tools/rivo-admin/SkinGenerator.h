// Draws every skin picture the skin stores load, for all resolution classes,
// and writes them encoded below an installation folder, with the start-up
// picture; on request also the drills' feedback sounds (FeedbackSounds.h),
// which are no skin but come with it.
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
