// Small video clips made at test time with the ffmpeg command (MPEG-1 video
// and MP2 sound in an MPEG program stream, as the media library's videos).
#pragma once

#include <filesystem>

#include "platform/graphics/Color.h"

namespace rivo::test {

// A clip of `frames` frames at 25 per second, 64 x 48 pixels, each frame one
// flat colour (ClipFrameColour), with a 440 Hz tone when `withSound`, in the
// ffmpeg container `format` whatever the file's name. Fails the running test
// (and returns false) when ffmpeg fails.
bool MakeColourClip(const std::filesystem::path& file, int frames, bool withSound = true, const char* format = "mpeg");
// A clip coloured so, encoded as the library's scene videos are (320 x 240,
// a key frame every 12 frames, no B frames, MP2 sound), its bottom rows
// noise so that a frame takes as many bytes as a scene's: a seek by the
// program stream's time stamps lands past its first frames. The colour is
// read above row 200.
bool MakeLibraryClip(const std::filesystem::path& file, int frames);
// The colour of frame `index` (from 0) of such a clip.
TColor ClipFrameColour(int index);
// How far a decoded colour is from the one expected (largest channel difference).
int ColourDistance(TColor a, TColor b);

}  // namespace rivo::test
