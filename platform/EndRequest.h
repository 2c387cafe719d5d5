// Stands in for the messages with which Windows asks a running program to
// end from outside (WM_QUERYENDSESSION/WM_ENDSESSION at log-off or shut-down,
// the task manager's close): the signals SIGTERM, SIGINT and SIGHUP.
// Supports: one handler per process, called on the GUI thread from the
// message loop (a system timer polls what the signal handler noted), so the
// handler may close windows and end the loop like any other event.
// The display going away (the X server ended or its connection broke) is
// such a request too: the program can show nothing more, but it still
// saves what it would save at log-off, and its exit status tells of the
// loss.
// Leaves out: refusing to end (WM_QUERYENDSESSION's answer), any other
// signal.
#pragma once

#include <functional>

#include "platform/Api.h"

namespace platform {

// Installs the signal handlers and calls onEndRequest from the message loop
// once after the first of those signals arrived; from then on a further
// signal ends the process at once, as without the watch. A later call
// replaces the handler; an empty one stops the watch.
RIVO_API void WatchEndRequests(std::function<void()> onEndRequest);

// Called by the window back end when its display is gone (may be called
// from inside the display library, any number of times): noted like a
// signal, handed on by the watch.
RIVO_API void NoteDisplayLost();
RIVO_API bool DisplayLost();

}  // namespace platform
