// The root of a component tree and its only link to a real window: bound to
// one host form, it takes over the host's window method and events and
// routes them to the components (hit test, capture, hover, focus and Tab
// order, an optional popup, key preview, wheel bubbling), owns the window's
// display manager, locks all input behind a modal overlay and defers calls
// until the current input event is over.
//
// Every reference the form holds to a component (captured, hovered,
// focused, saved focus, popup) is cleared when that component leaves the
// tree, and the form re-reads them after every call into a component, so a
// closure may delete its own component or the whole form.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/forms/Form.h"
#include "platform/graphics/Bitmap.h"
#include "shared/ui/GraphicComponent.h"

class CGraphicForm : public CGraphicComponent {
 public:
  using THitTestEvent = std::function<int(CGraphicForm* form, int x, int y)>;
  using TFormCanResizeEvent = std::function<void(CGraphicForm* form, int& clientWidth, int& clientHeight, bool& resize)>;
  using TFormEvent = std::function<void(CGraphicForm* form)>;
  using TKeyPreviewEvent = std::function<void(CGraphicForm* form, wchar_t& key)>;
  using TMouseFilterEvent = std::function<bool(CGraphicForm* form, int x, int y)>;

  // Hooks the host; must be destroyed while the host still exists.
  explicit CGraphicForm(TForm* host);
  ~CGraphicForm() override;

  TForm* Host() const { return host_; }
  CDisplayManager* DisplayManager() const { return displayManager_.get(); }

