// The root component: the host's messages and events routed to the tree.
//
// Every call into a component may run a closure that changes the tree,
// deletes the component or deletes the form. So each such call goes through
// GuardedCall: the form stops as soon as it is gone and otherwise re-reads
// its references (removal clears them).
#include "shared/ui/GraphicForm.h"

#include <utility>
#include <vector>

#include "platform/Assert.h"
#include "platform/window/Desktop.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/DumpForms.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/PixelShade.h"
#include "shared/ui/Reentrancy.h"

using platform::LifeWatch;

// Connects a host window to a tree of components: it takes over the host's window method and
// events, and passes mouse, keys, focus, timers and painting on to the tree. Four references steer
// the routing: focused_ gets the keys, captured_ holds a press until its release, hovered_ is
// under the pointer, and popup_ shuts the rest of the tree off from the mouse. They are cleared or
// set before the component concerned is told, so a handler that calls back in meets the new state.
// Lock holds input and display still, and Unlock ends a press left over from before.
CGraphicForm::CGraphicForm(TForm* host) : CGraphicComponent(nullptr), host_(host) {
  form_ = this;
  RegisterDumpForm(this);
  CreateClipRegions();
  host_->Color = clSilver;
  backgroundColor_ = clWhite;
  frameColor_ = clGray;  // the button-shadow colour
  hostWindowProc_ = host_->WindowProc;
  host_->WindowProc = [this](TMessage& m) { WindowProc(m); };
  OnShowChained = host_->OnShow;
  host_->OnPaint = [this](TObject*) { HostPaint(); };
  host_->OnShow = [this](TObject*) { HostShow(); };
  host_->OnResize = [this](TObject*) { HostResize(); };
  host_->OnCanResize = [this](TObject*, int& w, int& h, bool& resize) { HostCanResize(w, h, resize); };
  host_->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) { HostMouseDown(b, s, x, y); };
  host_->OnMouseMove = [this](TObject*, TShiftState s, int x, int y) { HostMouseMove(s, x, y); };
  host_->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState s, int x, int y) { HostMouseUp(b, s, x, y); };
  host_->OnMouseWheel = [this](TObject*, TShiftState s, int d, TPoint p, bool& h) { HostMouseWheel(s, d, p, h); };
  host_->OnDblClick = [this](TObject*) { HostDblClick(); };
  host_->OnMouseLeave = [this](TObject*) { HostMouseLeave(); };
  host_->OnKeyDown = [this](TObject*, uint16_t& k, TShiftState s) { HostKeyDown(k, s); };
  host_->OnKeyUp = [this](TObject*, uint16_t& k, TShiftState s) { HostKeyUp(k, s); };
  host_->OnKeyPress = [this](TObject*, wchar_t& k) { HostKeyPress(k); };
  host_->KeyPreview = true;
  host_->TabStop = true;
  displayManager_ = std::make_unique<CDisplayManager>(this);
}

// The children go first, while form, timers and display manager still exist: an edit's destructor,
// for one, asks the form who has the focus. The host gets its window method and its OnShow back.
CGraphicForm::~CGraphicForm() {
  UnregisterDumpForm(this);
  DeleteChildren();
  for (const auto& timer : timers_) platform::KillTimer(host_->Handle(), timer.first);
  timers_.clear();
  displayManager_.reset();
  host_->WindowProc = hostWindowProc_;
  // The host outlives the form: none of its events may reach it any more.
  host_->OnShow = OnShowChained;
  host_->OnPaint = nullptr;
  host_->OnResize = nullptr;
  host_->OnCanResize = nullptr;
  host_->OnMouseDown = nullptr;
  host_->OnMouseMove = nullptr;
  host_->OnMouseUp = nullptr;
  host_->OnMouseWheel = nullptr;
  host_->OnDblClick = nullptr;
  host_->OnMouseLeave = nullptr;
  host_->OnKeyDown = nullptr;
  host_->OnKeyUp = nullptr;
  host_->OnKeyPress = nullptr;
}

// --- The form as a component -------------------------------------------------

bool CGraphicForm::Filtered(int x, int y, bool& alive) {
  bool filtered = false;
  alive = GuardedCall(this, [&] { filtered = FireClosure(OnMouseFilter, this, x, y); });
  return filtered;
}

