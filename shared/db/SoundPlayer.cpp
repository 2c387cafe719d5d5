// Sound playback: one sound buffer per deliverable over the process's audio
// device, and the probe that tells whether a sound still plays.
#include "shared/db/SoundPlayer.h"

#include <chrono>
#include <thread>

#include "platform/Exception.h"
#include "platform/audio/AudioDevice.h"
#include "shared/db/DataEncryption.h"

namespace {

// Lives as long as the module; holds the bytes of the sound last started.
CDataEncryption& SoundBuffer() {
  static CDataEncryption buffer;
  return buffer;
}

bool BufferHoldsData() {
  TMemoryStream* stream = SoundBuffer().Buffer();
  return stream && stream->Size() > 0;
}

// A complete WAV of 4 silent samples: PCM, mono, 22050 Hz, 8 bits.
constexpr unsigned char kProbeSound[48] = {
    'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',   //
    16, 0, 0, 0, 1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0,               //
    1, 0, 8, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 0x80, 0x80, 0x80, 0x80};

constexpr int kMinimumWaveSize = 44;
constexpr int kStartProbes = 32;
constexpr auto kStartProbeInterval = std::chrono::milliseconds(16);

// The decoded bytes of the sound file loaded into the buffer, or null when
// it cannot be read or is too short to be a WAV image.
const std::vector<uint8_t>* LoadSound(CDataEncryption& buffer, const UnicodeString& fileName) {
  try {
    buffer.LoadAndDecodeSound(fileName);
  } catch (const Exception&) {
    return nullptr;
  }
  TMemoryStream* stream = buffer.Buffer();
  if (!stream || stream->Size() < kMinimumWaveSize) return nullptr;
  return &stream->Bytes();
}

}  // namespace

bool PlaySoundFile(const UnicodeString& fileName) { return PlaySoundFileEx(fileName, SND_ASYNC); }

bool PlaySoundFileEx(const UnicodeString& fileName, unsigned flags) {
  if (BufferHoldsData()) platform::SndPlaySound(nullptr, 0, SND_NODEFAULT);
  const std::vector<uint8_t>* bytes = LoadSound(SoundBuffer(), fileName);
  if (!bytes || !platform::SndPlaySound(bytes->data(), bytes->size(), flags | SND_MEMORY | SND_NODEFAULT)) return false;
  if (flags & SND_ASYNC) {
    for (int i = 0; i < kStartProbes; ++i) {
      std::this_thread::sleep_for(kStartProbeInterval);
      if (ProbeSoundPlaying()) break;
    }
  }
  return true;
}

bool IsPlayableSoundFile(const UnicodeString& fileName) {
  CDataEncryption file;
  const std::vector<uint8_t>* bytes = LoadSound(file, fileName);
  return bytes && platform::IsPlayableWave(bytes->data(), bytes->size());
}

bool ProbeSoundPlaying() {
  // The device refuses the probe while a sound plays. Without a device it
  // refuses everything; nothing plays then, so no caller waits forever.
  if (!platform::SndPlaySound(kProbeSound, sizeof kProbeSound, SND_NOSTOP | SND_MEMORY | SND_NODEFAULT) &&
      platform::SoundPlaying())
    return true;
  if (BufferHoldsData()) SoundBuffer().FreeBuffer();
  return false;
}

void StopSound() {
  platform::SndPlaySound(nullptr, 0, SND_NODEFAULT);
  if (BufferHoldsData()) SoundBuffer().FreeBuffer();
}
