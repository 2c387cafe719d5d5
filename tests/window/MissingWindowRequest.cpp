// A request about a window that does not exist, over SDL's X connection.
#include "tests/window/MissingWindowRequest.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

unsigned long SendToMissingWindow() {
  SDL_Window* window = SDL_GetKeyboardFocus();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  Display* display = info.info.x11.display;
  // The program does not link Xlib: SDL loaded it.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return 0;
  using SendEvent = Status (*)(Display*, ::Window, Bool, long, XEvent*);
  using Sync = int (*)(Display*, Bool);
  auto send = reinterpret_cast<SendEvent>(dlsym(xlib, "XSendEvent"));
  auto sync = reinterpret_cast<Sync>(dlsym(xlib, "XSync"));
  dlclose(xlib);
  if (!send || !sync) return 0;
  // An id of the program's own range that was never given to a window.
  const XID missing = XAllocID(display);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = missing;
  event.xclient.format = 8;
  send(display, missing, False, NoEventMask, &event);
  sync(display, False);
  return missing;
}