CGraphicComponent* CGraphicForm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  bool alive = true;
  if (Filtered(x, y, alive)) {
    if (alive) FireClosure(OnMouseDown, this, button, shift, x, y);
    // A filtered press counts as the form's own, and no child sees it.
    return this;
  }
  if (!alive) return nullptr;
  return CGraphicComponent::MouseDown(button, shift, x, y);
}

CGraphicComponent* CGraphicForm::MouseMove(TShiftState shift, int x, int y) {
  bool alive = true;
  if (Filtered(x, y, alive)) {
    if (alive) FireClosure(OnMouseMove, this, shift, x, y);
    return this;
  }
  if (!alive) return nullptr;
  return CGraphicComponent::MouseMove(shift, x, y);
}

void CGraphicForm::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced) {
  bool alive = true;
  if (Filtered(x, y, alive)) {
    if (alive) FireClosure(OnMouseUp, this, button, shift, x, y);
    return;
  }
  if (alive) CGraphicComponent::MouseUp(button, shift, x, y, forced);
}

void CGraphicForm::Paint(CGraphicCanvas& canvas) {
  TCanvas* c = canvas.GetCanvas();
  c->Brush.Style = bsSolid;
  c->Brush.Color = backgroundColor_;
  if (!backgroundBitmap_) {
    c->FillRect(ClientRect());
    return;
  }
  // The picture keeps its size and place. At 80,60 in an 800 by 600 form, a 640 by 480 picture
  // leaves bands 80 wide at the sides and 60 high above and below. They do not overlap the
  // picture, so nothing is painted twice.
  const int x = backgroundX_;
  const int y = backgroundY_;
  const int right = x + backgroundBitmap_->Width();
  const int bottom = y + backgroundBitmap_->Height();
  // The back buffer is 32-bit: a background in its format is drawn by plain
  // row copies, where a 24-bit one would be converted pixel by pixel at every
  // repaint. Converted at the first paint, so a window never shown keeps the
  // smaller picture.
  if (backgroundBitmap_->PixelFormat() == pf24bit) backgroundBitmap_->SetPixelFormat(pf32bit);
  c->Draw(x, y, *backgroundBitmap_);
  // The bands around the picture: above, below, left and right of it.
  c->FillRect(TRect{0, 0, width_, y});
  c->FillRect(TRect{0, bottom, width_, height_});
  c->FillRect(TRect{0, y, x, bottom});
  c->FillRect(TRect{right, y, width_, bottom});
}

// --- Window method ----------------------------------------------------------

