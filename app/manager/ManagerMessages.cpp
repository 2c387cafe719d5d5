// The shared message box.
#include "app/manager/ManagerMessages.h"

#include "shared/ui/ShowMessagesExtended.h"

ShowMessagesExtended& SharedMessages() {
  // Left to the end of the process: the windows that host it go in any order.
  static auto* box = new ShowMessagesExtended;
  return *box;
}
