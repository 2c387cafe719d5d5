// The headless back end: stands in for the display in tests.
// Supports: windows that exist only in memory (their shown picture is kept
// and can be read), input that tests inject (platform/window/Headless.h), a
// clock that moves only when a test moves it or a loop waits for its next
// timer, an in-memory clipboard and a chosen monitor layout. Leaves out:
// anything on a screen; a loop that would wait with no timer and no input
// raises instead of hanging.
#include <algorithm>

#include "platform/window/Core.h"
#include "platform/window/Headless.h"

namespace platform {
namespace detail {
namespace {

class HeadlessBackend final : public Backend {
 public:
  WindowBackend Kind() const override { return WindowBackend::Headless; }
  uint64_t Now() override { return clock; }
  void Poll() override {}
  void Wait(int64_t timeoutMs) override {
    // Nothing is queued, so only a timer can bring the next message: the
    // clock jumps to it. With no timer at all nothing could ever arrive, and
    // a test that waited would hang instead of failing.
    if (timeoutMs < 0)
      throw Exception(L"Pętla komunikatów czeka, a nic nie może nadejść (brak wejścia i zegarów).");
    clock += static_cast<uint64_t>(timeoutMs);
  }

  void CreateNative(Window&) override {}
  void DestroyNative(Window&) override {}
  void ShowNative(Window&, bool) override {}
  void SetTitleNative(Window&) override {}
  void SetBoundsNative(Window&) override {}
  void ActivateNative(Window& window) override {
    RawInput focus;
    focus.kind = RawInput::Kind::FocusGained;
    focus.window = window.Id();
    QueueInput(focus);
  }
  void Flush(Window&, const TRect&) override {}
  PixelView DisplayPixels(Window&) override { return {}; }

  void CaptureMouse(bool) override {}
  void ShowCursorNative(bool) override {}
  void SetCursorShapeNative(CursorShape) override {}
  std::optional<TPoint> CursorPosNative() override { return std::nullopt; }
  // As on a display, moving the pointer moves it over whatever window lies
  // there: the most recently activated shown window under it hears of it.
  void SetCursorPosNative(TPoint screen) override {
    Core& c = GetCore();
    std::vector<WindowId> order(c.activationOrder.rbegin(), c.activationOrder.rend());
    for (auto& [id, w] : c.windows) order.push_back(id);
    for (WindowId id : order) {
      Window* w = Window::Find(id);
      if (!w || !w->Visible() || !w->Bounds().Contains(screen.X, screen.Y)) continue;
      const TPoint client = w->ScreenToClient(screen);
      RawInput move;
      move.kind = RawInput::Kind::MouseMove;
      move.window = id;
      move.x = client.X;
      move.y = client.Y;
      QueueInput(move);
      return;
    }
  }
  void ClipCursorNative(const std::optional<TRect>&) override {}

  UnicodeString ClipboardText() override { return clipboard; }
  void SetClipboardText(const UnicodeString& text) override { clipboard = text; }
  std::vector<TRect> MonitorRects() override { return monitors; }

  uint64_t clock = 0;
  UnicodeString clipboard;
  std::vector<TRect> monitors{TRect{0, 0, 1280, 1024}};
};

HeadlessBackend& Headless() {
  Core& c = GetCore();
  if (c.backend->Kind() != WindowBackend::Headless)
    throw Exception(L"Sterowanie bez ekranu działa tylko z systemem okien bez ekranu.");
  return static_cast<HeadlessBackend&>(*c.backend);
}

RawInput Pointer(RawInput::Kind kind, WindowId window, int x, int y) {
  RawInput in;
  in.kind = kind;
  in.window = window;
  in.x = x;
  in.y = y;
  return in;
}

RawInput Key(RawInput::Kind kind, WindowId window, int vk) {
  RawInput in;
  in.kind = kind;
  in.window = window;
  in.virtualKey = vk;
  return in;
}

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace detail

namespace headless {

using detail::Headless;

void Inject(const RawInput& input) {
  Headless();
  detail::QueueInput(input);
}

void MouseMove(WindowId window, int x, int y) { Inject(detail::Pointer(RawInput::Kind::MouseMove, window, x, y)); }

void MouseDown(WindowId window, int x, int y, MouseButton button, int clicks) {
  RawInput in = detail::Pointer(RawInput::Kind::ButtonDown, window, x, y);
  in.button = button;
  in.clicks = clicks;
  Inject(in);
}

void MouseUp(WindowId window, int x, int y, MouseButton button) {
  RawInput in = detail::Pointer(RawInput::Kind::ButtonUp, window, x, y);
  in.button = button;
  Inject(in);
}

void Click(WindowId window, int x, int y) {
  MouseMove(window, x, y);
  MouseDown(window, x, y);
  MouseUp(window, x, y);
}

void Wheel(WindowId window, int x, int y, int notches) {
  RawInput in = detail::Pointer(RawInput::Kind::Wheel, window, x, y);
  in.notches = notches;
  Inject(in);
}

void KeyDown(WindowId window, int virtualKey) { Inject(detail::Key(RawInput::Kind::KeyDown, window, virtualKey)); }
void KeyUp(WindowId window, int virtualKey) { Inject(detail::Key(RawInput::Kind::KeyUp, window, virtualKey)); }

void PressKey(WindowId window, int virtualKey) {
  KeyDown(window, virtualKey);
  KeyUp(window, virtualKey);
}

void Type(WindowId window, const UnicodeString& text) {
  RawInput in;
  in.kind = RawInput::Kind::Text;
  in.window = window;
  in.text = text;
  Inject(in);
}

void Focus(WindowId window) {
  RawInput in;
  in.kind = RawInput::Kind::FocusGained;
  in.window = window;
  Inject(in);
}

void AdvanceClock(uint64_t ms) { Headless().clock += ms; }

void RunFor(uint64_t ms) {
  detail::HeadlessBackend& h = Headless();
  const uint64_t end = h.clock + ms;
  for (;;) {
    ProcessMessages();
    uint64_t next = end;
    for (const detail::TimerEntry& t : detail::GetCore().timers) next = std::min(next, std::max(t.due, h.clock));
    if (next <= h.clock && next < end) continue;  // a handler set a timer that is due already
    if (h.clock >= end) break;
    h.clock = next;
  }
}

void SetMonitors(const std::vector<TRect>& monitors) { Headless().monitors = monitors; }

}  // namespace headless
}  // namespace platform