void CGraphicForm::WindowProc(TMessage& m) {
  // A copy, since the form and its member may be deleted while the host's method is still running.
  TWndMethod byDefault = hostWindowProc_;
  // The host's own handling may run the form's closures as well.
  const auto byDefaultGuarded = [&] { return GuardedCall(this, [&] { byDefault(m); }); };
  switch (m.Msg) {
    case platform::WM_ACTIVATE: {
      const bool deactivated = platform::LoWord(m.WParam) == platform::WA_INACTIVE;
      if (deactivated && focused_) {
        // Remembered before the focus is dropped, so that the next activation can give it back.
        // ForgetComponent clears it if the component leaves the tree in between.
        savedFocus_ = focused_;
        if (!GuardedCall(this, [&] { DropFocus(nullptr); })) return;
      }
      if (!byDefaultGuarded()) return;
      if (deactivated) {
        // Tells the popup's owner after the host has handled the deactivation; whether the popup
        // closes is up to the closure.
        NotifyPopup(false);
      } else if (savedFocus_) {
        // Taken out before use, so one deactivation restores the focus once.
        CGraphicComponent* saved = std::exchange(savedFocus_, nullptr);
        SetFocusedComponent(saved);
      }
      return;
    }
    case platform::WM_KILLFOCUS:
      // Nothing is remembered here: after a deactivation focused_ is already null, and focus lost
      // in another way is not given back on activation.
      if (focused_ && !GuardedCall(this, [&] { DropFocus(nullptr); })) return;
      byDefault(m);
      return;
    case platform::WM_ERASEBKGND:
      // The host's erasing is skipped, because Paint covers the whole client area itself and
      // erasing first would flicker.
      m.Result = 0;
      return;
    case platform::WM_NCHITTEST:
      if (OnHitTest) {
        const TPoint p = host_->Window().ScreenToClient(
            {platform::XFromLParam(m.LParam), platform::YFromLParam(m.LParam)});
        // The message carries screen coordinates. Points outside the client area, such as the
        // window's border, stay with the host's own handling.
        if (p.X >= 0 && p.Y >= 0 && p.X < width_ && p.Y < height_) {
          int result = 0;
          const bool alive = GuardedCall(this, [&] { result = FireClosure(OnHitTest, this, p.X, p.Y); });
          // The closure's answer is used even if it deleted the form, since the result belongs to
          // the message. Only a zero answer goes on to the host, and for that the form must still
          // exist.
          if (result != 0) {
            m.Result = result;
            return;
          }
          if (!alive) return;
        }
      }
      byDefault(m);
      return;
    case platform::WM_NCACTIVATE:
      // A zero WParam means the title bar is turning inactive. The closure comes after the host's
      // handling, and only if the form survived that.
      if (byDefaultGuarded() && m.WParam == 0) FireClosure(OnDeactivate, this);
      return;
    case platform::WM_KEYDOWN:
      if (m.WParam == platform::VK_TAB) {
        // A negative key state means the key is down, so Shift with Tab walks backwards.
        if (platform::GetKeyState(platform::VK_SHIFT) < 0) {
          FocusPrevious();
        } else {
          FocusNext();
        }
        m.Result = 0;
        return;
      }
      byDefault(m);
      return;
    case platform::WM_CHAR:
      // The key press has already moved the focus; its character must not reach the newly focused
      // component.
      if (m.WParam == L'\t') {
        m.Result = 0;
        return;
      }
      byDefault(m);
      return;
    case platform::WM_LBUTTONDOWN:
      // The host's handling runs HostMouseDown, which may open or close a popup, so popup_ is read
      // afterwards. With the capture, a press outside the window still reaches the form.
      if (byDefaultGuarded() && popup_) platform::SetCapture(host_->Handle());
      return;
    case platform::WM_TIMER: {
      const auto timer = timers_.find(static_cast<uintptr_t>(m.WParam));
      // An unknown id is a timer of the host, or a tick already queued when StopTimer removed its
      // entry.
      if (timer == timers_.end()) {
        byDefault(m);
        return;
      }
      FireClosure(timer->second);  // on a copy: the handler may stop its timer
      return;
    }
    case platform::WM_GRAPHICFORM_CALL:
      return;  // deferred calls arrive as posted calls (PostCall); nothing else uses the number
    case platform::CM_DIALOGKEY:
      if (m.WParam == platform::VK_TAB) {
        // Result 0 reports the key as not used for the host's own control navigation, so Tab still
        // arrives as an ordinary key press above.
        m.Result = 0;
        return;
      }
      byDefault(m);
      return;
    case platform::CM_ENABLEDCHANGED:
      m.Result = 0;
      byDefault(m);
      return;
    default:
      byDefault(m);
      return;
  }
}

uintptr_t CGraphicForm::StartTimer(unsigned intervalMs, std::function<void()> handler) {
  // Ids are counted up and not handed out again, so a late tick of a stopped timer cannot run a
  // newer timer's handler.
  const uintptr_t id = nextTimerId_++;
  timers_[id] = std::move(handler);
  platform::SetTimer(host_->Handle(), id, intervalMs);
  return id;
}

void CGraphicForm::StopTimer(uintptr_t id) {
  // Stopping an unknown or already stopped timer does nothing, as nothing was erased.
  if (timers_.erase(id) != 0) platform::KillTimer(host_->Handle(), id);
}

// --- Mouse ------------------------------------------------------------------

