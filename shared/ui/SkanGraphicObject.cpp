// Switch scanning: stepping, activation, automatic stepping and the guard.
//
// Every closure this object calls (an item's click, its enter and leave
// closures, the start component's click) may change the list or free this
// object, so each such call goes through GuardedCall and what follows it
// reads the current index again.
#include "shared/ui/SkanGraphicObject.h"

#include <algorithm>

#include "platform/window/Desktop.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/DumpForms.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/Reentrancy.h"

using platform::LifeWatch;

namespace {

// The highlight by shading: 50 levels darker, lightness unchanged.
constexpr int kHighlightShade = -50;

}  // namespace

// Takes over the start component's click and keeps the earlier closure, which OnStartClick fires
// once scanning has begun. A null start leaves nothing to hide or click, so the owner then calls
// Start itself.
CSkanGraphicObject::CSkanGraphicObject(const TRect& area, CGraphicComponent* start, int mode)
    : Mode(mode), start_(start), area_(area) {
  RegisterDumpScanner(this);
  DefaultActions();
  if (!start_) return;
  startAlive_ = start_->Watch();
  savedStartClick_ = start_->OnClick;
  start_->OnClick = [this, self = life_.Watch()](TObject* sender) {
    if (self.Alive()) OnStartClick(sender);
  };
}

CSkanGraphicObject::~CSkanGraphicObject() {
  UnregisterDumpScanner(this);
  // The start component is borrowed and may have been destroyed first, so its watch is asked
  // before the pointer is used.
  if (start_ && startAlive_.Alive()) start_->OnClick = savedStartClick_;
  // A pointer hidden for scanning must not stay hidden after the screen
  // that scanned has gone.
  if (pointerHidden_) ShowPointer();
}

void CSkanGraphicObject::DefaultActions() {
  OnActivate = [this] { Activate(); };
  OnStep = [this] { Next(); };
}

// Gives null for an index outside the list as well as for a destroyed item, so callers may pass a
// current index of -1 or one left over from a longer list.
CGraphicComponent* CSkanGraphicObject::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  const Entry& e = items_[static_cast<size_t>(index)];
  return e.alive.Alive() ? e.component : nullptr;
}

// The order of the calls is the order of stepping. A component added twice gets two places, since
// duplicates are not looked for.
void CSkanGraphicObject::AddComponent(CGraphicComponent* item, bool makeCurrent, bool highlightByClosures,
                                      bool unhighlightFirst) {
  if (!item) return;
  items_.push_back(Entry{item, item->Watch(), highlightByClosures, unhighlightFirst});
  if (makeCurrent) current_ = Count() - 1;
}

// The form hooks, the remembered form and the start component's click are left alone, so a hooked
// form goes on sending its input here while the list is empty.
void CSkanGraphicObject::Reset() {
  stepTimer_.reset();
  guardTimer_.reset();
  firstMoveTime_.reset();
  area_.reset();
  DefaultActions();
  Mode = 2;
  current_ = -1;
  highlighted_ = -1;
  items_.clear();
}

void CSkanGraphicObject::ResetAll() {
  const std::optional<TRect> area = area_;
  Reset();
  area_ = area;
}

// --- Stepping ----------------------------------------------------------------

bool CSkanGraphicObject::Eligible(int index) const {
  const CGraphicComponent* c = Item(index);
  return c && c->Visible() && c->Enabled();
}

void CSkanGraphicObject::Highlight(int index) {
  CGraphicComponent* c = Item(index);
  if (!c) return;
  if (items_[static_cast<size_t>(index)].highlightByClosures) {
    // Recorded before the closure runs, because the closure may free this object and no member may
    // be touched after that.
    highlighted_ = index;
    FireClosure(c->OnMouseEnter, c);
  } else if (c->Form()) {
    // A component that is on no form is not shaded, and highlighted_ keeps its earlier value.
    highlighted_ = index;
    c->ShadeImage(kHighlightShade, 0);
  }
}

