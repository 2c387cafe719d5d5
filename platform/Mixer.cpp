// The ALSA master volume and the in-memory mixer of the tests (platform/Mixer.h).
#include "platform/Mixer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace platform {
namespace {

// RIVO_MIXER=null, or null:<min>:<max> for an element of that range (the
// ranges of real cards differ: 0..87, 0..127, 0..255, 0..65536 …); without a
// range the element spans the volume word's own 0..65535.
struct NullElement {
  long lo = 0;
  long hi = 65535;
  long left = 65535;
  long right = 65535;
};

bool NullMixer(NullElement*& element) {
  const char* m = std::getenv("RIVO_MIXER");
  if (!m || std::strncmp(m, "null", 4) != 0 || (m[4] != 0 && m[4] != ':')) return false;
  long lo = 0, hi = 65535;
  if (m[4] == ':' && std::sscanf(m + 5, "%ld:%ld", &lo, &hi) != 2) lo = 0, hi = 65535;
  static NullElement e;
  // A new range starts at full volume, as a fresh card would.
  if (e.lo != lo || e.hi != hi) e = NullElement{lo, hi, hi, hi};
  element = &e;
  return true;
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

struct MixerCloser {
  void operator()(snd_mixer_t* m) const { snd_mixer_close(m); }
};

// The "Master" element of the default card; null when there is none.
snd_mixer_elem_t* OpenMaster(std::unique_ptr<snd_mixer_t, MixerCloser>& holder) {
  SilenceAlsaErrors();
  snd_mixer_t* m = nullptr;
  if (snd_mixer_open(&m, 0) < 0) return nullptr;
  holder.reset(m);
  if (snd_mixer_attach(m, "default") < 0 || snd_mixer_selem_register(m, nullptr, nullptr) < 0 ||
      snd_mixer_load(m) < 0)
    return nullptr;
  snd_mixer_selem_id_t* id = nullptr;
  snd_mixer_selem_id_alloca(&id);
  snd_mixer_selem_id_set_index(id, 0);
  snd_mixer_selem_id_set_name(id, "Master");
  snd_mixer_elem_t* e = snd_mixer_find_selem(m, id);
  if (!e || !snd_mixer_selem_has_playback_volume(e)) return nullptr;
  return e;
}

// The callers read the percent, mute and put the percent read back, so the
// element set for a percent must read back as that percent on any range.
// An element reads as the word rounded up; a word sets the lowest element
// that reads at least as high. Every percent is then the lowest element of
// its own, and read, set, read gives the same percent (and, on ranges of
// at most 100 steps, the same element). Rounding down both ways lost a
// step at almost every round trip.
uint32_t ToWord(long v, long lo, long hi) {
  if (hi <= lo) return 0;
  const int64_t steps = static_cast<int64_t>(hi) - lo;
  const int64_t x = std::clamp<int64_t>(static_cast<int64_t>(v) - lo, 0, steps);
  return static_cast<uint32_t>((x * 65535 + steps - 1) / steps);
}

long FromWord(uint32_t w, long lo, long hi) {
  if (hi <= lo || w == 0) return lo;
  const int64_t steps = static_cast<int64_t>(hi) - lo;
  const int64_t x = (static_cast<int64_t>(std::min<uint32_t>(w, 65535)) - 1) * steps / 65535 + 1;
  return static_cast<long>(lo + std::min(x, steps));
}

}  // namespace

void SilenceAlsaErrors() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&IgnoreAlsaError); });
}

bool MixerGetVolume(uint32_t& word) {
  NullElement* null = nullptr;
  if (NullMixer(null)) {
    word = ToWord(null->left, null->lo, null->hi) | (ToWord(null->right, null->lo, null->hi) << 16);
    return true;
  }
  std::unique_ptr<snd_mixer_t, MixerCloser> holder;
  snd_mixer_elem_t* e = OpenMaster(holder);
  if (!e) return false;
  long lo = 0, hi = 0, left = 0, right = 0;
  snd_mixer_selem_get_playback_volume_range(e, &lo, &hi);
  if (snd_mixer_selem_get_playback_volume(e, SND_MIXER_SCHN_FRONT_LEFT, &left) < 0) return false;
  if (snd_mixer_selem_get_playback_volume(e, SND_MIXER_SCHN_FRONT_RIGHT, &right) < 0) right = left;
  word = ToWord(left, lo, hi) | (ToWord(right, lo, hi) << 16);
  return true;
}

bool MixerSetVolume(uint32_t word) {
  NullElement* null = nullptr;
  if (NullMixer(null)) {
    null->left = FromWord(word & 0xFFFF, null->lo, null->hi);
    null->right = FromWord(word >> 16, null->lo, null->hi);
    return true;
  }
  std::unique_ptr<snd_mixer_t, MixerCloser> holder;
  snd_mixer_elem_t* e = OpenMaster(holder);
  if (!e) return false;
  long lo = 0, hi = 0;
  snd_mixer_selem_get_playback_volume_range(e, &lo, &hi);
  bool ok = snd_mixer_selem_set_playback_volume(e, SND_MIXER_SCHN_FRONT_LEFT, FromWord(word & 0xFFFF, lo, hi)) >= 0;
  if (snd_mixer_selem_is_playback_mono(e)) return ok;
  return snd_mixer_selem_set_playback_volume(e, SND_MIXER_SCHN_FRONT_RIGHT, FromWord(word >> 16, lo, hi)) >= 0 && ok;
}

}  // namespace platform