void CGraphicForm::HostMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (locked_) return;
  // HostDblClick comes before its press: that press sets doubleClickPressed_, and the release ends
  // the state. A second press before the release ends it early.
  if (doubleClick_) {
    if (doubleClickPressed_) {
      doubleClick_ = false;
    } else {
      doubleClickPressed_ = true;
    }
  }
  if (captured_) {
    CGraphicComponent* c = captured_;
    // A press with another button while one is held goes to the holder, even outside its bounds.
    // No member is used afterwards, so the call needs no guard.
    c->MouseDown(button, shift, x - c->AbsoluteX(), y - c->AbsoluteY());
    return;
  }
  // Both are noted before any handler runs, to tell afterwards whether one moved the focus or
  // opened a box.
  CGraphicComponent* const oldFocus = focused_;
  const unsigned locksBefore = locks_;
  CGraphicComponent* target = nullptr;
  const bool alive = GuardedCall(this, [&] {
    if (popup_) {
      CGraphicComponent* p = popup_;
      if (p->AbsoluteRect().Contains(x, y)) {
        target = p->MouseDown(button, shift, x - p->AbsoluteX(), y - p->AbsoluteY());
      } else {
        // A press beside the popup is reported and goes no further: target stays null, so nothing
        // below it is pressed or focused.
        NotifyPopup(true);
      }
    } else {
      target = MouseDown(button, shift, x, y);
    }
  });
  // Only the left button captures the mouse and moves the focus.
  if (!alive || button != mbLeft) return;
  // A closure may have taken the component out of the tree meanwhile.
  if (target && target != this && !IsAncestorOf(target)) target = nullptr;
  RIVO_ASSERT(!target || target->Form() == this);
  captured_ = target;
  // A handler that has already chosen a focus keeps its choice. SetFocusedComponent ignores a
  // target that cannot take it.
  if (target && focused_ == oldFocus && !GuardedCall(this, [&] { SetFocusedComponent(target); })) return;
  // The press opened a box that is gone again: its release went with the
  // box, and the component must not wait for it (a list would take the
  // next press as the same one).
  if (locks_ != locksBefore && !locked_) EndPressTakenByBox();
}

void CGraphicForm::LeaveHovered(int reason) {
  if (!hovered_) return;
  // Cleared before the call, so a handler that ends up here again does not send a second leave.
  CGraphicComponent* h = std::exchange(hovered_, nullptr);
  h->MouseLeave(reason);
}

void CGraphicForm::HostMouseMove(TShiftState shift, int x, int y) {
  if (locked_) return;
  // Kept for ReleaseMouse, which has to give a position although no mouse event comes with it.
  lastMouseX_ = x;
  lastMouseY_ = y;
  // While a press is held, only its holder can be hovered; other components get neither enter nor
  // move.
  if (captured_) {
    CGraphicComponent* c = captured_;
    const bool inside = c->AbsoluteRect().Contains(x, y);
    bool alive = true;
    if (!inside && hovered_ == c) {
      alive = GuardedCall(this, [&] { LeaveHovered(kLeaveToOther); });
    } else if (inside && hovered_ != c) {
      alive = GuardedCall(this, [&] { LeaveHovered(kLeaveToOther); });
      // The leave handler may have released the mouse, and then the old holder must not be
      // entered.
      if (alive && captured_ == c) {
        hovered_ = c;
        alive = GuardedCall(this, [&] { c->MouseEnter(); });
      }
    }
    // Sent outside the bounds too, which lets a drag such as the edit's text scrolling go on.
    if (alive && captured_ == c) c->MouseMove(shift, x - c->AbsoluteX(), y - c->AbsoluteY());
    return;
  }
  CGraphicComponent* target = nullptr;
  const bool alive = GuardedCall(this, [&] {
    if (popup_) {
      CGraphicComponent* p = popup_;
      if (p->AbsoluteRect().Contains(x, y)) target = p->MouseMove(shift, x - p->AbsoluteX(), y - p->AbsoluteY());
    } else {
      target = MouseMove(shift, x, y);
    }
  });
  if (!alive) return;
  if (target && target != this && !IsAncestorOf(target)) target = nullptr;
  if (target == hovered_) return;
  if (!GuardedCall(this, [&] { LeaveHovered(kLeaveToOther); })) return;
  // Checked a second time, because the leave handler just run may have taken the target out of the
  // tree.
  if (target && (target == this || IsAncestorOf(target))) {
    hovered_ = target;
    target->MouseEnter();
  }
}

