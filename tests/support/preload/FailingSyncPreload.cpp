// A library the real-window scenarios preload (LD_PRELOAD) into the whole
// program to make one commit fail the way a disk does: it puts the failing
// disk under every database the program opens, and the next sync of a
// write-ahead log that holds a commit's frames reports an I/O error while
// the file RIVO_FAILING_SYNC_FLAG names exists. The sync takes that file
// away, so one flag is one refused commit and a script sees by the file
// being gone that the fault has struck.
#include <unistd.h>

#include <cstdlib>

#include "tests/support/FailingDisk.h"

namespace {

using rivo::test::FailingDisk;

// Whether the flag was there: removing it is the test, so two syncs never
// both take the same flag.
bool FlagTaken() {
  const char* flag = std::getenv("RIVO_FAILING_SYNC_FLAG");
  return flag && *flag && unlink(flag) == 0;
}

// Made before the program's main, so every connection goes through it; kept
// for the life of the process (a connection closing at exit still reaches
// the real layer through it).
FailingDisk* const disk = [] {
  auto* made = new FailingDisk;
  made->ArmOnCue(FailingDisk::Fault::kLogSync, FlagTaken);
  return made;
}();

}  // namespace
