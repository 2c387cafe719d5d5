// Input state of the GUI thread: raw input turned into window messages,
// capture, keyboard state, cursor, caret, clipboard and screen metrics.
#include "platform/window/Desktop.h"

#include <algorithm>
#include <utility>

#include "platform/window/Core.h"
#include "platform/window/KeyTable.h"

namespace platform {

using detail::Core;
using detail::GetCore;

namespace detail {
namespace {

// Back ends hand native events to QueueInput, which updates the key table, pointer position and
// active window in Core and appends the resulting window messages to its input queue. Pointer
// messages go to the capturing window if there is one, key and text messages to the active window.
// The public functions read and change that same state and pass on to the back end what the
// display must know. The caret is drawn by inverting pixels of the window's surface, so its drawn
// flag must match them: it is undrawn before its rectangle changes, and a system timer toggles it
// while shown.
constexpr unsigned kCaretBlinkMs = 530;

bool KeyDown(const Core& c, int vk) { return (c.keys[vk & 0xFF] & 0x80) != 0; }

WPARAM MouseKeyFlags(const Core& c) {
  WPARAM f = 0;
  if (KeyDown(c, VK_LBUTTON)) f |= MK_LBUTTON;
  if (KeyDown(c, VK_RBUTTON)) f |= MK_RBUTTON;
  if (KeyDown(c, VK_MBUTTON)) f |= MK_MBUTTON;
  if (KeyDown(c, VK_SHIFT)) f |= MK_SHIFT;
  if (KeyDown(c, VK_CONTROL)) f |= MK_CONTROL;
  return f;
}

// The toggle bit flips on fresh presses only, or a held Caps Lock would flicker with auto-repeat.
// From 0x00 a press gives 0x81, its release 0x01, the next press 0x80.
void Press(Core& c, int vk, bool repeat) {
  uint8_t& k = c.keys[vk & 0xFF];
  if (!repeat) k ^= 0x01;
  k |= 0x80;
}

void Release(Core& c, int vk) { c.keys[vk & 0xFF] &= 0x7F; }

int ButtonKey(MouseButton b) {
  switch (b) {
    case MouseButton::Right:
      return VK_RBUTTON;
    case MouseButton::Middle:
      return VK_MBUTTON;
    default:
      return VK_LBUTTON;
  }
}

// Relies on a button's down, up and double-click messages having consecutive numbers, as in
// Windows: left is 0x0201, 0x0202, 0x0203.
uint32_t ButtonMessage(MouseButton b, int kind /* 0 down, 1 up, 2 double */) {
  const uint32_t base = b == MouseButton::Right ? WM_RBUTTONDOWN : b == MouseButton::Middle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
  return base + static_cast<uint32_t>(kind);
}

void Queue(Core& c, WindowId window, uint32_t message, WPARAM w = 0, LPARAM l = 0) {
  c.input.push_back(Message{window, message, w, l});
}

// These are queued, not sent, so by the time a handler runs Core's active window already has its
// new value.
void Activation(Core& c, WindowId window, bool active) {
  Queue(c, window, WM_NCACTIVATE, active ? 1 : 0);
  Queue(c, window, WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE);
  Queue(c, window, active ? WM_SETFOCUS : WM_KILLFOCUS);
}

void DrawCaretToggle(Core& c) {
  Window* w = Window::Find(c.caret.window);
  if (!w) return;
  InvertCaret(*w);
  c.caret.drawn = !c.caret.drawn;
  c.backend->Flush(*w, c.caret.rect.Intersect(TRect{0, 0, w->ClientWidth(), w->ClientHeight()}));
}

void StopBlink(Core& c) {
  if (c.caret.blinkTimer) KillSystemTimer(c.caret.blinkTimer);
  c.caret.blinkTimer = 0;
}

// Stopping first keeps a single timer alive and makes the blink period start afresh.
void StartBlink(Core& c) {
  StopBlink(c);
  c.caret.blinkTimer = SetSystemTimer(kCaretBlinkMs, [](uintptr_t) { DrawCaretToggle(GetCore()); });
}

void Undraw(Core& c) {
  if (c.caret.drawn) DrawCaretToggle(c);
}

TPoint ClampToClip(const Core& c, TPoint p) {
  if (!c.cursorClip) return p;
  const TRect& r = *c.cursorClip;
  // Right and Bottom are exclusive: with Left 0 and Right 100, an x of 150 becomes 99. The inner
  // max keeps the upper bound from falling below the lower one, which std::clamp requires.
  return {std::clamp(p.X, r.Left, std::max(r.Left, r.Right - 1)), std::clamp(p.Y, r.Top, std::max(r.Top, r.Bottom - 1))};
}

}  // namespace

void InvertCaret(Window& window) {
  Core& c = GetCore();
  const TRect r = c.caret.rect.Intersect(TRect{0, 0, window.ClientWidth(), window.ClientHeight()});
  PixelView s = window.Surface();
  // XOR flips the three colour bytes and leaves the top one, so a second call restores the
  // picture: 0x00123456 becomes 0x00EDCBA9 and then 0x00123456 again.
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) s.Row(y)[x] ^= 0x00FFFFFFu;
}

// The lastPress entries stay, so that QueueInput still recognises the second press of a double
// click whose first press went to the window now gone.
void ForgetWindow(WindowId id) {
  Core& c = GetCore();
  std::erase_if(c.timers, [id](const TimerEntry& t) { return t.window == id; });
  std::erase_if(c.input, [id](const Message& m) { return m.window == id; });
  if (c.caret.window == id) {
    StopBlink(c);
    c.caret = CaretData{};
  }
  if (c.capture == id) {
    c.capture = 0;
    c.backend->CaptureMouse(false);
  }
  if (c.active == id) c.active = 0;
  if (c.activating == id) c.activating = 0;
  if (c.hover == id) c.hover = 0;
  std::erase(c.activationOrder, id);
}

void ActivateNext(WindowId leaving) {
  Core& c = GetCore();
  for (auto it = c.activationOrder.rbegin(); it != c.activationOrder.rend(); ++it) {
    Window* w = Window::Find(*it);
    if (*it != leaving && w && w->Visible()) {
      // Return directly after this call: activation may reorder activationOrder, and the iterator
      // must not be used afterwards.
      w->Activate();
      return;
    }
  }
}

void QueueInput(const RawInput& in) {
  Core& c = GetCore();
  Window* source = Window::Find(in.window);
  if (!source) return;
  using K = RawInput::Kind;
  const bool pointer = in.kind == K::MouseMove || in.kind == K::ButtonDown || in.kind == K::ButtonUp || in.kind == K::Wheel;
  TPoint screen;
  WindowId target = in.window;
  TPoint client{in.x, in.y};
  if (pointer) {
    // Going through screen coordinates lets a captured pointer be expressed relative to another
    // window. With client origins at (100,100) for the source and (300,100) for the capturing
    // window, (50,20) becomes screen (150,120) and then client (-150,20).
    screen = ClampToClip(c, source->ClientToScreen({in.x, in.y}));
    c.cursor = screen;
    c.hover = in.window;
    if (c.capture && Window::Find(c.capture)) target = c.capture;
    client = Window::Find(target)->ScreenToClient(screen);
  }
  const WindowId keyboard = c.active && Window::Find(c.active) ? c.active : in.window;
  switch (in.kind) {
    case K::MouseMove:
      Queue(c, target, WM_MOUSEMOVE, MouseKeyFlags(c), MakeLParam(client.X, client.Y));
      break;
    case K::ButtonDown: {
      const auto vk = static_cast<size_t>(ButtonKey(in.button));
      // The second press of a double click begun on another window (one
      // that came up under the pointer, or went, between the two presses)
      // finishes that window's double click: it is no press on this one.
      const bool secondOfAnother = in.clicks >= 2 && c.lastPress[vk] != 0 && c.lastPress[vk] != target;
      // Written on every press, so the matching release is dropped too; otherwise the target would
      // get a button-up without its button-down.
      c.releaseDropped[vk] = secondOfAnother;
      if (secondOfAnother) break;
      c.lastPress[vk] = target;
      Press(c, ButtonKey(in.button), false);
      // Even click counts are double clicks, odd ones plain presses: four quick clicks give down,
      // double, down, double. Press ran before this, so the flags include the button itself.
      Queue(c, target, ButtonMessage(in.button, in.clicks >= 2 && in.clicks % 2 == 0 ? 2 : 0), MouseKeyFlags(c),
            MakeLParam(client.X, client.Y));
      break;
    }
    case K::ButtonUp:
      if (std::exchange(c.releaseDropped[static_cast<size_t>(ButtonKey(in.button))], false)) break;
      Release(c, ButtonKey(in.button));
      Queue(c, target, ButtonMessage(in.button, 1), MouseKeyFlags(c), MakeLParam(client.X, client.Y));
      break;
    case K::Wheel: {
      // Without capture the wheel follows the keyboard window, not the one under the pointer, and
      // its position stays in screen coordinates.
      const WindowId wheelTarget = c.capture ? target : keyboard;
      // The signed distance sits in the high word: -1 notch is -120, stored as 0xFF88, giving
      // 0xFF880000.
      const WPARAM delta = static_cast<WPARAM>(static_cast<uint16_t>(in.notches * WHEEL_DELTA)) << 16;
      Queue(c, wheelTarget, WM_MOUSEWHEEL, delta | MouseKeyFlags(c), MakeLParam(screen.X, screen.Y));
      break;
    }
    case K::KeyDown: {
      if (in.virtualKey <= 0 || in.virtualKey > 0xFF) break;
      Press(c, in.virtualKey, in.repeat);
      // Bit 30 marks a repeat; the drawn message box tests it to ignore keys held since before it
      // opened.
      Queue(c, keyboard, WM_KEYDOWN, static_cast<WPARAM>(in.virtualKey), 1 | (in.repeat ? (1 << 30) : 0));
      const int ch = ControlCharacterOfKey(in.virtualKey, KeyDown(c, VK_CONTROL), KeyDown(c, VK_MENU));
      if (ch) Queue(c, keyboard, WM_CHAR, static_cast<WPARAM>(ch), 1);
      break;
    }
    case K::KeyUp:
      if (in.virtualKey <= 0 || in.virtualKey > 0xFF) break;
      Release(c, in.virtualKey);
      Queue(c, keyboard, WM_KEYUP, static_cast<WPARAM>(in.virtualKey), static_cast<LPARAM>(0xC0000001u));
      break;
    case K::Text:
      // Control characters are left out here because the KeyDown case queues its own WM_CHAR for
      // them.
      for (wchar_t ch : in.text)
        if (static_cast<uint32_t>(ch) >= 0x20) Queue(c, keyboard, WM_CHAR, static_cast<WPARAM>(ch), 1);
      break;
    case K::MouseLeave:
      if (c.hover == in.window) c.hover = 0;
      // A capturing window keeps receiving moves from outside, so it is not told that the pointer
      // left.
      if (c.capture != in.window) Queue(c, in.window, WM_MOUSELEAVE);
      break;
    case K::FocusGained:
      if (c.activating == in.window) c.activating = 0;
      if (c.active == in.window) break;
      if (c.active && Window::Find(c.active)) Activation(c, c.active, false);
      c.active = in.window;
      // Erasing before appending keeps each id in the list once, with the latest last, the order
      // ActivateNext walks backwards.
      std::erase(c.activationOrder, in.window);
      c.activationOrder.push_back(in.window);
      Activation(c, in.window, true);
      break;
    case K::FocusLost:
      // When the gain of another window was reported first, this window has already been
      // deactivated there; a late loss must not clear the new active window.
      if (c.active != in.window) break;
      c.active = 0;
      Activation(c, in.window, false);
      break;
    case K::Exposed:
      c.backend->Flush(*source, TRect{0, 0, source->ClientWidth(), source->ClientHeight()});
      break;
    case K::Resized: {
      const TRect b = source->Bounds();
      source->SetBounds(TRect{b.Left, b.Top, b.Left + in.width, b.Top + in.height});
      break;
    }
    case K::CloseRequest:
      Queue(c, in.window, WM_CLOSE);
      break;
  }
}

}  // namespace detail

