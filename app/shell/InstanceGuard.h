// The rule that one copy of the program runs at a time.
#pragma once

#include <memory>

#include "platform/SingleInstance.h"

namespace shell {

// The lock of the running copy; kept until the process ends.
using InstanceHold = std::unique_ptr<platform::InstanceLock>;

// Takes the program's instance lock "RivoInstance". When another copy holds
// it, asks that copy to bring its window titled "Rivo Msg", "Rivo Splash" or
// "Rivo" (in that order) to the front, and when it cannot, shows that the
// program is already running. Returns the lock, or null when this copy must
// end (with exit code 0).
InstanceHold GuardSingleInstance();

}  // namespace shell
