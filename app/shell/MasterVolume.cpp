// Un-muting the master volume.
#include "app/shell/MasterVolume.h"

#include <cstdint>

#include "shared/db/SystemUtilities.h"

namespace shell {

void RestoreMutedVolume() {
  int32_t percent = 0;
  if (!GetWaveVolume(percent) || percent == 0) SetWaveVolume(100);
}

}  // namespace shell
