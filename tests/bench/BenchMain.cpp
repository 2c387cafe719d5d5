// The entry point of every benchmark program: the environment of the test
// programs (a temporary settings store, a null mixer, dummy audio, headless
// windows), so no benchmark reaches the user's settings, then the runs the
// command line asks for.
#include <benchmark/benchmark.h>

#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
  rivo::test::SetUpTestEnvironment();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