void CSkanGraphicObject::Unhighlight(int index) {
  CGraphicComponent* c = Item(index);
  if (!c) return;
  if (highlighted_ == index) highlighted_ = -1;
  if (items_[static_cast<size_t>(index)].highlightByClosures) {
    FireClosure(c->OnMouseLeave, c);
  } else {
    // Shading has no reverse call here; the component is invalidated so that it is drawn again
    // without it.
    c->Invalidate();
  }
}

// Finding the old item again, as when it is the only eligible one, leaves its highlight untouched.
// While the old item's leave closure runs, current_ still names the old item. If that closure
// frees this object, only the local index is returned.
int CSkanGraphicObject::MoveTo(int old, int found) {
  if (old != -1 && old != found && !GuardedCall(life_.Watch(), [&] { Unhighlight(old); })) return found;
  current_ = found;
  if (found != old) Highlight(found);
  return found;
}

int CSkanGraphicObject::Next() {
  const int size = Count();
  if (size == 0) return -1;
  const int old = current_;
  int index = old;
  // One pass over the list comes back to where it started; a list with no
  // eligible item ends there instead of searching for ever.
  for (int step = 0; step <= size; ++step) {
    // The position just past the end counts as a stop of its own, hence size + 1 tries. With three
    // items and old 2 the positions are 3 (no item), 0, 1 and 2, so the old item is tried last.
    index = index < size ? index + 1 : 0;
    if (index < size && Eligible(index)) return MoveTo(old, index);
  }
  return -1;
}

int CSkanGraphicObject::Previous() {
  const int size = Count();
  if (size == 0) return -1;
  const int old = current_;
  int index = old;
  for (int step = 0; step <= size; ++step) {
    // Mirrors Next with -1 as the extra stop: from 0 in a list of three it tries -1, 2, 1 and 0.
    index = index < 0 ? size - 1 : index - 1;
    if (index >= 0 && Eligible(index)) return MoveTo(old, index);
  }
  return -1;
}

int CSkanGraphicObject::Activate() {
  // Held while the item's closure runs, so a box it opens is not stepped past.
  if (stepTimer_) stepTimer_->SetEnabled(false);
  int result = -1;
  if (Eligible(current_)) {
    // The entry and the closures are copied, because the code they run may clear items_ or replace
    // the component's handlers while they are executing.
    const Entry entry = items_[static_cast<size_t>(current_)];
    CGraphicComponent* c = entry.component;
    const TNotifyEvent click = c->OnClick;
    const TMouseEvent down = c->OnMouseDown;
    if (click || down) {
      if (entry.unhighlightFirst && !GuardedCall(life_.Watch(), [&] { Unhighlight(current_); })) return 1;
      const bool alive = GuardedCall(life_.Watch(), [&] {
        // The leave closure that has just run may have destroyed the component.
        if (!entry.alive.Alive()) return;
        if (click) {
          click(c);
        } else {
          // An item with only a mouse-down handler gets a left press at 0, 0 with no shift state;
          // one that has both gets the click alone.
          down(c, mbLeft, 0, 0, 0);
        }
      });
      if (!alive) return 1;
      // The closure may have emptied the list (a box that closed resets it).
      if (current_ >= Count()) current_ = -1;
      result = 1;
    }
  }
  // The pointer is tested again because the closure may have stopped automatic stepping. This line
  // is also reached when nothing was activated, so the hold at the top is lifted either way.
  if (stepTimer_) stepTimer_->SetEnabled(true);
  return result;
}

// --- Automatic stepping ------------------------------------------------------

int CSkanGraphicObject::StartAutoStep(int seconds, bool stepNow) {
  if (stepTimer_) return -1;
  stepTimer_ = std::make_unique<TTimer>();
  // Negative seconds count as 0; 3 gives 3000 ms.
  stepTimer_->SetInterval(static_cast<unsigned>(std::max(seconds, 0)) * 1000u);
  stepTimer_->OnTimer = [this](TObject*) { OnStepTimer(); };
  // OnStepTimer enables the timer itself after its step, so both branches end with it running
  // unless a closure called by the step dropped it.
  if (stepNow) {
    OnStepTimer();
  } else {
    stepTimer_->SetEnabled(true);
  }
  return 1;
}

