// The SDL back end's watch on its X connections. Xlib ends the process with
// exit() when the connection breaks (the X server ended), from inside
// whichever call noticed it, and its default handler of a protocol error
// (a request about a window that is already gone, answered late) does the
// same. Apart from the back end, since Xlib's header defines names (Window,
// None, Status) that the window system uses too.
#pragma once

struct SDL_Window;

namespace platform::detail {

// Makes a broken connection of this window's display a call of
// NoteDisplayLost (EndRequest.h) instead of exit(); Xlib's calls on that
// connection do nothing from then on. Makes a protocol error on any of the
// process's X connections one line on the standard error (its code, the
// request's major and minor codes, the resource) and lets the program go on.
// Called once SDL's video is up: SDL puts its own handler in place when it
// opens the display, and puts back the one it found after the requests it
// guards for a while, so this one stays. Nothing on other video drivers; the
// lost display is left to Xlib's own handler on an Xlib without the exit
// handler (before 1.7).
void WatchDisplayErrors(SDL_Window* window);

}  // namespace platform::detail
