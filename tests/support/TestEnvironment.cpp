// The test programs' environment of TestEnvironment.h.
#include "tests/support/TestEnvironment.h"

#include <cstdlib>

#include "tests/support/TempDir.h"

namespace rivo::test {

void SetUpTestEnvironment() {
  static TempDir storeDir;
  setenv("RIVO_REGISTRY", (storeDir.Path() / "registry.ini").c_str(), 1);
  setenv("RIVO_MIXER", "null", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Windows stay in memory unless the program runs on its own X server.
  setenv("RIVO_WINDOWS", "headless", 0);
  // Fixtures read from the source tree are found from wherever the program
  // is run, not only under ctest, which names the tree itself.
  setenv("RIVO_TEST_SOURCE", RIVO_SOURCE_TREE, 0);
}

}  // namespace rivo::test