  // The form's filter, then the base hit test.
  CGraphicComponent* MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  CGraphicComponent* MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) override;
  // The background bitmap at the top-left corner, the rest in the background colour.
  void Paint(CGraphicCanvas& canvas) override;

  // --- Focus.
  void SetFocusedComponent(CGraphicComponent* component);
  void DropFocus(CGraphicComponent* component);
  void FocusNext();
  void FocusPrevious();
  CGraphicComponent* FirstFocusable(CGraphicComponent* component) const;
  CGraphicComponent* LastFocusable(CGraphicComponent* component) const;
  CGraphicComponent* NextFocusable(CGraphicComponent* component) const;
  CGraphicComponent* PreviousFocusable(CGraphicComponent* component) const;

  // --- Mouse.
  // Hover ends (kLeaveReleased), the captured component gets a forced left
  // MouseUp at the last mouse position, and hover is recomputed.
  void ReleaseMouse();
  // Posts a mouse move at the cursor's position (once the host was shown and
  // none waits), so hover follows changes of the layout.
  void RepostMouseMove();

  // --- Popup (the open list of a combo box, given in form coordinates).
  bool OpenPopup(CGraphicComponent* list, TNotifyEvent closure);
  // Calls the popup closure: Sender the form for a press outside, null when
  // the window was deactivated.
  void NotifyPopup(bool outside);
  // Detaches the popup and returns it to the caller, or null.
  CGraphicComponent* ClosePopup();
  CGraphicComponent* Popup() const { return popup_; }

  // --- Lock: input ignored and the window keeps the shaded picture.
  // A press under way when a box locks the form, or whose own handling
  // opened the box, has its release taken by the box: once the box is gone
  // the press is ended (a forced release, no click), so the next press is
  // a new one. Locks nest: a box over a window that a dialog already holds
  // locked shades nothing more, and its Unlock leaves the dialog's lock on;
  // the form takes input again at the Unlock that matches the first Lock.
  void Lock(int brightnessDelta, int contrastAmount);
  void Unlock();
  bool Locked() const { return locked_; }

  // Runs the call (Sender null) after the current input event is handled
  // completely. It is dropped when the form goes first, or when watch dies.
  void PostCall(TNotifyEvent call, platform::LifeWatch watch = {});

  // --- Window timers of the host window for the components (the video
  // player's pacing): WM_TIMER with the returned id calls the handler until
  // StopTimer. Ids are unique within the form; the form's end kills them.
  uintptr_t StartTimer(unsigned intervalMs, std::function<void()> handler);
  void StopTimer(uintptr_t id);

  // Not owned. A 24-bit picture is made 32-bit, the back buffer's format, at
  // the form's first paint (its pixels stay as they are).
  void SetBackgroundBitmap(TBitmap* bitmap) { backgroundBitmap_ = bitmap; }
  // Where the background's top-left corner lies: the screens centre their
  // capped design on screens above 4800 × 3600, and the picture must lie
  // under the controls. The form's colour fills the rest; the caller repaints.
  void SetBackgroundOffset(int x, int y) {
    backgroundX_ = x;
    backgroundY_ = y;
  }
  TBitmap* BackgroundBitmap() const { return backgroundBitmap_; }

  // --- Called by the components.
  void ForgetComponent(CGraphicComponent* component);
  void ComponentVisibilityChanged(CGraphicComponent* component);
  void ComponentEnabledChanged(CGraphicComponent* component);

  // --- State.
  CGraphicComponent* Captured() const { return captured_; }
  CGraphicComponent* Hovered() const { return hovered_; }
  CGraphicComponent* Focused() const { return focused_; }
  bool Shown() const { return shown_; }
  bool DoubleClick() const { return doubleClick_; }
  bool DoubleClickPressed() const { return doubleClickPressed_; }
  TPoint LastMousePosition() const { return TPoint{lastMouseX_, lastMouseY_}; }
  // A watch that dies with the form (the one its own calls take);
  // GuardedCall watches it for every component in the form.
  platform::LifeWatch FormWatch() const { return formLife_.Watch(); }

  // --- The host's handlers (the host's events and window method call them).
  void WindowProc(TMessage& message);
  void HostMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void HostMouseMove(TShiftState shift, int x, int y);
  void HostMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void HostDblClick();
  void HostMouseLeave();
  void HostMouseWheel(TShiftState shift, int wheelDelta, TPoint screenPos, bool& handled);
  void HostKeyDown(uint16_t& key, TShiftState shift);
  void HostKeyUp(uint16_t& key, TShiftState shift);
  void HostKeyPress(wchar_t& key);
  void HostShow();
  void HostResize();
  void HostCanResize(int& newWidth, int& newHeight, bool& resize);
  void HostPaint();

  TNotifyEvent OnShowChained;
  THitTestEvent OnHitTest;
  TFormCanResizeEvent OnCanResize;
  TFormEvent OnResize;
  TKeyPreviewEvent OnKeyPreview;
  TFormEvent OnDeactivate;
  TMouseFilterEvent OnMouseFilter;

 private:
  // The filter's decision for a point (set and true); alive: the form
  // outlived the filter.
  bool Filtered(int x, int y, bool& alive);
  // Focus leaves the component or its subtree; false when the form went meanwhile.
  bool DropFocusWithin(CGraphicComponent* component);
  // Clears hovered (and tells it why) when it is set.
  void LeaveHovered(int reason);
  // Ends a press whose release went with a box; false when the form went.
  bool EndPressTakenByBox();
  // Siblings after / before `from` under `parent`, for Tab order.
  CGraphicComponent* NextInSiblings(CGraphicComponent* parent, int from) const;
  CGraphicComponent* PreviousInSiblings(CGraphicComponent* parent, int from) const;

  TForm* host_;
  std::unique_ptr<CDisplayManager> displayManager_;
  TWndMethod hostWindowProc_;
  bool shown_ = false;
  CGraphicComponent* captured_ = nullptr;
  CGraphicComponent* hovered_ = nullptr;
  CGraphicComponent* focused_ = nullptr;
  CGraphicComponent* savedFocus_ = nullptr;
  CGraphicComponent* popup_ = nullptr;
  TNotifyEvent popupClosure_;
  int lastMouseX_ = 0;
  int lastMouseY_ = 0;
  TBitmap* backgroundBitmap_ = nullptr;
  int backgroundX_ = 0;
  int backgroundY_ = 0;
  std::map<uintptr_t, std::function<void()>> timers_;
  uintptr_t nextTimerId_ = 0x7000;
  bool locked_ = false;
  unsigned lockDepth_ = 0;  // Locks not yet matched by an Unlock
  unsigned locks_ = 0;  // how many times the form was locked, to tell a press that opened a box
  bool releasing_ = false;  // a release is being handled: its click may open a box
  bool doubleClick_ = false;
  bool doubleClickPressed_ = false;
  platform::LifeToken formLife_;
};
