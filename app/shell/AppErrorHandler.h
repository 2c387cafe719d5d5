// The application's last line of defence: every exception that an event
// handler of the main program (or a plug-in called from it) lets escape the
// message loop is named in Polish by its class name and shown, and the
// program goes on.
#pragma once

#include "platform/Exception.h"
#include "platform/Text.h"

namespace shell {

struct ErrorMessage {
  UnicodeString caption;
  UnicodeString text;
};

// The caption and text for an exception. Classes are recognised by name, so
// a plug-in's own copy of a class is known like the program's.
ErrorMessage ChooseErrorMessage(const Exception& error);

// Sets a muted (or unreadable) master volume to full, so the therapist hears
// what follows, then shows the chosen message with an OK button.
void OnAppException(const Exception& error);

// Makes OnAppException the message loop's exception hook.
void InstallAppExceptionHandler();

}  // namespace shell
