// Tiny WAV images made in memory for the sound tests.
#pragma once

#include <cstdint>
#include <string>

namespace rivo::test {

// A PCM WAV file of `samples` 8-bit mono samples at `rate` Hz, a quiet square
// wave (never silence, so a mixing fault would be audible in a capture).
std::string MakeWave8(int rate, int samples);

}  // namespace rivo::test
