// The failure path of RIVO_ASSERT, kept out of line so the check stays small.
#include "platform/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void AssertionFailed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: RIVO_ASSERT(%s) failed\n", file, line, condition);
  std::fflush(stderr);
  std::abort();
}

}  // namespace platform
