// The sized message through the installed handler, else the plain box.
#include "shared/model/SizedMessage.h"

#include <utility>

#include "platform/PlainMessage.h"

namespace {

// The local static is built on first use, so a handler can be installed even during another file's
// static initialisation.
TSizedMessageHandler& Handler() {
  static TSizedMessageHandler handler;
  return handler;
}

}  // namespace

int ShowSizedMessage(ShowMessages* owner, const UnicodeString& caption, const UnicodeString& text, int width,
                     int height, int buttons, int autoCloseMs, int brightness) {
  // Calls a copy, so a handler that replaces itself while running does not destroy the closure
  // being executed.
  if (TSizedMessageHandler handler = Handler())
    return handler(owner, caption, text, width, height, buttons, autoCloseMs, brightness);
  return platform::ShowPlainMessage(caption, text, platform::kMbOk);
}

TSizedMessageHandler SetSizedMessageHandler(TSizedMessageHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}
