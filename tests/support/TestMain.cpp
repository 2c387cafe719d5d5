// The entry point of every test program: each test process gets its own
// temporary settings store and a null mixer, so no test touches the machine's
// settings or volume, windows are headless, and plain messages are recorded
// instead of printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/TempDir.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  static rivo::test::TempDir storeDir;
  setenv("RIVO_REGISTRY", (storeDir.Path() / "registry.ini").c_str(), 1);
  setenv("RIVO_MIXER", "null", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Windows stay in memory unless a test runs on its own X server.
  setenv("RIVO_WINDOWS", "headless", 0);
  return RUN_ALL_TESTS();
}
