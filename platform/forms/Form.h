// Stands in for the class library's TForm as the toolkit uses it: one
// top-level window whose messages go through a replaceable window method
// (WindowProc) to the default handling, which turns them into the form's
// events (OnPaint, OnShow, OnResize, OnCanResize, mouse, wheel, double
// click, mouse leave, keys and characters).
// Supports: the VCL event order the toolkit relies on (a double click gives
// OnDblClick, then OnMouseDown with ssDouble), the shift state of mouse and
// key events, the area a paint request asks for, presenting pixels to the
// window, Repaint, KeyPreview and TabStop as plain flags (every key reaches
// the form: there are no VCL controls on it).
// A form is a component: an owner given at construction frees it (the main
// window frees the exercise windows the plug-ins create with it as owner).
// Leaves out: child controls (and so ActiveControl), menus, the form's own
// canvas drawing, modal showing, docking, scrolling.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Api.h"
#include "platform/forms/Component.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "platform/window/PixelView.h"
#include "platform/window/Window.h"

enum TMouseButton { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// The class library's shift-state set as bits.
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
using TShiftState = unsigned;

// One message as a window method sees it; Result is what the window
// procedure returns.
struct TMessage {
  uint32_t Msg = 0;
  platform::WPARAM WParam = 0;
  platform::LPARAM LParam = 0;
  platform::LRESULT Result = 0;
};
using TWndMethod = std::function<void(TMessage& message)>;

// Events as closures: an empty function is an unset event.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, wchar_t& Key)>;
using TCanResizeEvent = std::function<void(TObject* Sender, int& NewWidth, int& NewHeight, bool& Resize)>;

class RIVO_API TForm : public TComponent {
 public:
  // Creates the window hidden.
  explicit TForm(const platform::WindowOptions& options = {});
  // The same, owned by owner (null: no owner).
  TForm(TComponent* owner, const platform::WindowOptions& options);
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  platform::Window& Window() { return *window_; }
  platform::WindowId Handle() const { return window_->Id(); }

  // The window has no frame here, so its size is its client size.
  int ClientWidth() const { return window_->ClientWidth(); }
  int ClientHeight() const { return window_->ClientHeight(); }
  int Width() const { return ClientWidth(); }
  int Height() const { return ClientHeight(); }
  int Left() const { return window_->Bounds().Left; }
  int Top() const { return window_->Bounds().Top; }
  // Asks OnCanResize first when the size changes; a refused change leaves
  // the window as it is.
  void SetBounds(int left, int top, int width, int height);

  void Show();
  void Hide();
  bool Visible() const { return window_->Visible(); }
  // Paints the window now (Invalidate, then the paint request handled at once).
  void Repaint();
  void Invalidate() { window_->Invalidate(); }

  // The area the paint request being handled asks for (the window canvas's
  // clip rectangle); empty outside OnPaint.
  TRect PaintRect() const { return paintRect_; }
  // Copies rect of source (which covers the client area from (0, 0)) to
  // what the window shows.
  void Present(const platform::PixelView& source, const TRect& rect);

  // The window method: the default is WndProc. Replace it to see every
  // message first, keeping the old one for default handling.
  TWndMethod WindowProc;
  // The default handling: the form's events.
  void WndProc(TMessage& message);
  // Sends a message through WindowProc now.
  platform::LRESULT Perform(uint32_t msg, platform::WPARAM wParam = 0, platform::LPARAM lParam = 0);

  TColor Color = clSilver;
  bool KeyPreview = false;
  bool TabStop = false;

  TNotifyEvent OnShow;
  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;
  TCanResizeEvent OnCanResize;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnMouseLeave;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 private:
  void MouseEvent(const TMouseEvent& event, TMouseButton button, TShiftState extra, const TMessage& m);

  std::unique_ptr<platform::Window> window_;
  TRect paintRect_;
};

// The shift state of a mouse message's key flags, with Alt from the keyboard.
RIVO_API TShiftState MouseShiftState(platform::WPARAM keyFlags);
// The shift state of the keyboard now (Shift, Ctrl, Alt and the buttons held).
RIVO_API TShiftState KeyboardShiftState();
