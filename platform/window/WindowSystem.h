// Stands in for the Windows message loop of the GUI thread: the message
// queue with posted messages, input, paint and timers, the window timers
// (SetTimer on a window) and the system timers without a window (SetTimer
// with a timer procedure), PostMessage/SendMessage, the quit message and the
// nested modal loops of modal forms and message boxes; plus the deferred
// calls a form posts to itself.
// Supports: the Windows order of retrieval (posted messages first, then
// input, then paint, timers last, each timer coalesced to one WM_TIMER
// however late it is), nested loops that end with a result, a hook for
// exceptions escaping a handler (the application object's), and two back
// ends: SDL (real windows; waits with SDL_WaitEventTimeout until the next
// timer is due, starts no timer thread) and headless (in-memory windows,
// injected input and a clock that moves only when a test moves it).
// Leaves out: threads (everything runs on the GUI thread), message filters
// and hooks, WM_QUIT as a message a handler could see.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Api.h"
#include "platform/Exception.h"
#include "platform/window/Liveness.h"
#include "platform/window/Messages.h"

namespace platform {

enum class WindowBackend { Headless, Sdl };

// Selects the back end. With no call, the first use picks SDL when a display
// is there (DISPLAY or WAYLAND_DISPLAY set and SDL starts) and headless
// otherwise; RIVO_WINDOWS=headless or =sdl forces one. Starting again resets
// the queues, timers and input state; it is refused while windows exist.
// Starting SDL without a display raises Exception and leaves the headless
// back end in place.
RIVO_API void StartWindowSystem(WindowBackend backend);
RIVO_API WindowBackend CurrentWindowBackend();

// Milliseconds of the window system's clock (GetTickCount): real time for
// SDL, the controllable clock when headless.
RIVO_API uint64_t TickCount();

// --- Posting and sending -------------------------------------------------
// A message for a window that is gone by the time it would be handled is
// dropped.
RIVO_API void PostMessage(WindowId window, uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0);
// Calls the window's procedure now; 0 for a window that does not exist.
RIVO_API LRESULT SendMessage(WindowId window, uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues a call among the posted messages: it runs after the message being
// handled now and everything posted before it. It is dropped when the watch
// is dead by then, or when window is not 0 and that window is gone.
RIVO_API void PostCall(WindowId window, LifeWatch watch, std::function<void()> call);
// Whether a message of that number for that window waits in the posted or
// input queue (PeekMessage with PM_NOREMOVE).
RIVO_API bool IsMessageWaiting(WindowId window, uint32_t message);
// Drops the presses and releases of keys and pointer buttons, and the typed
// characters, that wait for any window, the back end's not yet fetched among
// them: input given before a window came up was meant for what stood there
// before it. The pointer's moves stay.
RIVO_API void DropWaitingPresses();
// Ends the running loops: every modal loop returns, then RunMessageLoop
// returns the code.
RIVO_API void PostQuitMessage(int exitCode);
RIVO_API bool QuitRequested();

// --- Loops ---------------------------------------------------------------
// The program's main loop: handles messages, waiting for the next one, until
// PostQuitMessage; returns its code (and clears the quit request).
RIVO_API int RunMessageLoop();
// Handles everything that is ready now (Application->ProcessMessages): the
// queues, pending paints and the timers due when it was called; never waits.
RIVO_API void ProcessMessages();

// A nested loop, as a modal form or message box runs it: Run handles
// messages until End (from any handler, timers included) and returns End's
// result; a quit request ends it with 0 and stays set for the outer loops.
class RIVO_API ModalLoop {
 public:
  ModalLoop();
  virtual ~ModalLoop();
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  int Run();
  void End(int result);
  bool Running() const { return running_; }

 private:
  bool running_ = false;
  bool ended_ = false;
  int result_ = 0;
};
// How many loops run now (the main loop counts as one).
RIVO_API int LoopDepth();
// Whether the WM_PAINT being handled was dispatched by a message loop (a
// window with something to repaint when nothing else was ready), not sent
// by a handler in the middle of its work (Window::Update).
RIVO_API bool PaintIsTheLoops();

// While one lives, the pointer and the keys reach only its window; what is
// meant for the program's other windows is dropped. A plain message box
// holds the windows behind it so, as a Windows message box disables the
// window it is shown over: nothing behind it can be clicked, and no second
// box be opened from there. Holds nest; the innermost one counts. Every
// modal window of the program (a box, a dialog) holds input while it is up.
class RIVO_API InputHold {
 public:
  explicit InputHold(WindowId window);
  ~InputHold();
  InputHold(const InputHold&) = delete;
  InputHold& operator=(const InputHold&) = delete;

 private:
  WindowId previous_ = 0;
};
// The window the innermost hold gives input to, 0 when none holds it.
RIVO_API WindowId InputHolder();

// Receives what a handler raised instead of letting it leave the loop (the
// application object's exception handler). Without a hook the exception
// leaves the loop call. Returns the previous hook.
using LoopExceptionHook = std::function<void(const Exception&)>;
RIVO_API LoopExceptionHook SetLoopExceptionHook(LoopExceptionHook hook);

// --- Timers --------------------------------------------------------------
// A window timer sends WM_TIMER with wParam = id to the window's procedure
// every interval ms (at least 10, as on Windows). Setting an existing id
// restarts it. Destroying the window kills its timers.
RIVO_API void SetTimer(WindowId window, uintptr_t id, unsigned intervalMs);
RIVO_API bool KillTimer(WindowId window, uintptr_t id);
// A system timer without a window calls its procedure with its id. Ids are
// never 0 and never reused.
using SystemTimerProc = std::function<void(uintptr_t timerId)>;
RIVO_API uintptr_t SetSystemTimer(unsigned intervalMs, SystemTimerProc proc);
RIVO_API bool KillSystemTimer(uintptr_t timerId);

}  // namespace platform
