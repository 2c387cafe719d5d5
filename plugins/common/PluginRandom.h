// The random generator of one plug-in module, made when the module is
// loaded. It is seeded from the system's entropy, or from the environment
// variable RIVO_RANDOM_SEED (a decimal number) when it is set, so that an
// end-to-end run sees the same draws every time. Every plug-in reads the
// same variable.
#pragma once

#include <cstdint>
#include <optional>

#include "shared/drawing/RandomGenerator.h"

namespace plugin {

inline constexpr const char* kRandomSeedVariable = "RIVO_RANDOM_SEED";

// The seed the variable gives: nothing when it is unset, empty or not a
// whole decimal number that fits 32 bits.
std::optional<uint32_t> SeedFromEnvironment();
// A generator seeded as above.
TRandomGenerator MakeModuleGenerator();

}  // namespace plugin
