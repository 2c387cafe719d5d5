// The handler that shows the data model's refusals.
#include "shared/model/ModelMessage.h"

#include <utility>

#include "platform/PlainMessage.h"

namespace model {
namespace {

// The function-local static is built on first use, so a call made while other files' globals are
// still being initialised already finds a usable handler.
TModelMessageHandler& Handler() {
  static TModelMessageHandler handler;
  return handler;
}

}  // namespace

void ShowModelMessage(const UnicodeString& text) {
  if (const TModelMessageHandler& handler = Handler()) {
    handler(text);
    return;
  }
  platform::ShowPlainMessage(L"Rivo", text, platform::kMbOk | platform::kMbIconError);
}

TModelMessageHandler SetModelMessageHandler(TModelMessageHandler handler) {
  // The old handler comes back by value, so a caller can restore it later.
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace model
