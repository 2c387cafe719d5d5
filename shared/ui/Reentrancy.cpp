// The guard behind GuardedCall, out of line so the header needs no form.
#include "shared/ui/Reentrancy.h"

#include "shared/ui/GraphicForm.h"

TLifeGuard::TLifeGuard(const CGraphicComponent* component)
    : component_(component->Watch()),
      form_(component->Form() ? component->Form()->FormWatch() : platform::LifeWatch{}) {}
