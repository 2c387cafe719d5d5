// The single-instance rule of the program, on the platform's instance lock.
#include "app/shell/InstanceGuard.h"

#include "platform/PlainMessage.h"

namespace shell {

namespace {
// A second copy gives up asking the running one after this long, so it
// always ends promptly.
constexpr int kAskTimeoutMs = 1500;
}  // namespace

InstanceHold GuardSingleInstance() {
  InstanceHold hold = platform::InstanceLock::TryAcquire(L"RivoInstance");
  if (hold) return hold;
  if (!platform::AskRunningCopyToShow(L"RivoInstance", {L"Rivo Msg", L"Rivo Splash", L"Rivo"}, kAskTimeoutMs)) {
    platform::ShowPlainMessage(
        L"Rivo", L"Aplikacja jest aktualnie uruchomiona.\n\nZamknij proces aplikajcji lub uruchom ponownie komputer.",
        platform::kMbOk | platform::kMbIconError);
  }
  return nullptr;
}

}  // namespace shell
