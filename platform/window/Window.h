// Stands in for a Windows top-level window (HWND) as the class library's
// forms used it: an entry of the window list with a title, a position and a
// client area, an update region, and a replaceable window procedure.
// Supports: borderless full-screen windows covering the primary screen (the
// system's only kind) and plain windows of a given size, show and hide,
// activation, the update region with WM_PAINT, presenting pixels from a
// back buffer (PixelView) by rectangles, the picture the window shows (for
// tests and screenshots), client/screen conversion. The window procedure is
// a callable that the creating module supplies, so a plug-in's own copy of
// the toolkit receives its windows' messages from the program's loop.
// Leaves out: child windows, window regions, non-client areas, owner chains
// (the class library's owner frees the windows it owns).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Api.h"
#include "platform/Text.h"
#include "platform/graphics/Rect.h"
#include "platform/window/Messages.h"
#include "platform/window/PixelView.h"

namespace platform {

class Window;

using WindowProcedure = std::function<LRESULT(Window& window, Message& message)>;

// What a window procedure passes on for default handling: validates the
// update region on WM_PAINT; everything else gives 0.
RIVO_API LRESULT DefaultWindowProcedure(Window& window, Message& message);

struct WindowOptions {
  UnicodeString title;
  TRect bounds{0, 0, 640, 480};  // screen position and size; ignored when full screen
  bool fullScreen = true;       // covering the primary screen
  bool borderless = true;       // no frame and no title bar
};

class RIVO_API Window {
 public:
  // Creates the window hidden. Destroying the object destroys the window:
  // its timers die, and messages still queued for it are dropped.
  static std::unique_ptr<Window> Create(const WindowOptions& options);
  // The window with that id while it exists.
  static Window* Find(WindowId id);
  // Every window, in the order of creation.
  static std::vector<Window*> All();

  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowId Id() const { return id_; }
  const UnicodeString& Title() const { return title_; }
  void SetTitle(const UnicodeString& title);

  // Screen position and client size.
  TRect Bounds() const { return bounds_; }
  int ClientWidth() const { return bounds_.Width(); }
  int ClientHeight() const { return bounds_.Height(); }
  // Moves and sizes the window; a new size sends WM_SIZE and invalidates all.
  void SetBounds(const TRect& screenBounds);
  TPoint ClientToScreen(TPoint p) const { return {p.X + bounds_.Left, p.Y + bounds_.Top}; }
  TPoint ScreenToClient(TPoint p) const { return {p.X - bounds_.Left, p.Y - bounds_.Top}; }

  // Shows the window and, unless told not to, activates it.
  void Show(bool activate = true);
  // Hides the window; when it was the active one, the window active before
  // it takes the keyboard.
  void Hide();
  bool Visible() const { return visible_; }
  // Whether the window has shown a picture since it was last shown or sized:
  // until then the screen holds no picture of it (black), whatever its
  // components say.
  bool Presented() const { return presented_; }
  // Brings the window to the front and gives it the keyboard.
  void Activate();

  // Replaces the procedure and returns the one it replaced, so the new one
  // can pass messages on to it (the class library's WindowProc chain).
  WindowProcedure SetProcedure(WindowProcedure procedure);
  // Runs the current procedure on a message (what the loop and SendMessage do).
  LRESULT Dispatch(Message& message);

  // The update region (one bounding rectangle in client coordinates). A
  // non-empty region makes the loop send WM_PAINT once nothing else waits.
  void Invalidate();
  void InvalidateRect(const TRect& rect);
  TRect UpdateRect() const { return update_; }
  // Returns the update region and empties it (BeginPaint/EndPaint).
  TRect BeginPaint();
  // Sends WM_PAINT now when the update region is not empty (UpdateWindow).
  void Update();

  // Copies rect (client coordinates, clipped to the window and the source)
  // from source, which covers the client area from (0, 0), to what the window
  // shows, and shows it.
  void Present(const PixelView& source, const TRect& rect);
  // What the window shows: the presented pixels, with the caret drawn in.
  PixelView Surface();

 private:
  friend struct WindowAccess;
  explicit Window(const WindowOptions& options);

  WindowId id_ = 0;
  UnicodeString title_;
  TRect bounds_;
  bool fullScreen_ = false;
  bool borderless_ = true;
  bool visible_ = false;
  bool presented_ = false;
  TRect update_;
  WindowProcedure procedure_;
  std::vector<uint32_t> surface_;
};

}  // namespace platform