void CGraphicForm::HostMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (locked_) return;
  if (captured_) {
    CGraphicComponent* c = captured_;
    // A box that the click opens comes after this release: the press is not
    // one the box took, and its component gets this release when it closes.
    struct Releasing {
      CGraphicForm& form;
      LifeWatch alive;
      ~Releasing() {
        if (alive.Alive()) form.releasing_ = false;
      }
    } releasing{*this, FormWatch()};
    // Tells Unlock, should the click open and close a box, to leave this press alone, since the
    // code below delivers its release.
    releasing_ = true;
    try {
      // A click needs the left button and the pointer still over the pressed component, and it
      // comes before that component's MouseUp.
      if (button == mbLeft && hovered_ == c && !GuardedCall(this, [&] { c->Click(); })) return;
    } catch (...) {
      // The click's handler raised and the loop's error box comes next: the
      // press still ends here (a forced release), or the next press
      // anywhere on the form would be taken as this button's.
      if (releasing.alive.Alive() && captured_ == c) (void)EndPressTakenByBox();
      throw;
    }
    // Read again: a Click that released the mouse or closed the popup leaves nothing.
    c = captured_;
    if (c) {
      // Releasing another button is passed on, but the holder keeps the capture until the left
      // button comes up.
      if (button == mbLeft) captured_ = nullptr;
      if (!GuardedCall(this, [&] { c->MouseUp(button, shift, x - c->AbsoluteX(), y - c->AbsoluteY(), 0); })) return;
    }
  }
  // Taken anew after each release while a popup is open, so that a press outside the window can
  // still be noticed.
  if (popup_) platform::SetCapture(host_->Handle());
  doubleClick_ = false;
}

void CGraphicForm::HostDblClick() {
  if (locked_) return;
  doubleClick_ = true;
  doubleClickPressed_ = false;
}

void CGraphicForm::HostMouseLeave() {
  if (locked_) return;
  // A component that asks to keep its hover stays hovered when the pointer leaves the window.
  if (hovered_ && !hovered_->GetKeepHoverOutside()) LeaveHovered(kLeaveWindow);
}

void CGraphicForm::HostMouseWheel(TShiftState shift, int wheelDelta, TPoint screenPos, bool& handled) {
  const TPoint p = host_->Window().ScreenToClient(screenPos);
  // The chain is taken first: a handler may delete a component of it.
  std::vector<std::pair<CGraphicComponent*, LifeWatch>> chain;
  // Runs from the hovered component up to the form. Each one still alive gets the wheel in its own
  // coordinates, whatever handled says by then.
  for (CGraphicComponent* c = hovered_; c; c = c->Parent()) chain.emplace_back(c, c->Watch());
  for (auto& [component, alive] : chain) {
    if (!alive.Alive()) continue;
    CGraphicComponent* c = component;  // a lambda may not capture a structured binding in every compiler
    const TPoint at{p.X - c->AbsoluteX(), p.Y - c->AbsoluteY()};
    if (!GuardedCall(this, [&] { c->MouseWheel(shift, wheelDelta, at, handled); })) return;
  }
  // Scrolling may have put another component under a pointer that did not move.
  RepostMouseMove();
}

// Ends hover and capture without a real mouse event. The holder gets a MouseUp at the last known
// position with forced set to 1, so it can drop its pressed state; no Click is sent.
void CGraphicForm::ReleaseMouse() {
  if (!GuardedCall(this, [&] { LeaveHovered(kLeaveReleased); })) return;
  if (captured_) {
    CGraphicComponent* c = std::exchange(captured_, nullptr);
    if (!GuardedCall(this, [&] { c->MouseUp(mbLeft, 0, lastMouseX_ - c->AbsoluteX(), lastMouseY_ - c->AbsoluteY(), 1); }))
      return;
  }
  RepostMouseMove();
}

// Returns false when a handler deleted the form. The double click is dropped too, since the
// release that would end it is not coming.
bool CGraphicForm::EndPressTakenByBox() {
  doubleClick_ = false;
  doubleClickPressed_ = false;
  return GuardedCall(this, [&] { ReleaseMouse(); });
}

// Posts a move at the present pointer position, so that the hover is worked out anew after the
// tree or the layout changed under a resting mouse. One such message already waiting is enough.
void CGraphicForm::RepostMouseMove() {
  if (!shown_) return;
  const platform::WindowId window = host_->Handle();
  if (platform::IsMessageWaiting(window, platform::WM_MOUSEMOVE)) return;
  const TPoint p = host_->Window().ScreenToClient(platform::GetCursorPos());
  platform::PostMessage(window, platform::WM_MOUSEMOVE, 0, platform::MakeLParam(p.X, p.Y));
}

// --- Keys -------------------------------------------------------------------

