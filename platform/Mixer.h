// Stands in for the wave-out master volume (waveOutGetVolume/waveOutSetVolume
// on the wave mapper).
// Supports: the ALSA simple mixer control "Master" of the default card, as a
// volume word with the left channel in the low 16 bits and the right one in
// the high 16 bits (0..65535 each). Leaves out: per-device volumes.
// With no sound card both calls fail. RIVO_MIXER=null selects an in-memory
// mixer (starting at full volume) so tests never touch a real machine's volume.
// A missing card is a normal case, so the ALSA library's own error printing is
// turned off (SilenceAlsaErrors) before the mixer or the audio device opens.
#pragma once

#include <cstdint>

#include "platform/Api.h"

namespace platform {

RIVO_API bool MixerGetVolume(uint32_t& volumeWord);
RIVO_API bool MixerSetVolume(uint32_t volumeWord);

// Stops libasound printing its errors to stderr (for every user of the one
// library in the process, SDL's audio included); callers read the return codes.
RIVO_API void SilenceAlsaErrors();

}  // namespace platform
