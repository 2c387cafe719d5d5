// The resource manager unit's message box, shared by the screens that have
// none of their own (the patient dialog, the developer window, the help
// panel). Only the resource
// manager's window sets it up on its screen; in the main window's mode it
// stays unset and shows every message in the platform's plain box, with the
// caption, the text and an OK button.
#pragma once

#include "platform/Text.h"

class ShowMessagesExtended;

// Made at the program's start (the first call) and kept to the end of the
// process.
ShowMessagesExtended& SharedMessages();

namespace manager {

// A notice or an error with its OK button.
void Notice(const UnicodeString& caption, const UnicodeString& text);
// A question with No and Yes: true only for Yes.
bool Asked(const UnicodeString& caption, const UnicodeString& text);

}  // namespace manager