void CGraphicForm::HostKeyDown(uint16_t& key, TShiftState shift) {
  // The focused component may delete the form here; nothing of the form is read after the call.
  if (!locked_ && focused_) focused_->KeyDown(key, shift);
}

void CGraphicForm::HostKeyUp(uint16_t& key, TShiftState shift) {
  if (!locked_ && focused_) focused_->KeyUp(key, shift);
}

void CGraphicForm::HostKeyPress(wchar_t& key) {
  if (locked_) return;
  if (OnKeyPreview && !GuardedCall(this, [&] { FireClosure(OnKeyPreview, this, key); })) return;
  // The preview closure can swallow the key by setting it to 0. It may also move the focus, so
  // focused_ is read after it.
  if (key != 0 && focused_) focused_->KeyPress(key);
}

// --- Focus ------------------------------------------------------------------

void CGraphicForm::DropFocus(CGraphicComponent* component) {
  if (locked_ || !focused_) return;
  if (component && component != focused_) return;
  // Cleared before FocusLeave, so the component already counts as unfocused there: an edit then
  // asks for a repaint in its unfocused form.
  CGraphicComponent* old = std::exchange(focused_, nullptr);
  old->FocusLeave();
}

void CGraphicForm::SetFocusedComponent(CGraphicComponent* component) {
  if (locked_) return;
  if (!component) {
    DropFocus(nullptr);
    return;
  }
  // Focus is a form link: only a component of this form takes it.
  RIVO_ASSERT(component->Form() == this);
  // A component that cannot take the focus leaves it where it was.
  if (!component->Focusable() || component == focused_) return;
  CGraphicComponent* old = std::exchange(focused_, component);
  // The old holder's leave handler may have moved the focus on. Then this component must not be
  // told that it has it.
  if (old && (!GuardedCall(this, [&] { old->FocusLeave(); }) || focused_ != component)) return;
  component->FocusEnter();
}

// Searches depth first and offers a container before its children. A hidden or disabled component
// is passed over with all that it contains.
CGraphicComponent* CGraphicForm::FirstFocusable(CGraphicComponent* component) const {
  if (!component || !component->Children()) return nullptr;
  for (CGraphicComponent* c : component->Children()->Items()) {
    if (!c->Visible() || !c->Enabled()) continue;
    if (c->Focusable()) return c;
    if (CGraphicComponent* inner = FirstFocusable(c)) return inner;
  }
  return nullptr;
}

// The mirror of FirstFocusable: from the last child backwards, with the contents of a container
// before the container itself, so it finds the last one in tab order.
CGraphicComponent* CGraphicForm::LastFocusable(CGraphicComponent* component) const {
  if (!component || !component->Children()) return nullptr;
  const auto& items = component->Children()->Items();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    CGraphicComponent* c = *it;
    if (!c->Visible() || !c->Enabled()) continue;
    if (CGraphicComponent* inner = LastFocusable(c)) return inner;
    if (c->Focusable()) return c;
  }
  return nullptr;
}

// Looks behind index from: with three children and from 0 it tries the second, then the third;
// from the last one it finds nothing.
CGraphicComponent* CGraphicForm::NextInSiblings(CGraphicComponent* parent, int from) const {
  const auto& items = parent->Children()->Items();
  for (size_t i = static_cast<size_t>(from) + 1; i < items.size(); ++i) {
    CGraphicComponent* s = items[i];
    if (!s->Visible() || !s->Enabled()) continue;
    if (s->Focusable()) return s;
    if (CGraphicComponent* inner = FirstFocusable(s)) return inner;
  }
  return nullptr;
}

CGraphicComponent* CGraphicForm::PreviousInSiblings(CGraphicComponent* parent, int from) const {
  const auto& items = parent->Children()->Items();
  // A signed index, so that the loop can end below 0 and from 0 yields no step at all.
  for (int i = from - 1; i >= 0; --i) {
    CGraphicComponent* s = items[static_cast<size_t>(i)];
    if (!s->Visible() || !s->Enabled()) continue;
    if (CGraphicComponent* inner = LastFocusable(s)) return inner;
    if (s->Focusable()) return s;
  }
  return nullptr;
}

