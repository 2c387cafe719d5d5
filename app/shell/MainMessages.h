// The one way the main window and its handlers put a question or a message
// in front of the therapist: the main window's own box (MainMessages) once
// it is built on the main screen, the platform's plain box with the same
// caption, text and buttons before that, after the screen has gone, and
// while the own box is already showing another message.
#pragma once

#include "platform/PlainMessage.h"
#include "platform/Text.h"

namespace shell {

// Shows the message with the button set of `buttons` (platform::kMbOk,
// platform::kMbYesNo) and returns the answer: 1 OK, 2 Cancel, 6 Yes, 7 No.
int ShowMainMessage(const UnicodeString& caption, const UnicodeString& text, unsigned buttons = platform::kMbOk);

// A step that failed for a cause outside the program (a full disk, a file
// that cannot be replaced): what was not done, then why, with an OK button.
void ShowNotDone(const UnicodeString& caption, const UnicodeString& what, const UnicodeString& reason);

}  // namespace shell
