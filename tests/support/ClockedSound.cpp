// Sounds that last their length on the test clock.
#include "tests/support/ClockedSound.h"

#include <cstring>
#include <fstream>

#include "platform/window/WindowSystem.h"

namespace rivo::test {

// Takes the place of the drills' sound output from construction to destruction and plays nothing
// audible. Play notes the name and sets an end time on the platform's clock, and Playing compares
// that clock with it, so a sound ends once the clock has advanced far enough.
ClockedSound::ClockedSound() { plugin::SetSoundOutput(this); }

ClockedSound::~ClockedSound() { plugin::SetSoundOutput(nullptr); }

bool ClockedSound::WaveLength(const std::string& path, uint64_t& ms) {
  std::ifstream in(path, std::ios::binary);
  char riff[12] = {};
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
  uint32_t byteRate = 0;
  for (;;) {
    char id[4];
    uint32_t size = 0;
    if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return false;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      char fmt[16] = {};
      if (size < 16 || !in.read(fmt, 16)) return false;
      std::memcpy(&byteRate, fmt + 8, 4);
      in.seekg(static_cast<std::streamoff>(size - 16), std::ios::cur);
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (byteRate == 0) return false;
      // 22050 bytes at 44100 bytes a second give 500 ms; the widening comes first because size *
      // 1000 can exceed 32 bits.
      ms = static_cast<uint64_t>(size) * 1000 / byteRate;
      return true;
    } else {
      // RIFF chunks are padded to an even length: a 5-byte chunk takes 6.
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
}

bool ClockedSound::Play(const UnicodeString& fileName) {
  started.push_back(fileName);
  // A set length wins, then the file's own; ms keeps defaultMs when WaveLength fails.
  uint64_t ms = defaultMs;
  if (auto it = lengths_.find(fileName); it != lengths_.end()) ms = it->second;
  else WaveLength(platform::WideToUtf8(fileName), ms);
  endsAt_ = platform::TickCount() + ms;
  return true;
}

void ClockedSound::Stop() { endsAt_ = 0; }

bool ClockedSound::Playing() { return platform::TickCount() < endsAt_; }

}  // namespace rivo::test
