// Holding a drill's timers while one of its boxes is up, and painting the
// drill's screen as it is before the box darkens a copy of it.
#include "plugins/common/BoxTimersPause.h"

#include "platform/forms/Timer.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicForm.h"

namespace plugin {

CBoxTimersPause::CBoxTimersPause(std::initializer_list<TTimer*> timers, CGraphicForm* form) {
  for (TTimer* timer : timers) {
    if (!timer || !timer->Enabled()) continue;
    timer->SetEnabled(false);
    stopped_.push_back(timer);
  }
  if (form && form->DisplayManager()) form->DisplayManager()->RepaintWindow();
}

CBoxTimersPause::~CBoxTimersPause() {
  for (TTimer* timer : stopped_)
    if (!timer->Enabled()) timer->SetEnabled(true);
}

}  // namespace plugin
