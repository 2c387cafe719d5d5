// RIVO_ASSERT: an invariant checked in Debug builds (no NDEBUG) and in
// sanitizer builds of any type, compiled out elsewhere. For the rules
// that otherwise live only in comments: tree membership, form links, dirty
// regions, liveness after a closure. A failed check names the condition and
// its place on standard error and aborts, so a test run stops at the fault.
#pragma once

#include "platform/Api.h"

namespace platform {
[[noreturn]] RIVO_API void AssertionFailed(const char* condition, const char* file, int line);
}  // namespace platform

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define RIVO_ASSERTIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIVO_ASSERTIONS 1
#endif
#endif

#ifdef RIVO_ASSERTIONS
#define RIVO_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::platform::AssertionFailed(#condition, __FILE__, __LINE__))
#else
#define RIVO_ASSERT(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
