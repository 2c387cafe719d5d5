// The master volume in percent over the platform mixer's volume word.
#include "platform/Mixer.h"
#include "shared/db/SystemUtilities.h"

bool GetWaveVolume(int32_t& percent) {
  percent = 0;
  uint32_t word = 0;
  if (!platform::MixerGetVolume(word)) return false;
  uint32_t left = word & 0xFFFF;
  uint32_t right = word >> 16;
  percent = static_cast<int32_t>((left + right) / 2 * 100 / 65535);
  return true;
}

// The level is rounded up, so that the percent read back is the one set: the
// callers read the volume, mute it and put the read value back, and a level
// rounded down read back one lower (50 as 49), taking 1% off the therapist's
// volume at every round trip.
bool SetWaveVolume(int32_t percent) {
  uint32_t level = static_cast<uint32_t>((static_cast<int64_t>(percent) * 65535 + 99) / 100) & 0xFFFF;
  return platform::MixerSetVolume(level | (level << 16));
}
