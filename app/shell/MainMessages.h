// The one way the main window and its handlers put a question or a message
// in front of the therapist. Until the toolkit's own modal box is bound to
// the main screen, every message goes to the platform's plain box with the
// same caption, text and buttons; replacing the body of ShowMainMessage is
// all it takes to move every caller over.
#pragma once

#include "platform/PlainMessage.h"
#include "platform/Text.h"

namespace shell {

// Shows the message with the button set of `buttons` (platform::kMbOk,
// platform::kMbYesNo) and returns the answer: 1 OK, 2 Cancel, 6 Yes, 7 No.
int ShowMainMessage(const UnicodeString& caption, const UnicodeString& text, unsigned buttons = platform::kMbOk);

}  // namespace shell
