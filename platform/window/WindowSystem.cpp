// The message loop of the GUI thread: queues, retrieval order, timers and
// nested loops, over whichever back end is current.
#include "platform/window/WindowSystem.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/UiDump.h"
#include "platform/window/Core.h"

namespace platform {
namespace detail {
namespace {

Core* g_core = nullptr;  // never freed: windows and timers may outlive static destructors

constexpr unsigned kMinimumTimerInterval = 10;

std::unique_ptr<Backend> MakeDefaultBackend() {
  const char* choice = std::getenv("RIVO_WINDOWS");
  if (choice && std::string(choice) == "headless") return MakeHeadlessBackend();
  if (choice && std::string(choice) == "sdl") return MakeSdlBackend();
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
    try {
      return MakeSdlBackend();
    } catch (const Exception&) {
      // No usable display after all: the program still runs, without windows on screen.
    }
  }
  return MakeHeadlessBackend();
}

// Counts a running loop for LoopDepth, also when a handler's exception leaves it.
struct LoopLevel {
  Core& core;
  explicit LoopLevel(Core& c) : core(c) { ++core.loopDepth; }
  ~LoopLevel() { --core.loopDepth; }
};

template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (...) {
    HandleLoopException();
  }
}

void DispatchToWindow(Message message) {
  if (Window* w = Window::Find(message.window)) Guarded([&] { w->Dispatch(message); });
}

bool HandlePosted(Core& c) {
  if (c.posted.empty()) return false;
  Posted p = std::move(c.posted.front());
  c.posted.pop_front();
  if (!p.isCall) {
    DispatchToWindow(p.message);
  } else if ((p.message.window == 0 || Window::Find(p.message.window)) && p.watch.Alive() && p.call) {
    Guarded(p.call);
  }
  return true;
}

// A key or a mouse button going down or up: what a test's click or key
// press becomes.
bool IsPressOrRelease(uint32_t message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK);
}

bool IsUserInput(uint32_t message) {
  return (message >= WM_KEYDOWN && message <= WM_CHAR) || (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL);
}

bool PaintPending(const Core& c) {
  for (const auto& [id, window] : c.windows)
    if (window->Visible() && !window->UpdateRect().IsEmpty()) return true;
  return false;
}

bool HandleInput(Core& c) {
  if (c.input.empty()) return false;
  Message m = c.input.front();
  c.input.pop_front();
  // Held by a box: the windows behind it take nothing, not even the
  // pointer's moves, so that nothing there reacts as if it had the pointer.
  if (c.inputHolder != 0 && m.window != c.inputHolder && IsUserInput(m.message)) return true;
  const bool counted = IsPressOrRelease(m.message);
  if (counted) UiDumpInputBegins();
  DispatchToWindow(m);
  // What the event changed is dumped after its paint, so that a test that
  // reads the dump finds it on the screen too; an event that changed
  // nothing is dumped at once.
  if (counted && !PaintPending(c)) UiDumpAfterInput();
  return true;
}

bool HandlePaint(Core& c) {
  for (auto& [id, window] : c.windows) {
    if (!window->Visible() || window->UpdateRect().IsEmpty()) continue;
    const WindowId paintedId = id;
    const TRect before = window->UpdateRect();
    struct LoopPaint {
      bool& flag;
      bool was;
      explicit LoopPaint(bool& f) : flag(f), was(std::exchange(f, true)) {}
      ~LoopPaint() { flag = was; }
    } loopPaint(c.loopPaints);
    DispatchToWindow(Message{paintedId, WM_PAINT, 0, 0});
    // A procedure that neither painted nor passed the message on must not
    // get WM_PAINT forever; what it invalidated meanwhile stays.
    if (Window* still = Window::Find(paintedId); still && still->UpdateRect() == before) still->BeginPaint();
    return true;
  }
  return false;
}

