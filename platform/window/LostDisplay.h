// The SDL back end's watch on its X connection: Xlib ends the process with
// exit() when the connection breaks (the X server ended), from inside
// whichever call noticed it. Apart from the back end, since Xlib's header
// defines names (Window, None, Status) that the window system uses too.
#pragma once

struct SDL_Window;

namespace platform::detail {

// Makes a broken connection of this window's display a call of
// NoteDisplayLost (EndRequest.h) instead of exit(); Xlib's calls on that
// connection do nothing from then on. Nothing on other video drivers or an
// Xlib without the exit handler (before 1.7).
void WatchLostDisplay(SDL_Window* window);

}  // namespace platform::detail
