// Switch scanning: lets a patient who cannot aim a pointer work a toolkit
// window with one or two switches. A highlight steps through the visible
// and enabled components of an ordered list (by key, right button or a
// timer), and an activation switch (key or left button) fires the
// highlighted one as a click would. Two mouse movements within the guard
// time end scanning and give the pointer back.
//
// Switches once a form is hooked: "e" steps, "q" steps back, "w" activates;
// a left press outside the area activates, a right press there steps in
// manual mode (2). The characters are not consumed.
//
// Items are borrowed. One that is destroyed while listed is never touched
// again: it counts as not eligible until the list is reset.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Rect.h"
#include "platform/window/Liveness.h"
#include "shared/ui/Forward.h"

class CSkanGraphicObject {
 public:
  using TScanAction = std::function<void()>;

  // area: where mouse input still goes to the components (four zeros still
  // make an area, a single point). start: hidden while scanning runs; its
  // click starts scanning. mode: 0 no form hooks, 1 automatic stepping, 2
  // manual stepping.
  CSkanGraphicObject(const TRect& area, CGraphicComponent* start, int mode);
  // Gives the start component its click back and shows the pointer again if
  // this object hid it. Hooks on a form stay: the owner unhooks or deletes
  // the form first (hooks left behind do nothing once this object is gone).
  ~CSkanGraphicObject();
  CSkanGraphicObject(const CSkanGraphicObject&) = delete;
  CSkanGraphicObject& operator=(const CSkanGraphicObject&) = delete;

  // Appends an item. highlightByClosures: highlighted by its OnMouseEnter
  // and OnMouseLeave closures instead of shading; unhighlightFirst: the
  // highlight is removed before activating. Nothing is highlighted.
  void AddComponent(CGraphicComponent* item, bool makeCurrent, bool highlightByClosures, bool unhighlightFirst);
  // Drops the timers (no un-highlight, the pointer stays as it is), the area
  // and the list; default actions, mode 2, no current item.
  void Reset();
  // Reset, but the area stays (a window that rebuilds its list every round
  // keeps where the pointer still reaches the components).
  void ResetAll();

  // The new current index; -1 for an empty list or when no item is
  // eligible (the search makes one pass and changes nothing then).
  int Next();
  int Previous();
  // 1 when the current item was activated, else -1. The step timer is held
  // while the item's closure runs.
  int Activate();

  // -1 when automatic stepping already runs, else 1.
  int StartAutoStep(int seconds, bool stepNow);
  int StopAutoStep();

  // Takes the area (replacing the old one) and sets the form's key preview,
  // mouse-down, mouse-filter and mouse-move hooks to this object.
  void HookForm(CGraphicForm* form, std::optional<TRect> area);
  // Clears those four hooks (earlier values are not restored). A key
  // preview put in front of this object's (a window's own keys, which must
  // keep working when the guard ends scanning) stays; this object's part of
  // it does nothing until the form is hooked again.
  void UnhookForm(CGraphicForm* form);

  // guardMs: two movements within it end scanning. -1 while running, else 1.
  int Start(int guardMs);
  // Highlights the current item again (after a screen rebuilt its items);
  // nothing without one.
  void HighlightCurrent() {
    if (current_ >= 0) Highlight(current_);
  }
  int Stop();

  // The hook handlers.
  void OnKeyPreview(CGraphicForm* form, wchar_t& key);
  void OnMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  bool OnMouseFilter(CGraphicForm* form, int x, int y);
  void OnMouseMove(TObject* sender, TShiftState shift, int x, int y);

  int CurrentIndex() const { return current_; }
  int Count() const { return static_cast<int>(items_.size()); }
  CGraphicComponent* Item(int index) const;
  // The item whose highlight is drawn now (null when none is): the
  // component-tree dump marks it for the real-window tests.
  CGraphicComponent* HighlightedItem() const { return Item(highlighted_); }
  bool Running() const { return guardTimer_ != nullptr; }
  bool AutoStepping() const { return stepTimer_ != nullptr; }
  bool PointerHidden() const { return pointerHidden_; }
  const std::optional<TRect>& Area() const { return area_; }
  CGraphicForm* HookedForm() const { return hookedForm_; }

  // While true, mouse presses on the hooked form do nothing.
  bool MouseSuspended = false;
  // What the activation switch and the step switch do.
  TScanAction OnActivate;
  TScanAction OnStep;
  int Mode = 2;

 private:
  struct KeyHook;
  struct Entry {
    CGraphicComponent* component = nullptr;
    platform::LifeWatch alive;
    bool highlightByClosures = false;
    bool unhighlightFirst = false;
  };

  // The activation switch activates the current item, the step switch steps.
  void DefaultActions();
  bool Eligible(int index) const;
  void Highlight(int index);
  void Unhighlight(int index);
  // Moves from the old index to the found one; -1 when none was found.
  int MoveTo(int old, int found);
  void OnStepTimer();
  void OnGuardTimer();
  void OnStartClick(TObject* sender);
  void HidePointer();
  void ShowPointer();

  CGraphicComponent* start_ = nullptr;
  platform::LifeWatch startAlive_;
  TNotifyEvent savedStartClick_;
  std::optional<TRect> area_;
  std::vector<Entry> items_;
  std::unique_ptr<TTimer> stepTimer_;
  bool pointerHidden_ = false;
  std::unique_ptr<TTimer> guardTimer_;
  std::optional<uint64_t> firstMoveTime_;
  CGraphicForm* hookedForm_ = nullptr;
  bool keysHooked_ = false;
  int lastMouseX_ = -1;
  int lastMouseY_ = -1;
  int current_ = -1;
  int highlighted_ = -1;
  platform::LifeToken life_;
};
