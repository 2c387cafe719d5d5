// The drills' sound output: the sound player unless a test replaced it.
#include "plugins/common/DrillSound.h"

#include "shared/db/SoundPlayer.h"

namespace plugin {

namespace {

class CPlayerOutput : public ISoundOutput {
 public:
  bool Play(const UnicodeString& fileName) override { return PlaySoundFile(fileName); }
  void Stop() override { StopSound(); }
  bool Playing() override { return ProbeSoundPlaying(); }
};

CPlayerOutput& Player() {
  static CPlayerOutput player;
  return player;
}

ISoundOutput* current = nullptr;

}  // namespace

ISoundOutput& Sounds() { return current ? *current : Player(); }

void SetSoundOutput(ISoundOutput* output) { current = output; }

}  // namespace plugin