// Tab order goes into the component first, then to its later siblings, then to the later siblings
// of each ancestor. For example, from the last field of a panel it reaches whatever follows the
// panel.
CGraphicComponent* CGraphicForm::NextFocusable(CGraphicComponent* component) const {
  if (!component) return nullptr;
  if (CGraphicComponent* inner = FirstFocusable(component)) return inner;
  for (CGraphicComponent* c = component; c->Parent(); c = c->Parent()) {
    CGraphicComponent* parent = c->Parent();
    const int index = parent->Children() ? parent->Children()->IndexOf(c) : -1;
    // A component missing from its parent's list has no place in the order, so the search ends
    // without a result.
    if (index < 0) return nullptr;
    if (CGraphicComponent* s = NextInSiblings(parent, index)) return s;
  }
  // Past the end the order starts again at the form's first.
  return FirstFocusable(const_cast<CGraphicForm*>(this));
}

CGraphicComponent* CGraphicForm::PreviousFocusable(CGraphicComponent* component) const {
  if (!component) return nullptr;
  for (CGraphicComponent* c = component; c->Parent(); c = c->Parent()) {
    CGraphicComponent* parent = c->Parent();
    const int index = parent->Children() ? parent->Children()->IndexOf(c) : -1;
    if (index < 0) return nullptr;
    if (CGraphicComponent* s = PreviousInSiblings(parent, index)) return s;
  }
  // Before the beginning the order goes on with the form's last.
  return LastFocusable(const_cast<CGraphicForm*>(this));
}

void CGraphicForm::FocusNext() {
  if (locked_) return;
  // Without a focus the walk starts at the first component. If none can be found, the null result
  // drops the focus.
  SetFocusedComponent(focused_ ? NextFocusable(focused_) : FirstFocusable(this));
}

void CGraphicForm::FocusPrevious() {
  if (locked_) return;
  SetFocusedComponent(focused_ ? PreviousFocusable(focused_) : LastFocusable(this));
}

// --- Popup ------------------------------------------------------------------

bool CGraphicForm::OpenPopup(CGraphicComponent* list, TNotifyEvent closure) {
  if (popup_ || !list) return false;
  if (list->Parent()) list->Parent()->RemoveChild(list);
  list->SetEnabled(true);
  list->SetVisible(true);
  AddChild(list);
  // Set before the focus moves, so focus handlers already find the popup open.
  popup_ = list;
  popupClosure_ = std::move(closure);
  if (GuardedCall(this, [&] { SetFocusedComponent(list); })) RepostMouseMove();
  return true;
}

void CGraphicForm::NotifyPopup(bool outside) {
  // The sender tells the closure why it was called: the form for a press outside the popup, null
  // for a deactivated window.
  FireClosure(popupClosure_, outside ? this : nullptr);
}

// Takes the popup out of the tree and hands it back to the caller. Returns null if none was open
// or a handler deleted the list on the way.
CGraphicComponent* CGraphicForm::ClosePopup() {
  if (!popup_) return nullptr;
  // Cleared first, so a focus or mouse handler that closes the popup again finds none and gets
  // null.
  CGraphicComponent* list = std::exchange(popup_, nullptr);
  popupClosure_ = nullptr;
  const LifeWatch listAlive = list->Watch();
  Invalidate();
  // If the form dies in one of these calls no member may be read, and only the list's own watch
  // can tell whether there is still a list to return.
  if (!GuardedCall(this, [&] { DropFocus(nullptr); }) || !GuardedCall(this, [&] { ReleaseMouse(); }))
    return listAlive.Alive() ? list : nullptr;
  // Gives up the capture only when this window holds it, so another window's capture is not
  // broken.
  if (platform::GetCapture() == host_->Handle()) platform::ReleaseCapture();
  RepostMouseMove();
  if (!listAlive.Alive()) return nullptr;
  RemoveChild(list);
  return list;
}

// --- Lock -------------------------------------------------------------------

void CGraphicForm::Lock(int brightnessDelta, int contrastAmount) {
  // Locks nest: two calls need two Unlocks, and only the first shades the picture and freezes the
  // display.
  if (lockDepth_++ != 0) return;
  locked_ = true;
  // Counted up and not down again, so HostMouseDown can notice a lock that has ended meanwhile.
  ++locks_;
  // Shades the picture already shown, before the freeze holds it in place.
  ShadePicture(displayManager_->ShownBuffer(), brightnessDelta, contrastAmount);
  displayManager_->Freeze(true);
}

