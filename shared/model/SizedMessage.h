// The one way the data model shows a message through its message owner, the
// system's sized message box. Until that box is part of the toolkit the
// message goes to the platform's plain box (caption and text, an OK button),
// which the window system and the tests replace; a handler may be installed
// in its place.
#pragma once

#include <functional>

#include "platform/Text.h"

class ShowMessages;

// The arguments of ShowMessages::ShowMessageSized: the design size, the
// button set, the auto-close time in milliseconds (0 or less: none) and the
// brightness (-1: the default). Returns the modal result.
using TSizedMessageHandler =
    std::function<int(ShowMessages* owner, const UnicodeString& caption, const UnicodeString& text, int width,
                      int height, int buttons, int autoCloseMs, int brightness)>;

int ShowSizedMessage(ShowMessages* owner, const UnicodeString& caption, const UnicodeString& text, int width,
                     int height, int buttons, int autoCloseMs, int brightness);
// Installs a handler (an empty one restores the plain box) and returns the
// previous one.
TSizedMessageHandler SetSizedMessageHandler(TSizedMessageHandler handler);
