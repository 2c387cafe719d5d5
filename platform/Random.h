// Stands in for CoCreateGuid's source of uniqueness.
// Supports: random bytes from the kernel (getrandom). Raises nothing: a
// failing kernel call is retried; it cannot fail for 16 bytes once the pool
// is ready.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Api.h"

namespace platform {

RIVO_API void RandomBytes(uint8_t* out, size_t count);

}  // namespace platform