void CSkanGraphicObject::OnStepTimer() {
  if (!stepTimer_) return;
  // The next step comes a full interval after this one has finished.
  stepTimer_->SetEnabled(false);
  // Calls Next directly, so a replaced OnStep changes what the step switch does but not the
  // automatic stepping.
  if (GuardedCall(life_.Watch(), [&] { Next(); }) && stepTimer_) stepTimer_->SetEnabled(true);
}

int CSkanGraphicObject::StopAutoStep() {
  if (!stepTimer_) return 1;
  // Dropped before the highlight is removed, since the leave closure may free this object. The
  // current index stays, so later stepping goes on from the same item.
  stepTimer_.reset();
  if (current_ != -1) Unhighlight(current_);
  return 1;
}

// --- Form hooks ----------------------------------------------------------------

// The key preview this object puts on a form: a type of its own, so that
// UnhookForm tells it from a preview put in front of it.
struct CSkanGraphicObject::KeyHook {
  CSkanGraphicObject* scan;
  LifeWatch self;
  void operator()(CGraphicForm* f, wchar_t& key) const {
    // The watch is asked first, because scan points at freed memory once the object has gone.
    if (self.Alive() && scan->keysHooked_) scan->OnKeyPreview(f, key);
  }
};

void CSkanGraphicObject::HookForm(CGraphicForm* form, std::optional<TRect> area) {
  area_ = area;
  hookedForm_ = form;
  // A null form only replaces the area and the remembered form; hooks on an earlier form are not
  // removed here.
  if (!form) return;
  const LifeWatch self = life_.Watch();
  keysHooked_ = true;
  // This replaces whatever preview the form has. A window that wraps the hook in a preview of its
  // own must do so after this call, and after Start, which hooks again in modes 1 and 2.
  form->OnKeyPreview = KeyHook{this, self};
  form->OnMouseDown = [this, self](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    if (self.Alive()) OnMouseDown(sender, button, shift, x, y);
  };
  form->OnMouseFilter = [this, self](CGraphicForm* f, int x, int y) { return self.Alive() && OnMouseFilter(f, x, y); };
  form->OnMouseMove = [this, self](TObject* sender, TShiftState shift, int x, int y) {
    if (self.Alive()) OnMouseMove(sender, shift, x, y);
  };
}

void CSkanGraphicObject::UnhookForm(CGraphicForm* form) {
  if (!form) return;
  // hookedForm_ is kept, so that a later Start can hook the same form again.
  keysHooked_ = false;
  if (form->OnKeyPreview.target<KeyHook>()) form->OnKeyPreview = nullptr;
  form->OnMouseDown = nullptr;
  form->OnMouseFilter = nullptr;
  form->OnMouseMove = nullptr;
}

void CSkanGraphicObject::OnKeyPreview(CGraphicForm*, wchar_t& key) {
  // The action is run from a copy, because it may call Reset, which assigns OnActivate and OnStep
  // anew while the old closure is still executing.
  TScanAction action;
  if (key == L'e') {
    action = OnStep;
  } else if (key == L'q') {
    action = [this] { Previous(); };
  } else if (key == L'w') {
    action = OnActivate;
  }
  if (action) action();
}

void CSkanGraphicObject::OnMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
  if (MouseSuspended) return;
  TScanAction action;
  if (button == mbLeft) {
    action = OnActivate;
  } else if (button == mbRight && Mode == 2) {
    action = OnStep;
  }
  if (action) action();
}

bool CSkanGraphicObject::OnMouseFilter(CGraphicForm*, int x, int y) {
  if (!area_) return false;
  // The edges belong to the area: with Left 100 and Right 200, x = 200 still reaches the
  // components and 201 is filtered. Without an area nothing is filtered.
  return !(area_->Left <= x && x <= area_->Right && area_->Top <= y && y <= area_->Bottom);
}

