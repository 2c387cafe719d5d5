// How the data model tells the therapist why it refused an operation. The
// host sets the function object to its own message box; while none is set,
// the platform's plain message box shows the text.
#pragma once

#include <functional>

#include "platform/Text.h"

namespace model {

using TModelMessageHandler = std::function<void(const UnicodeString& text)>;

// Shows the text through the handler that is set.
void ShowModelMessage(const UnicodeString& text);
// Sets the handler (an empty one restores the plain message box) and
// returns the previous one.
TModelMessageHandler SetModelMessageHandler(TModelMessageHandler handler);

}  // namespace model
