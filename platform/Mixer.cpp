#include "platform/Mixer.h"

#include <alsa/asoundlib.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace platform {
namespace {

bool NullMixer() {
  const char* m = std::getenv("RIVO_MIXER");
  return m && std::strcmp(m, "null") == 0;
}

uint32_t& NullVolume() {
  static uint32_t v = 0xFFFFFFFFu;
  return v;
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

uint32_t ToWord(long v, long lo, long hi) {
  if (hi <= lo) return 0;
  return static_cast<uint32_t>((v - lo) * 65535 / (hi - lo));
}

long FromWord(uint32_t w, long lo, long hi) { return lo + static_cast<long>(w) * (hi - lo) / 65535; }

}  // namespace

void SilenceAlsaErrors() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&IgnoreAlsaError); });
}

bool MixerGetVolume(uint32_t& word) {
  if (NullMixer()) {
    word = NullVolume();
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
  if (NullMixer()) {
    NullVolume() = word;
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
