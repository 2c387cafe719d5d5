// The rule the main window follows on the way in, on the way out and before
// an error message: a therapist must hear the program, so a master volume
// that reads 0 % (or cannot be read at all) is set to 100 %.
#pragma once

namespace shell {

void RestoreMutedVolume();

}  // namespace shell
