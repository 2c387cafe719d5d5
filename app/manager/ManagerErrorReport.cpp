// The default error report of the manage mode.
#include "app/manager/ManagerErrorReport.h"

#include "platform/Exception.h"
#include "platform/PlainMessage.h"
#include "platform/window/WindowSystem.h"

namespace manager {

void InstallDefaultErrorReport() {
  platform::SetLoopExceptionHook([](const Exception& error) {
    platform::ShowPlainMessage(L"Rivo", error.Message(), platform::kMbOk | platform::kMbIconError);
  });
}

}  // namespace manager