// --- Running and the guard ------------------------------------------------------

int CSkanGraphicObject::Start(int guardMs) {
  if (guardTimer_) return -1;
  if (start_ && startAlive_.Alive() && !GuardedCall(life_.Watch(), [&] { start_->SetVisible(false); })) return 1;
  const std::optional<TRect> area = area_;
  if (Mode == 1 || Mode == 2) HookForm(hookedForm_, area);
  if (Mode == 1) {
    const int seconds = stepTimer_ ? static_cast<int>(stepTimer_->Interval() / 1000) : 1;
    // A step timer that already runs is kept, since StartAutoStep then returns -1. Otherwise one
    // is made with a one-second interval and the first step is taken at once.
    if (!GuardedCall(life_.Watch(), [&] { StartAutoStep(seconds, true); })) return 1;
  }
  // The guard timer's existence is what marks scanning as running; it is enabled only by the first
  // mouse movement.
  guardTimer_ = std::make_unique<TTimer>();
  guardTimer_->SetInterval(static_cast<unsigned>(std::max(guardMs, 0)));
  guardTimer_->OnTimer = [this](TObject*) { OnGuardTimer(); };
  if (!pointerHidden_) HidePointer();
  return 1;
}

// Leaves the step timer and the form hooks in place; OnMouseMove removes those itself after
// calling this.
int CSkanGraphicObject::Stop() {
  if (guardTimer_) {
    guardTimer_.reset();
    if (current_ != -1 && !GuardedCall(life_.Watch(), [&] { Unhighlight(current_); })) return 1;
  }
  if (pointerHidden_) ShowPointer();
  if (start_ && startAlive_.Alive() && Mode != 0) start_->SetVisible(true);
  return 1;
}

void CSkanGraphicObject::OnMouseMove(TObject*, TShiftState, int x, int y) {
  // A move reported at the same position is no movement and must not count towards ending the
  // scan.
  if (x == lastMouseX_ && y == lastMouseY_) return;
  lastMouseX_ = x;
  lastMouseY_ = y;
  if (!guardTimer_) return;
  if (!firstMoveTime_) {
    // The first movement only arms the guard; it lapses with the timer.
    firstMoveTime_ = platform::TickCount();
    guardTimer_->SetEnabled(true);
    if (!pointerHidden_) HidePointer();
    return;
  }
  // A second move in the same millisecond as the first does not count. With a guard of 2000 ms, a
  // move at tick 10000 arms it and one at 11500 ends scanning; with none in that time,
  // OnGuardTimer clears the first move and the next one arms the guard afresh.
  if (platform::TickCount() - *firstMoveTime_ < 1) return;
  firstMoveTime_.reset();
  if (!pointerHidden_) return;
  // Stop and StopAutoStep can both run the item's leave closure, so each is guarded before the
  // next member is read.
  if (!GuardedCall(life_.Watch(), [&] { Stop(); })) return;
  if (!GuardedCall(life_.Watch(), [&] { StopAutoStep(); })) return;
  UnhookForm(hookedForm_);
}

void CSkanGraphicObject::OnGuardTimer() {
  // Disabled and not deleted, because Start and Running take a deleted guard timer to mean that
  // scanning has ended.
  if (guardTimer_) guardTimer_->SetEnabled(false);
  firstMoveTime_.reset();
}

void CSkanGraphicObject::OnStartClick(TObject* sender) {
  // Copied so that it can still be fired from the local after Start has run the closures of other
  // components.
  const TNotifyEvent saved = savedStartClick_;
  if (GuardedCall(life_.Watch(), [&] { Start(2000); })) FireClosure(saved, sender);
}

// Callers test pointerHidden_ first, here and for ShowPointer, so that one hide is matched by one
// show.
void CSkanGraphicObject::HidePointer() {
  platform::ShowCursor(false);
  pointerHidden_ = true;
}

void CSkanGraphicObject::ShowPointer() {
  platform::ShowCursor(true);
  pointerHidden_ = false;
}