bool HandleTimer(Core& c, uint64_t limit) {
  const uint64_t now = c.backend->Now();
  const uint64_t upTo = std::min(now, limit);
  auto due = c.timers.end();
  for (auto it = c.timers.begin(); it != c.timers.end(); ++it) {
    if (it->due > upTo) continue;
    if (due == c.timers.end() || it->due < due->due || (it->due == due->due && it->order < due->order)) due = it;
  }
  if (due == c.timers.end()) return false;
  // However late the timer is, it fires once and its next period starts now.
  due->due = now + due->interval;
  const WindowId window = due->window;
  const uintptr_t id = due->id;
  if (window != 0) {
    DispatchToWindow(Message{window, WM_TIMER, id, 0});
  } else {
    SystemTimerProc proc = due->proc;  // the procedure may kill or reset its timer
    Guarded([&] { proc(id); });
  }
  return true;
}

// With nothing else to do: a window that went and left nothing to repaint
// is gone from the component dump too. Never a message handled.
bool WriteStaleDump() {
  UiDumpIfStale();
  return false;
}

// Handles one ready message in the Windows order; false when none is ready.
bool HandleOne(uint64_t timerLimit) {
  Core& c = GetCore();
  c.backend->Poll();
  return HandlePosted(c) || HandleInput(c) || HandlePaint(c) || HandleTimer(c, timerLimit) || WriteStaleDump();
}

void WaitForNext() {
  Core& c = GetCore();
  int64_t timeout = -1;
  const uint64_t now = c.backend->Now();
  for (const TimerEntry& t : c.timers) {
    const int64_t left = t.due > now ? static_cast<int64_t>(t.due - now) : 0;
    if (timeout < 0 || left < timeout) timeout = left;
  }
  c.backend->Wait(timeout);
}

void HandleOrWait() {
  if (!HandleOne(std::numeric_limits<uint64_t>::max())) WaitForNext();
}

}  // namespace

Backend::~Backend() = default;

Core& GetCore() {
  if (!g_core) {
    auto backend = MakeDefaultBackend();
    g_core = new Core;
    g_core->backend = std::move(backend);
  }
  return *g_core;
}

Core* CoreIfStarted() { return g_core; }

void HandleLoopException() {
  Core& c = GetCore();
  if (!c.exceptionHook) throw;
  LoopExceptionHook hook = c.exceptionHook;
  try {
    throw;
  } catch (const Exception& e) {
    hook(e);
  } catch (...) {
    hook(*Exception::CaptureCurrent());
  }
}

}  // namespace detail

using detail::GetCore;

void StartWindowSystem(WindowBackend backend) {
  detail::Core*& core = detail::g_core;
  if (core && !core->windows.empty()) throw Exception(L"Nie można zmienić systemu okien, gdy istnieją okna.");
  if (core) {
    // The old back end lets go of the display (and of the message box it
    // installed) before the new one takes them. Ids stay unique across
    // restarts: a stale id held somewhere must not name a new window or timer.
    core->backend.reset();
    const WindowId nextWindowId = core->nextWindowId;
    const uintptr_t nextSystemTimerId = core->nextSystemTimerId;
    *core = detail::Core{};
    core->nextWindowId = nextWindowId;
    core->nextSystemTimerId = nextSystemTimerId;
  } else {
    core = new detail::Core;
  }
  try {
    core->backend = backend == WindowBackend::Sdl ? detail::MakeSdlBackend() : detail::MakeHeadlessBackend();
  } catch (...) {
    core->backend = detail::MakeHeadlessBackend();  // the process keeps a working loop
    throw;
  }
}

WindowBackend CurrentWindowBackend() { return GetCore().backend->Kind(); }

uint64_t TickCount() { return GetCore().backend->Now(); }

void PostMessage(WindowId window, uint32_t message, WPARAM wParam, LPARAM lParam) {
  detail::Posted p;
  p.message = Message{window, message, wParam, lParam};
  GetCore().posted.push_back(std::move(p));
}

LRESULT SendMessage(WindowId window, uint32_t message, WPARAM wParam, LPARAM lParam) {
  Window* w = Window::Find(window);
  if (!w) return 0;
  Message m{window, message, wParam, lParam};
  return w->Dispatch(m);
}

