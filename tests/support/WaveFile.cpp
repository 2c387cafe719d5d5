// Tiny WAV images made in memory for the sound tests.
#include "tests/support/WaveFile.h"

namespace rivo::test {
namespace {

// Low byte first, as RIFF files store numbers.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string MakeWave8(int rate, int samples) {
  std::string s = "RIFF";
  // The size leaves out the first eight bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header make 36, so 100 samples give 136.
  Put32(s, static_cast<uint32_t>(36 + samples));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, static_cast<uint32_t>(rate));
  Put32(s, static_cast<uint32_t>(rate));
  Put16(s, 1);
  Put16(s, 8);
  s += "data";
  Put32(s, static_cast<uint32_t>(samples));
  // A square wave around the 8-bit midpoint 0x80, with a period of 100 samples: 80 Hz at a rate of
  // 8000.
  for (int i = 0; i < samples; ++i) s.push_back(static_cast<char>((i / 50) % 2 ? 0x90 : 0x70));
  return s;
}

}  // namespace rivo::test
