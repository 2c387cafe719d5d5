// A request about a window that does not exist, made over the program's own
// X connection: what a late message to a window just destroyed looks like
// to the server. Apart from the tests, since Xlib's header defines names
// (Window, None, Status) that the window system uses too.
#pragma once

// Sends a client message to a window id that names no window, over the X
// connection of the SDL window that has the keyboard, and waits until the
// server has answered every request (the error reaches the program's
// handler on the way). Returns that id, or 0 when there is no such window or
// no X display behind it.
unsigned long SendToMissingWindow();
