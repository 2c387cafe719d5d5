// Inside the window system (not for other modules): the state of the one
// GUI thread's queues, timers and input, and the interface every back end
// implements. Stands in for the part of the Windows kernel behind the
// message functions.
// Supports: what WindowSystem.cpp, Window.cpp, Desktop.cpp and the back ends
// share. Leaves out: anything a caller outside the window system may use.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/window/Desktop.h"
#include "platform/window/RawInput.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace platform {

struct WindowAccess {
  static TRect& Bounds(Window& w) { return w.bounds_; }
  static bool Borderless(const Window& w) { return w.borderless_; }
};

namespace detail {

// One back end: SDL or headless. All calls come from the GUI thread.
class Backend {
 public:
  virtual ~Backend();
  virtual WindowBackend Kind() const = 0;
  virtual uint64_t Now() = 0;
  // Hands every pending native event to QueueInput without waiting.
  virtual void Poll() = 0;
  // Waits until an event arrives or timeoutMs passed (-1: no timer is due,
  // wait for an event), handing what arrives to QueueInput.
  virtual void Wait(int64_t timeoutMs) = 0;

  virtual void CreateNative(Window& window) = 0;
  virtual void DestroyNative(Window& window) = 0;
  virtual void ShowNative(Window& window, bool show) = 0;
  virtual void SetTitleNative(Window& window) = 0;
  virtual void SetBoundsNative(Window& window) = 0;
  virtual void ActivateNative(Window& window) = 0;
  // Shows the rectangle (client coordinates) of the window's surface.
  virtual void Flush(Window& window, const TRect& rect) = 0;
  // The pixels the display itself shows for a shown window, when the window
  // can present into them directly (32-bit B, G, R, x of the window's size);
  // empty otherwise, and the window keeps a picture of its own.
  virtual PixelView DisplayPixels(Window& window) = 0;

  virtual void CaptureMouse(bool capture) = 0;
  virtual void ShowCursorNative(bool visible) = 0;
  virtual void SetCursorShapeNative(CursorShape shape) = 0;
  virtual std::optional<TPoint> CursorPosNative() = 0;  // none: the last position the input reported
  virtual void SetCursorPosNative(TPoint screen) = 0;
  virtual void ClipCursorNative(const std::optional<TRect>& screenRect) = 0;

  virtual UnicodeString ClipboardText() = 0;
  virtual void SetClipboardText(const UnicodeString& text) = 0;
  virtual std::vector<TRect> MonitorRects() = 0;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
// Raises Exception when SDL cannot open a display.
std::unique_ptr<Backend> MakeSdlBackend();

struct Posted {
  Message message;
  bool isCall = false;
  LifeWatch watch;
  std::function<void()> call;
};

struct TimerEntry {
  WindowId window = 0;  // 0: a system timer
  uintptr_t id = 0;
  unsigned interval = 0;
  uint64_t due = 0;
  uint64_t order = 0;  // creation order, breaks ties between equal due times
  SystemTimerProc proc;
};

struct CaretData {
  WindowId window = 0;
  TRect rect;
  int hideCount = 1;
  bool drawn = false;
  uintptr_t blinkTimer = 0;
};

struct Core {
  std::unique_ptr<Backend> backend;
  std::map<WindowId, Window*> windows;  // ids grow, so this is the creation order
  WindowId nextWindowId = 1;

  std::deque<Posted> posted;
  std::deque<Message> input;
  std::vector<TimerEntry> timers;
  uintptr_t nextSystemTimerId = 1;
  uint64_t nextTimerOrder = 0;

  bool quit = false;
  int quitCode = 0;
  int loopDepth = 0;
  bool loopPaints = false;  // the WM_PAINT under way is the loop's own, not one a handler sent
  LoopExceptionHook exceptionHook;

  std::array<uint8_t, 256> keys{};  // bit 7 down, bit 0 toggled
  WindowId capture = 0;
  WindowId active = 0;
  // Asked to become active, the server's notice not in yet. Hidden before
  // the notice comes, it would take the keyboard with it.
  WindowId activating = 0;
  std::vector<WindowId> activationOrder;  // most recently activated last
  WindowId hover = 0;  // the window the pointer was last reported over
  // By button key (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON): the window its last
  // press went to, and whether its next release goes with a dropped press.
  std::array<WindowId, 8> lastPress{};
  std::array<bool, 8> releaseDropped{};
  WindowId inputHolder = 0;  // InputHold: the one window input reaches, 0 for all
  TPoint cursor;        // screen coordinates
  int cursorCount = 0;
  CursorShape cursorShape = CursorShape::Arrow;
  std::optional<TRect> cursorClip;
  CaretData caret;
};

// The state, starting the default back end on first use.
Core& GetCore();
// The state if a back end runs, else null (for destructors at exit).
Core* CoreIfStarted();
// Turns a raw input record into window messages on the input queue.
void QueueInput(const RawInput& input);
// The caret's part of presenting: invert its rectangle in the surface.
void InvertCaret(Window& window);
// Forgets a destroyed window everywhere (timers, capture, caret, focus).
void ForgetWindow(WindowId id);
// When the active window goes away, the one activated before it that is
// still shown takes the keyboard, as Windows activates the next window.
void ActivateNext(WindowId leaving);
// Handles the exception being caught now through the loop's hook, or
// rethrows it when there is none.
void HandleLoopException();

}  // namespace detail
}  // namespace platform
