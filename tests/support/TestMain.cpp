// The entry point of every test program: each test process gets its own
// temporary settings store and a null mixer, so no test touches the machine's
// settings or volume, windows are headless, and plain messages are recorded
// instead of printed.
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  rivo::test::SetUpTestEnvironment();
  return RUN_ALL_TESTS();
}
