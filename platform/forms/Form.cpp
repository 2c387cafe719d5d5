// The host form: the window method chain and the default handling that
// turns window messages into the form's events.
#include "platform/forms/Form.h"

#include "platform/UiDump.h"
#include "platform/window/Desktop.h"
#include "platform/window/WindowSystem.h"

using namespace platform;

namespace {

// The button of a press, double click or release message.
TMouseButton ButtonOf(unsigned msg) {
  switch (msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_LBUTTONUP: return mbLeft;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_RBUTTONUP: return mbRight;
    default: return mbMiddle;
  }
}

// GetKeyState sets the top bit of its 16-bit result while the key is down, which makes the value
// negative. The low bit, a key's toggle state, does not count as held.
bool KeyHeld(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

// The buttons, Shift and Ctrl come from the flags the message carries; those flags have no bit for
// Alt, so Alt is asked of the keyboard. MK_SHIFT with MK_LBUTTON gives ssShift | ssLeft = 1 + 8 =
// 9, plus 2 while Alt is held.
TShiftState MouseShiftState(WPARAM keyFlags) {
  TShiftState s = 0;
  if (keyFlags & MK_SHIFT) s |= ssShift;
  if (keyFlags & MK_CONTROL) s |= ssCtrl;
  if (keyFlags & MK_LBUTTON) s |= ssLeft;
  if (keyFlags & MK_RBUTTON) s |= ssRight;
  if (keyFlags & MK_MBUTTON) s |= ssMiddle;
  if (KeyHeld(VK_MENU)) s |= ssAlt;
  return s;
}

TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  if (KeyHeld(VK_SHIFT)) s |= ssShift;
  if (KeyHeld(VK_CONTROL)) s |= ssCtrl;
  if (KeyHeld(VK_MENU)) s |= ssAlt;
  if (KeyHeld(VK_LBUTTON)) s |= ssLeft;
  if (KeyHeld(VK_RBUTTON)) s |= ssRight;
  if (KeyHeld(VK_MBUTTON)) s |= ssMiddle;
  return s;
}

TForm::TForm(const WindowOptions& options) : TForm(nullptr, options) {}

TForm::TForm(TComponent* owner, const WindowOptions& options)
    : TComponent(owner), window_(platform::Window::Create(options)) {
  // Set before the window gets its procedure, so Perform does not find WindowProc empty: calling
  // an empty std::function throws.
  WindowProc = [this](TMessage& m) { WndProc(m); };
  // Window messages take the same path as a direct Perform call, so a replaced WindowProc sees
  // both.
  window_->SetProcedure(
      [this](platform::Window&, Message& m) -> LRESULT { return Perform(m.message, m.wParam, m.lParam); });
}

// Members go in reverse order of declaration: window_ is destroyed while WindowProc and the events
// still exist. The base destructor frees the owned components after that.
TForm::~TForm() = default;

void TForm::SetBounds(int left, int top, int width, int height) {
  // A pure move does not ask. The handler gets width and height by reference, so it can adjust
  // them as well as refuse: with left 10 and a width raised from 300 to 400, the right edge
  // becomes 410.
  if (OnCanResize && (width != Width() || height != Height())) {
    bool resize = true;
    OnCanResize(this, width, height, resize);
    if (!resize) return;
  }
  window_->SetBounds(TRect{left, top, left + width, top + height});
}

void TForm::Show() { window_->Show(); }
void TForm::Hide() { window_->Hide(); }

void TForm::Repaint() {
  window_->Invalidate();
  window_->Update();
}

void TForm::Present(const PixelView& source, const TRect& rect) {
  window_->Present(source, rect);
}

LRESULT TForm::Perform(uint32_t msg, WPARAM wParam, LPARAM lParam) {
  // Result starts at 0, which is the answer for a message that no one handles. The message lives
  // on the stack, so Result can still be read after a handler has freed the form.
  TMessage t{msg, wParam, lParam, 0};
  // A copy: the method may replace itself (or the form may go) while it runs.
  TWndMethod method = WindowProc;
  method(t);
  return t.Result;
}

void TForm::MouseEvent(const TMouseEvent& event, TMouseButton button, TShiftState extra, const TMessage& m) {
  if (!event) return;
  TMouseEvent copy = event;
  copy(this, button, MouseShiftState(m.WParam) | extra, XFromLParam(m.LParam), YFromLParam(m.LParam));
}

void TForm::WndProc(TMessage& m) {
  // Every event is copied before it runs: a handler may reset it or free the form.
  switch (m.Msg) {
    case WM_PAINT: {
      paintRect_ = window_->BeginPaint();
      // Taken while the form surely exists. After the handler only this local may be used to ask
      // whether the window, and with it the form, is still there.
      const WindowId id = Handle();
      if (TNotifyEvent e = OnPaint) e(this);
      if (Window::Find(id)) paintRect_ = TRect{};  // the handler may have freed the form
      // A paint a handler asked for shows a change it may not have finished.
      if (PaintIsTheLoops()) {
        platform::UiDumpAfterPaint();
      } else {
        platform::UiDumpStale();
      }
      break;
    }
    case WM_SHOWWINDOW:
      // A zero WParam means the window is being hidden, which raises no event.
      if (m.WParam)
        if (TNotifyEvent e = OnShow) e(this);
      break;
    case WM_SIZE:
      if (TNotifyEvent e = OnResize) e(this);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const TMouseButton b = ButtonOf(m.Msg);
      MouseEvent(OnMouseDown, b, 0, m);
      break;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      const TMouseButton b = ButtonOf(m.Msg);
      const WindowId id = Handle();
      // Only the left button raises OnDblClick; the other buttons go straight to OnMouseDown with
      // ssDouble.
      if (b == mbLeft)
        if (TNotifyEvent e = OnDblClick) e(this);
      if (Window::Find(id)) MouseEvent(OnMouseDown, b, ssDouble, m);  // unless the handler freed the form
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const TMouseButton b = ButtonOf(m.Msg);
      MouseEvent(OnMouseUp, b, 0, m);
      break;
    }
    case WM_MOUSEMOVE:
      if (TMouseMoveEvent e = OnMouseMove) e(this, MouseShiftState(m.WParam), XFromLParam(m.LParam), YFromLParam(m.LParam));
      break;
    case WM_MOUSEWHEEL:
      if (TMouseWheelEvent e = OnMouseWheel) {
        bool handled = false;
        // The low word holds the key flags and the high word the signed wheel delta: 0x00780004 is
        // Shift with a delta of 120.
        e(this, MouseShiftState(m.WParam & 0xFFFF), WheelDeltaFromWParam(m.WParam),
          TPoint{XFromLParam(m.LParam), YFromLParam(m.LParam)}, handled);
        // The one place here that writes Result. Without a wheel handler it keeps the value the
        // caller gave it.
        m.Result = handled ? 1 : 0;
      }
      break;
    case WM_MOUSELEAVE:
      if (TNotifyEvent e = OnMouseLeave) e(this);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      TKeyEvent e = m.Msg == WM_KEYDOWN ? OnKeyDown : OnKeyUp;
      if (e) {
        // The handler gets a local by reference, so a key it changes does not alter the message.
        uint16_t key = static_cast<uint16_t>(m.WParam);
        e(this, key, KeyboardShiftState());
      }
      break;
    }
    case WM_CHAR:
      if (TKeyPressEvent e = OnKeyPress) {
        wchar_t key = static_cast<wchar_t>(m.WParam);
        e(this, key);
      }
      break;
    default:
      break;
  }
}
