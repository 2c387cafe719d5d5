// The program's heap on transparent huge pages. On this system's virtual
// machines the first touch of a 4 KiB page costs tens of microseconds, and a
// start touches tens of megabytes of fresh heap (the skin's pictures, the
// load's texts and maps): thousands of faults, most of a cold load's time.
// glibc puts its heap on huge pages only when told so at process start (its
// tunable glibc.malloc.hugetlb=1, read from the environment before any code
// of ours runs), so the program's entry starts itself once more with it.
// Supports: a tunable list of the user's own (ours is added to it); a
// choice already made (any value of the tunable stays as given); systems
// without transparent huge pages (nothing is done). Leaves out: huge pages
// reserved in advance (hugetlbfs).
#pragma once

#include <optional>
#include <string>

#include "platform/Api.h"

namespace platform {

// The value GLIBC_TUNABLES must have for a heap on huge pages, given its
// value now (null when unset); nothing when it names the tunable already.
RIVO_API std::optional<std::string> HugePageHeapTunables(const char* current);

// Executes the program again (same file, arguments and process) with the
// tunable, when the system has transparent huge pages and the environment
// does not name the tunable yet; returns only when it did not (or could not).
RIVO_API void RestartOnHugePageHeap(char** argv);

}  // namespace platform
