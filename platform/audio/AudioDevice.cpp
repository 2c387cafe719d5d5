// The process's one audio device: a sound voice and a video voice mixed in
// SDL's callback. See AudioDevice.h for what it stands in for.
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/Mixer.h"

namespace platform {
namespace {

class AudioDevice {
 public:
  static AudioDevice& Instance() {
    static AudioDevice device;
    return device;
  }

  bool Open() {
    std::lock_guard<std::mutex> guard(openMutex_);
    if (id_ != 0) return true;
    if (triedAndFailed_) return false;
    // SDL reaches the sound card through the same libasound.
    SilenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      triedAndFailed_ = true;
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kAudioSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kAudioChannels;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No format changes allowed: SDL converts, so the voices stay in our format.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      triedAndFailed_ = true;
      return false;
    }
    SDL_PauseAudioDevice(id_, 0);
    return true;
  }

  SDL_AudioDeviceID Id() const { return id_; }

  // Voices, touched only with the device locked (the callback holds the lock).
  std::vector<int16_t> sound;
  size_t soundPos = 0;
  std::vector<int16_t> video;
  size_t videoPos = 0;

 private:
  AudioDevice() = default;
  ~AudioDevice() {
    if (id_ != 0) {
      SDL_CloseAudioDevice(id_);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  static void Callback(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<AudioDevice*>(userdata);
    auto* out = reinterpret_cast<int16_t*>(stream);
    size_t count = static_cast<size_t>(len) / sizeof(int16_t);
    std::fill(out, out + count, int16_t{0});
    MixInto(out, count, self->sound, self->soundPos);
    MixInto(out, count, self->video, self->videoPos);
    if (self->soundPos >= self->sound.size()) {
      self->sound.clear();
      self->soundPos = 0;
    }
    if (self->videoPos >= self->video.size()) {
      self->video.clear();
      self->videoPos = 0;
    }
  }

  static void MixInto(int16_t* out, size_t count, const std::vector<int16_t>& voice, size_t& pos) {
    size_t n = std::min(count, voice.size() - pos);
    for (size_t i = 0; i < n; ++i) {
      int mixed = out[i] + voice[pos + i];
      out[i] = static_cast<int16_t>(std::clamp(mixed, -32768, 32767));
    }
    pos += n;
  }

  std::mutex openMutex_;
  SDL_AudioDeviceID id_ = 0;
  bool triedAndFailed_ = false;
};

class DeviceLock {
 public:
  explicit DeviceLock(AudioDevice& d) : id_(d.Id()) { SDL_LockAudioDevice(id_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(id_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID id_;
};

uint32_t ReadLittle32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void WriteLittle32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// SDL reserves a chunk's declared length before it reads the chunk: a damaged
// or hostile header that declares gigabytes in a file of a few hundred bytes
// would take them. A copy whose chunks that run past the end are cut to the
// bytes there reads as SDL reads a truncated file anyway; empty when no
// chunk needs cutting.
std::vector<uint8_t> WaveWithChunksCut(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 12;
  constexpr size_t kChunkHead = 8;
  std::vector<uint8_t> cut;
  auto fix = [&](size_t at, uint32_t length) {
    if (cut.empty()) cut.assign(data, data + size);
    WriteLittle32(cut.data() + at, length);
  };
  // SDL also reads a bare "WAVE" form without its RIFF head, its chunks
  // straight after the four letters.
  size_t first = 0;
  if (size >= kHeader && std::memcmp(data, "RIFF", 4) == 0) {
    if (ReadLittle32(data + 4) > size - 8) fix(4, static_cast<uint32_t>(size - 8));
    first = kHeader;
  } else if (size >= 4 && std::memcmp(data, "WAVE", 4) == 0) {
    first = 4;
  } else {
    return cut;
  }
  for (size_t at = first; at + kChunkHead <= size;) {
    const size_t room = size - at - kChunkHead;
    const uint32_t length = ReadLittle32(data + at + 4);
    if (length > room) {
      fix(at + 4, static_cast<uint32_t>(room));
      break;
    }
    at += kChunkHead + length + (length & 1);
  }
  return cut;
}

// The WAV image converted to the device format; false when SDL cannot read it.
bool ConvertWave(const void* image, size_t whole, std::vector<int16_t>& samples) {
  const size_t size = std::min<size_t>(whole, INT32_MAX);
  const std::vector<uint8_t> cut = WaveWithChunksCut(static_cast<const uint8_t*>(image), size);
  const void* data = cut.empty() ? image : cut.data();
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length)) return false;
  // SDL's resampler overflows its buffer sizes on an absurd rate (a damaged
  // or hostile file says a billion samples a second); no sound is outside
  // these rates.
  constexpr int kLowestRate = 1000;
  constexpr int kHighestRate = 384000;
  if (format.freq < kLowestRate || format.freq > kHighestRate) {
    SDL_FreeWAV(buffer);
    return false;
  }
  bool ok = false;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_S16SYS, kAudioChannels, kAudioSampleRate);
  if (stream) {
    ok = SDL_AudioStreamPut(stream, buffer, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
      samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
      int got = SDL_AudioStreamGet(stream, samples.data(), static_cast<int>(samples.size() * sizeof(int16_t)));
      ok = got >= 0;
      samples.resize(ok ? static_cast<size_t>(got) / sizeof(int16_t) : 0);
    }
    SDL_FreeAudioStream(stream);
  }
  SDL_FreeWAV(buffer);
  return ok;
}

}  // namespace

bool IsPlayableWave(const void* data, size_t size) {
  std::vector<int16_t> samples;
  return data && ConvertWave(data, size, samples);
}

bool SoundPlaying() {
  AudioDevice& device = AudioDevice::Instance();
  if (!device.Open()) return false;
  DeviceLock lock(device);
  return device.soundPos < device.sound.size();
}

bool SndPlaySound(const void* data, size_t size, unsigned flags) {
  AudioDevice& device = AudioDevice::Instance();
  if (!device.Open()) return false;
  if (!data) {
    DeviceLock lock(device);
    device.sound.clear();
    device.soundPos = 0;
    return true;
  }
  if (!(flags & SND_MEMORY)) return false;
  if ((flags & SND_NOSTOP) && SoundPlaying()) return false;
  std::vector<int16_t> samples;
  bool readable = ConvertWave(data, size, samples);
  {
    // A new sound replaces the one playing, even when it cannot be read.
    DeviceLock lock(device);
    device.sound = readable ? std::move(samples) : std::vector<int16_t>{};
    device.soundPos = 0;
  }
  if (!readable) return false;
  if (!(flags & SND_ASYNC)) {
    while (SoundPlaying()) SDL_Delay(5);
  }
  return true;
}

bool QueueVideoAudio(const int16_t* samples, size_t frames) {
  AudioDevice& device = AudioDevice::Instance();
  if (!device.Open()) return false;
  DeviceLock lock(device);
  // Drop what has been played, so a long video does not pile up its track.
  device.video.erase(device.video.begin(), device.video.begin() + static_cast<std::ptrdiff_t>(device.videoPos));
  device.videoPos = 0;
  device.video.insert(device.video.end(), samples, samples + frames * kAudioChannels);
  return true;
}

void ClearVideoAudio() {
  AudioDevice& device = AudioDevice::Instance();
  if (!device.Open()) return;
  DeviceLock lock(device);
  device.video.clear();
  device.videoPos = 0;
}

size_t VideoAudioQueued() {
  AudioDevice& device = AudioDevice::Instance();
  if (!device.Open()) return 0;
  DeviceLock lock(device);
  return (device.video.size() - device.videoPos) / kAudioChannels;
}

}  // namespace platform
