// The libFuzzer entry point of one target, chosen by RIVO_FUZZ_TARGET.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return RIVO_FUZZ_TARGET(data, size); }
