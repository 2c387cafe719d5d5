// The main window's message seam over the platform's plain box.
#include "app/shell/MainMessages.h"

namespace shell {

int ShowMainMessage(const UnicodeString& caption, const UnicodeString& text, unsigned buttons) {
  return platform::ShowPlainMessage(caption, text, buttons);
}

}  // namespace shell
