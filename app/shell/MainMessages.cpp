// The main window's message seam: its own box, else the platform's plain box.
#include "app/shell/MainMessages.h"

#include "app/shell/MainFormUnit.h"
#include "shared/ui/ShowMessagesExtended.h"

namespace shell {

int ShowMainMessage(const UnicodeString& caption, const UnicodeString& text, unsigned buttons) {
  const unsigned set = buttons & 0x0F;
  if (MainMessagesReady() && (set == platform::kMbOk || set == platform::kMbYesNo))
    return MainMessages().ShowMessage(caption, text, set == platform::kMbYesNo ? kMsgButtonsNoYes : kMsgButtonsOk, 0);
  return platform::ShowPlainMessage(caption, text, buttons);
}

void ShowNotDone(const UnicodeString& caption, const UnicodeString& what, const UnicodeString& reason) {
  ShowMainMessage(caption, what + (reason.empty() ? UnicodeString() : L"\n" + reason));
}

}  // namespace shell
