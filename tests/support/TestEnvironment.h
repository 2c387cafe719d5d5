// The environment every test and benchmark program runs in: its own
// temporary settings store and a null mixer, so nothing touches the
// machine's settings or volume, dummy audio, windows headless unless the
// caller chose a real display, and RIVO_TEST_SOURCE naming the source tree
// the program was built from unless the caller named one.
#pragma once

namespace rivo::test {

// Sets the environment once, at the start of main; the settings folder lives
// until the program ends.
void SetUpTestEnvironment();

}  // namespace rivo::test