void PostCall(WindowId window, LifeWatch watch, std::function<void()> call) {
  detail::Posted p;
  p.message.window = window;
  p.isCall = true;
  p.watch = std::move(watch);
  p.call = std::move(call);
  GetCore().posted.push_back(std::move(p));
}

bool IsMessageWaiting(WindowId window, uint32_t message) {
  detail::Core& c = GetCore();
  c.backend->Poll();
  for (const detail::Posted& p : c.posted)
    if (!p.isCall && p.message.window == window && p.message.message == message) return true;
  for (const Message& m : c.input)
    if (m.window == window && m.message == message) return true;
  return false;
}

void DropWaitingPresses() {
  detail::Core& c = GetCore();
  c.backend->Poll();
  std::erase_if(c.input, [](const Message& m) { return detail::IsPressOrRelease(m.message) || m.message == WM_CHAR; });
}

void PostQuitMessage(int exitCode) {
  detail::Core& c = GetCore();
  c.quit = true;
  c.quitCode = exitCode;
}

bool QuitRequested() { return GetCore().quit; }

int RunMessageLoop() {
  detail::Core& c = GetCore();
  {
    detail::LoopLevel level(c);
    while (!c.quit) detail::HandleOrWait();
  }
  c.quit = false;
  return c.quitCode;
}

void ProcessMessages() {
  const uint64_t limit = TickCount();
  while (detail::HandleOne(limit)) {
  }
}

ModalLoop::ModalLoop() = default;
ModalLoop::~ModalLoop() = default;

int ModalLoop::Run() {
  detail::Core& c = GetCore();
  running_ = true;
  ended_ = false;
  result_ = 0;
  struct Stop {
    bool& running;
    ~Stop() { running = false; }
  } stop{running_};
  detail::LoopLevel level(c);
  while (!ended_ && !c.quit) detail::HandleOrWait();
  return ended_ ? result_ : 0;
}

void ModalLoop::End(int result) {
  ended_ = true;
  result_ = result;
}

int LoopDepth() { return GetCore().loopDepth; }

bool PaintIsTheLoops() { return GetCore().loopPaints; }

InputHold::InputHold(WindowId window) : previous_(GetCore().inputHolder) { GetCore().inputHolder = window; }

InputHold::~InputHold() { GetCore().inputHolder = previous_; }

WindowId InputHolder() { return GetCore().inputHolder; }

LoopExceptionHook SetLoopExceptionHook(LoopExceptionHook hook) {
  LoopExceptionHook previous = std::move(GetCore().exceptionHook);
  GetCore().exceptionHook = std::move(hook);
  return previous;
}

void SetTimer(WindowId window, uintptr_t id, unsigned intervalMs) {
  detail::Core& c = GetCore();
  if (!Window::Find(window)) return;
  const unsigned interval = std::max(intervalMs, detail::kMinimumTimerInterval);
  const uint64_t due = c.backend->Now() + interval;
  for (detail::TimerEntry& t : c.timers) {
    if (t.window == window && t.id == id) {
      t.interval = interval;
      t.due = due;
      return;
    }
  }
  c.timers.push_back(detail::TimerEntry{window, id, interval, due, c.nextTimerOrder++, {}});
}

bool KillTimer(WindowId window, uintptr_t id) {
  auto& timers = GetCore().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const detail::TimerEntry& t) { return t.window == window && t.id == id; });
  if (it == timers.end()) return false;
  timers.erase(it);
  return true;
}

uintptr_t SetSystemTimer(unsigned intervalMs, SystemTimerProc proc) {
  detail::Core& c = GetCore();
  const unsigned interval = std::max(intervalMs, detail::kMinimumTimerInterval);
  const uintptr_t id = c.nextSystemTimerId++;
  c.timers.push_back(detail::TimerEntry{0, id, interval, c.backend->Now() + interval, c.nextTimerOrder++, std::move(proc)});
  return id;
}

bool KillSystemTimer(uintptr_t timerId) { return timerId != 0 && KillTimer(0, timerId); }

}  // namespace platform
