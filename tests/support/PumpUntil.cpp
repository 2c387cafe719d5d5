// Runs the main loop in tests that drive real windows.
#include "tests/support/PumpUntil.h"

#include "platform/window/WindowSystem.h"

namespace rivo::test {

bool PumpUntil(const std::function<bool()>& done, unsigned ms) {
  const uint64_t deadline = platform::TickCount() + ms;
  platform::ModalLoop loop;
  const uintptr_t timer = platform::SetSystemTimer(10, [&](uintptr_t) {
    if (done() || platform::TickCount() >= deadline) loop.End(0);
  });
  if (!done()) loop.Run();
  platform::KillSystemTimer(timer);
  return done();
}

}  // namespace rivo::test
