// WAV images: any bytes are judged playable or not without a crash, as
// they come and as an encoded ".+wav" file whose stripes the sound player
// decodes; a file judged playable loads its samples whole.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Paths.h"
#include "platform/audio/AudioDevice.h"
#include "shared/db/DataEncryption.h"
#include "shared/db/SoundPlayer.h"
#include "tests/fuzz/FuzzTargets.h"

int FuzzWaveReader(const uint8_t* data, size_t size) {
  platform::IsPlayableWave(data, size);
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string stem = "rivo-fuzz-wave-" + std::to_string(::getpid());
  for (const char* extension : {".wav", ".+wav"}) {
    const std::filesystem::path file = folder / (stem + extension);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const UnicodeString name = platform::PathToWide(file);
    if (IsPlayableSoundFile(name)) {
      CDataEncryption sound;
      sound.LoadAndDecodeSound(name);
      if (!sound.Buffer() || !platform::IsPlayableWave(sound.Buffer()->Bytes().data(), sound.Buffer()->Bytes().size()))
        __builtin_trap();
    }
    std::filesystem::remove(file);
  }
  return 0;
}
