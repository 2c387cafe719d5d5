// Where every drill plays its sounds: the sound player by default. A test
// puts its own output here, so that sounds last their length on the
// headless clock and the test sees which files started.
#pragma once

#include "platform/Text.h"

namespace plugin {

class ISoundOutput {
 public:
  virtual ~ISoundOutput() = default;
  // Starts the file (a sound playing stops first); false when it could not.
  virtual bool Play(const UnicodeString& fileName) = 0;
  virtual void Stop() = 0;
  virtual bool Playing() = 0;
};

// The output in use.
ISoundOutput& Sounds();
// Puts output in place (null: the sound player again); the caller keeps it.
void SetSoundOutput(ISoundOutput* output);

}  // namespace plugin
