// Folders that several test programs read and none of them changes, each
// made once per build through CachedFolder (InstallationCache.h). The ctest
// fixtures of tests/fixtures make them before the tests that read them, so
// no test spends its own time making one while the others wait on its lock;
// a test program run by itself still makes a missing one when it first asks.
#pragma once

#include <filesystem>

namespace rivo::test {

// The skin alone, as `rivo-admin skin --no-sounds` draws it.
std::filesystem::path SkinOnlyFolder(const std::filesystem::path& admin);

// The skin and the caption exercise's letter fonts as rivo-admin draws them,
// with a word's picture ("data/zd/kot.jpg") and its sign and scene videos
// ("data/mig/kot.mpg", "data/sce/kot.mpg") stored encoded as an installation
// stores them.
std::filesystem::path CaptionWordMediaFolder(const std::filesystem::path& admin);

// The video player's clips: "Kot.mpg" (25 frames, no sound, stored encoded)
// and "pies.mpg" (15 frames with sound).
std::filesystem::path VideoPlayerClips();

#ifdef RIVO_ADMIN_PROGRAM
inline std::filesystem::path SkinOnlyFolder() { return SkinOnlyFolder(RIVO_ADMIN_PROGRAM); }
inline std::filesystem::path CaptionWordMediaFolder() { return CaptionWordMediaFolder(RIVO_ADMIN_PROGRAM); }
#endif

}  // namespace rivo::test
