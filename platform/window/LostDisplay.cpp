// The lost-display watch on Xlib's I/O error exit handler.
#include "platform/window/LostDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/EndRequest.h"

namespace platform::detail {
namespace {

void OnDisplayLost(Display*, void*) { NoteDisplayLost(); }

}  // namespace

void WatchLostDisplay(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return;
  // SDL loads Xlib itself: the function is looked up in the copy it loaded.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!xlib) return;
  using ExitHandler = void (*)(Display*, void*);
  using SetExitHandler = ExitHandler (*)(Display*, ExitHandler, void*);
  if (auto set = reinterpret_cast<SetExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler")))
    set(info.info.x11.display, OnDisplayLost, nullptr);
  dlclose(xlib);
}

}  // namespace platform::detail
