// The lost-display watch on Xlib's I/O error exit handler.
#include "platform/window/LostDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/EndRequest.h"

namespace platform::detail {
namespace {

void OnDisplayLost(Display*, void*) { NoteDisplayLost(); }

// Xlib's own handler of a broken connection calls exit() itself, whose
// clean-up then waits on the dead connection for ever; this one only notes
// the loss, and the exit handler lets the program go on.
int OnIoError(Display*) {
  NoteDisplayLost();
  return 0;
}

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
  using IoHandler = int (*)(Display*);
  using SetIoHandler = IoHandler (*)(IoHandler);
  auto setExit = reinterpret_cast<SetExitHandler>(dlsym(xlib, "XSetIOErrorExitHandler"));
  auto setIo = reinterpret_cast<SetIoHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  // Without the exit handler, Xlib exits after any handler: nothing to win.
  if (setExit && setIo) {
    setExit(info.info.x11.display, OnDisplayLost, nullptr);
    setIo(OnIoError);
  }
  dlclose(xlib);
}

}  // namespace platform::detail
