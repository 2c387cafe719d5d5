// The watch on the X connections: Xlib's I/O error exit handler and its
// protocol error handler.
#include "platform/window/DisplayErrors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>

#include "platform/EndRequest.h"

namespace platform::detail {
namespace {

using GetErrorText = int (*)(Display*, int, char*, int);
GetErrorText getErrorText = nullptr;

void OnDisplayLost(Display*, void*) { NoteDisplayLost(); }

// Xlib's own handler of a broken connection calls exit() itself, whose
// clean-up then waits on the dead connection for ever; this one only notes
// the loss, and the exit handler lets the program go on.
int OnIoError(Display*) {
  NoteDisplayLost();
  return 0;
}

// An error comes back long after its request: a message to a window that
// was destroyed meanwhile (SDL wakes its wait by a message to a window over
// a second connection, which can reach the server after that window's
// destruction over the first), a change of a window that just went. The
// program no longer cares about that window; ending it would lose the
// session. Xlib's error text reads only its own tables: no request is made.
int OnProtocolError(Display* display, XErrorEvent* e) {
  char name[80] = "";
  if (getErrorText) getErrorText(display, e->error_code, name, static_cast<int>(sizeof name));
  std::fprintf(stderr, "X protocol error ignored: %s (code %d), request %d.%d, resource 0x%lx\n", name,
               e->error_code, e->request_code, e->minor_code, e->resourceid);
  return 0;
}

}  // namespace

void WatchDisplayErrors(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
  // SDL loads Xlib itself: the functions are looked up in the copy it loaded.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using ExitHandler = void (*)(Display*, void*);
  using SetExitHandler = ExitHandler (*)(Display*, ExitHandler, void*);
  using IoHandler = int (*)(Display*);
  using SetIoHandler = IoHandler (*)(IoHandler);
  using ErrorHandler = int (*)(Display*, XErrorEvent*);
  using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
  auto setExit = reinterpret_cast<SetExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler"));
  auto setIo = reinterpret_cast<SetIoHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  // Without the exit handler, Xlib exits after any handler: nothing to win.
  if (setExit && setIo) {
    setExit(info.info.x11.display, OnDisplayLost, nullptr);
    setIo(OnIoError);
  }
  // The handler is the process's, for SDL's other connection too. SDL's own
  // one, replaced here, restores a changed display mode and then calls
  // Xlib's, which exits: the back end changes no display mode.
  getErrorText = reinterpret_cast<GetErrorText>(dlsym(xlib, "XGetErrorText"));
  if (auto setError = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"))) setError(OnProtocolError);
  // Xlib stays loaded while SDL's video is up, and only Xlib calls the
  // handler: the text function looked up here stays valid for it.
  dlclose(xlib);
}

}  // namespace platform::detail