// The new capture is stored before the old window is told, so its handler sees the new owner. An
// unknown window leaves the present capture untouched.
void SetCapture(WindowId window) {
  Core& c = GetCore();
  if (!Window::Find(window)) return;
  const WindowId old = c.capture;
  c.capture = window;
  c.backend->CaptureMouse(true);
  if (old && old != window) SendMessage(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(window));
}

void ReleaseCapture() {
  Core& c = GetCore();
  const WindowId old = c.capture;
  if (!old) return;
  // Cleared before sending, so a handler that calls ReleaseCapture again returns at once instead
  // of recursing.
  c.capture = 0;
  c.backend->CaptureMouse(false);
  SendMessage(old, WM_CAPTURECHANGED, 0, 0);
}

WindowId GetCapture() { return GetCore().capture; }

short GetKeyState(int virtualKey) {
  const uint8_t k = GetCore().keys[virtualKey & 0xFF];
  return static_cast<short>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

WindowId GetActiveWindow() { return GetCore().active; }

int ShowCursor(bool show) {
  Core& c = GetCore();
  const bool wasVisible = c.cursorCount >= 0;
  c.cursorCount += show ? 1 : -1;
  // The back end hears only of crossings between 0 and -1: after two hides from 0 (-2), the first
  // show changes nothing on screen and the second brings the cursor back.
  if (wasVisible != (c.cursorCount >= 0)) c.backend->ShowCursorNative(c.cursorCount >= 0);
  return c.cursorCount;
}

void SetCursorShape(CursorShape shape) {
  Core& c = GetCore();
  if (c.cursorShape == shape) return;
  c.cursorShape = shape;
  c.backend->SetCursorShapeNative(shape);
}

CursorShape GetCursorShape() { return GetCore().cursorShape; }

TPoint GetCursorPos() {
  Core& c = GetCore();
  if (auto p = c.backend->CursorPosNative()) c.cursor = *p;
  return c.cursor;
}

void SetCursorPos(TPoint screen) {
  Core& c = GetCore();
  c.cursor = detail::ClampToClip(c, screen);
  c.backend->SetCursorPosNative(c.cursor);
}

void ClipCursor(const TRect* screenRect) {
  Core& c = GetCore();
  if (screenRect && !screenRect->IsEmpty()) {
    c.cursorClip = *screenRect;
  } else {
    c.cursorClip.reset();
  }
  c.backend->ClipCursorNative(c.cursorClip);
  if (c.cursorClip) {
    // The new clip is already stored, so SetCursorPos clamps a pointer left outside to the nearest
    // point within it.
    const TPoint now = GetCursorPos();
    if (!c.cursorClip->Contains(now.X, now.Y)) SetCursorPos(now);
  }
}

bool GetClipCursor(TRect& screenRect) {
  Core& c = GetCore();
  if (!c.cursorClip) return false;
  screenRect = *c.cursorClip;
  return true;
}

bool CreateCaret(WindowId window, int width, int height) {
  Core& c = GetCore();
  if (!Window::Find(window)) return false;
  // Comes after the window check, so a failed call keeps the existing caret.
  DestroyCaret();
  c.caret.window = window;
  c.caret.rect = TRect{0, 0, std::max(width, 1), std::max(height, 1)};
  return true;
}

bool DestroyCaret() {
  Core& c = GetCore();
  if (!c.caret.window) return false;
  // Must precede the reset, since undrawing needs the caret's window, rectangle and drawn flag.
  detail::Undraw(c);
  detail::StopBlink(c);
  c.caret = detail::CaretData{};
  return true;
}

bool SetCaretPos(int x, int y) {
  Core& c = GetCore();
  if (!c.caret.window) return false;
  // Has to run while the rectangle is still the old one, or the inverted pixels there would
  // remain.
  detail::Undraw(c);
  c.caret.rect = TRect{x, y, x + c.caret.rect.Width(), y + c.caret.rect.Height()};
  if (c.caret.hideCount == 0) {
    // A moved caret shows at once and starts a new blink period.
    detail::DrawCaretToggle(c);
    detail::StartBlink(c);
  }
  return true;
}

TPoint GetCaretPos() {
  const TRect& r = GetCore().caret.rect;
  return {r.Left, r.Top};
}

bool ShowCaret(WindowId window) {
  Core& c = GetCore();
  // Window 0 matches whichever window owns the caret. Refusing at 0 keeps the counter from going
  // negative.
  if (!c.caret.window || (window && window != c.caret.window) || c.caret.hideCount == 0) return false;
  if (--c.caret.hideCount == 0) {
    detail::DrawCaretToggle(c);
    detail::StartBlink(c);
  }
  return true;
}

bool HideCaret(WindowId window) {
  Core& c = GetCore();
  if (!c.caret.window || (window && window != c.caret.window)) return false;
  // Only the first hide touches the picture; later ones just count. Two hides of a shown caret
  // need two ShowCaret calls.
  if (c.caret.hideCount++ == 0) {
    detail::Undraw(c);
    detail::StopBlink(c);
  }
  return true;
}

CaretState GetCaretState() {
  const detail::CaretData& d = GetCore().caret;
  return CaretState{d.window, d.rect, d.window != 0 && d.hideCount == 0, d.drawn};
}

UnicodeString GetClipboardText() { return GetCore().backend->ClipboardText(); }
void SetClipboardText(const UnicodeString& text) { GetCore().backend->SetClipboardText(text); }

std::vector<TRect> Monitors() {
  std::vector<TRect> m = GetCore().backend->MonitorRects();
  // ScreenWidth and ScreenHeight take front() unchecked, so the list must never be empty.
  if (m.empty()) m.push_back(TRect{0, 0, 1280, 1024});
  return m;
}

int ScreenWidth() { return Monitors().front().Width(); }
int ScreenHeight() { return Monitors().front().Height(); }

}  // namespace platform