void CGraphicForm::Unlock() {
  // An Unlock without a Lock is ignored, and an inner one only lowers the depth.
  if (lockDepth_ == 0 || --lockDepth_ != 0) return;
  // Cleared before the held press is ended, since focus changes made by its handlers are ignored
  // while the form is locked.
  locked_ = false;
  // No press can begin while locked: one still held began before the box.
  if (captured_ && !releasing_ && !EndPressTakenByBox()) return;
  displayManager_->Freeze(false);
  // The shaded picture must not outlast the lock: the caller often works on
  // before it returns to the loop (the show loads its next picture), and
  // until then the screen would keep the dark frame.
  host_->Repaint();
  RepostMouseMove();
}

// --- Deferred calls ----------------------------------------------------------

void CGraphicForm::PostCall(TNotifyEvent call, LifeWatch watch) {
  if (!call) return;
  // The call runs later from the message loop, when the form may be gone. So the form's watch is
  // captured and asked first, next to the caller's own watch.
  platform::PostCall(host_->Handle(), std::move(watch), [form = formLife_.Watch(), call = std::move(call)] {
    if (form.Alive()) call(nullptr);
  });
}

// --- Components leaving or changing ------------------------------------------

void CGraphicForm::ForgetComponent(CGraphicComponent* component) {
  if (focused_ == component) focused_ = nullptr;
  if (savedFocus_ == component) savedFocus_ = nullptr;
  if (hovered_ == component) hovered_ = nullptr;
  if (captured_ == component) captured_ = nullptr;
  if (popup_ == component) {
    popup_ = nullptr;
    popupClosure_ = nullptr;
  }
}

// Also covers focus deeper inside the component, as when a whole panel is hidden. Returns false
// only if the leave handler deleted the form; having nothing to drop counts as true.
bool CGraphicForm::DropFocusWithin(CGraphicComponent* component) {
  if (!focused_ || (focused_ != component && !component->IsAncestorOf(focused_))) return true;
  CGraphicComponent* f = std::exchange(focused_, nullptr);
  return GuardedCall(this, [&] { f->FocusLeave(); });
}

void CGraphicForm::ComponentVisibilityChanged(CGraphicComponent* component) {
  if (locked_) return;
  if (!component->Visible()) {
    if (hovered_ == component && !GuardedCall(this, [&] { LeaveHovered(kLeaveHidden); })) return;
    if (!DropFocusWithin(component)) return;
  }
  // Showing or hiding changes what lies under the pointer, so the hover is worked out again.
  RepostMouseMove();
}

void CGraphicForm::ComponentEnabledChanged(CGraphicComponent* component) {
  if (locked_) return;
  if (!component->Enabled() && !DropFocusWithin(component)) return;
  RepostMouseMove();
}

// --- Host show, size and paint -----------------------------------------------

void CGraphicForm::HostShow() {
  shown_ = true;
  // The form takes its size before the host's former OnShow handler runs, so that handler finds
  // the final size.
  if (GuardedCall(this, [&] { HostResize(); })) FireClosure(OnShowChained, host_);
}

void CGraphicForm::HostResize() {
  // Stops repeated notices, such as the one HostShow causes, from resizing the buffers and firing
  // OnResize for nothing.
  if (host_->ClientWidth() == width_ && host_->ClientHeight() == height_) return;
  width_ = host_->ClientWidth();
  height_ = host_->ClientHeight();
  displayManager_->Resize();
  FireClosure(OnResize, this);
}

void CGraphicForm::HostCanResize(int& newWidth, int& newHeight, bool& resize) {
  if (!OnCanResize) return;
  // The difference between client and window size, usually negative. With a window of 800 and a
  // client of 784 it is -16: a proposed 1000 is offered as 984, and an answer of 900 becomes a
  // window of 916.
  const int dw = host_->ClientWidth() - host_->Width();
  const int dh = host_->ClientHeight() - host_->Height();
  int clientWidth = newWidth + dw;
  int clientHeight = newHeight + dh;
  FireClosure(OnCanResize, this, clientWidth, clientHeight, resize);
  // A refused resize leaves the host's values as they came in.
  if (resize) {
    newWidth = clientWidth - dw;
    newHeight = clientHeight - dh;
  }
}

void CGraphicForm::HostPaint() { displayManager_->Paint(host_->PaintRect()); }
