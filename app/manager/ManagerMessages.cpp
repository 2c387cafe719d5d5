// The shared message box.
#include "app/manager/ManagerMessages.h"

#include "shared/ui/ShowMessagesExtended.h"

ShowMessagesExtended& SharedMessages() {
  // Left to the end of the process: the windows that host it go in any order.
  static auto* box = new ShowMessagesExtended;
  return *box;
}

namespace manager {

void Notice(const UnicodeString& caption, const UnicodeString& text) {
  SharedMessages().ShowMessage(caption, text, kMsgButtonsOk, 0);
}

bool Asked(const UnicodeString& caption, const UnicodeString& text) {
  return SharedMessages().ShowMessage(caption, text, kMsgButtonsNoYes, 0) == kMsgResultYes;
}

}  // namespace manager
