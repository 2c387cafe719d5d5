// The base of every self-drawn control: a rectangle relative to its parent,
// children in paint and Tab order, state flags, two colours, a border width
// and the six event closures the screens set. Input reaches a component only
// through its form's virtual calls; painting only through the display
// manager, which calls Paint with a canvas.
//
// Conventions every control shares:
// - coordinates are relative to the parent's top-left corner; the absolute
//   position (client coordinates of the form) is cached;
// - kKeepCoordinate (0x80000000) in SetBounds keeps that coordinate, and
//   kAutoCoordinate (0x80000001) asks a control for an automatic value where
//   the control says so;
// - alignment flags (kAlign…, Alignment.h): one horizontal and one
//   vertical part; 0 means left and top;
// - colours are 0x00BBGGRR; -1 none, -2 the default, -3 the pen, -5 a shade
//   of the background;
// - a closure that is not set is skipped; Sender is the component and x, y
//   are relative to it.
#pragma once

#include <memory>
#include <vector>

#include "platform/Assert.h"
#include "platform/Object.h"
#include "platform/forms/Form.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "platform/window/Liveness.h"
#include "shared/ui/Alignment.h"
#include "shared/ui/Forward.h"

inline constexpr int kKeepCoordinate = static_cast<int>(0x80000000u);
inline constexpr int kAutoCoordinate = static_cast<int>(0x80000001u);

// Why a component hears MouseLeave.
enum : int { kLeaveToOther = 0, kLeaveWindow = 1, kLeaveHidden = 2, kLeaveReleased = 3 };

// The flags of CGraphicComponent::InvalidateRect's mode.
enum TInvalidateMode : int {
  // A transparent component also has its parent repaint what lies
  // underneath the rectangle.
  kInvalidateUnderneath = 1,
  // The rectangle of the component itself, which is repainted whatever
  // the flags: the callers name it, the display manager reads only
  // kInvalidateUnderneath.
  kInvalidateOwn = 2,
  kInvalidateOwnAndUnderneath = kInvalidateOwn | kInvalidateUnderneath,
};

class CGraphicComponent : public TObject {
 public:
  // The ordered children of a component: paint order (later ones over
  // earlier ones) and Tab order. Owns the children.
  class CCompsContainer {
   public:
    explicit CCompsContainer(CGraphicComponent* owner) : owner_(owner) {}
    // Clears each child's parent link and deletes the children in order.
    ~CCompsContainer();
    CCompsContainer(const CCompsContainer&) = delete;
    CCompsContainer& operator=(const CCompsContainer&) = delete;

    void Add(CGraphicComponent* child) { items_.push_back(child); }
    void Remove(CGraphicComponent* child);
    int IndexOf(const CGraphicComponent* child) const;
    void MoveToEnd(int index);
    // Invalidates the owner, then clears each child's parent link, deletes
    // every child and empties the list.
    void DeleteAll();
    int Count() const { return static_cast<int>(items_.size()); }
    CGraphicComponent* Item(int index) const {
      RIVO_ASSERT(index >= 0 && index < Count());
      return items_[static_cast<size_t>(index)];
    }
    const std::vector<CGraphicComponent*>& Items() const { return items_; }

   private:
    CGraphicComponent* owner_;
    std::vector<CGraphicComponent*> items_;
  };

  // With a parent: added to it, then takes the parent's background and
  // frame colours.
  explicit CGraphicComponent(CGraphicComponent* parent);
  // Removes itself from its parent, deletes its children, then its regions.
  ~CGraphicComponent() override;
  CGraphicComponent(const CGraphicComponent&) = delete;
  CGraphicComponent& operator=(const CGraphicComponent&) = delete;

  // --- The virtual operations, in their fixed order.
  virtual void SetBorderWidth(int width);
  // Returns the component that took the press (hit test of the children).
  virtual CGraphicComponent* MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual CGraphicComponent* MouseMove(TShiftState shift, int x, int y);
  // forced: 0 a real release, 1 the form released the mouse itself.
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y, int forced);
  virtual void MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos, bool& handled);
  virtual void Click();
  virtual void MouseEnter();
  // reason: kLeaveToOther, kLeaveWindow, kLeaveHidden, kLeaveReleased.
  virtual void MouseLeave(int reason);
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyUp(uint16_t& key, TShiftState shift);
  virtual void KeyPress(wchar_t& key);
  virtual void FocusEnter();
  virtual void FocusLeave();
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  virtual void Paint(CGraphicCanvas& canvas) = 0;
  virtual void Invalidate();
  // rect in component coordinates; mode: TInvalidateMode flags.
  virtual void InvalidateRect(const TRect& rect, int mode);
  // kKeepCoordinate keeps a coordinate; false when nothing changed.
  virtual bool SetBounds(int left, int top, int width, int height);

  // --- Tree.
  void AddChild(CGraphicComponent* child);
  // Detaches the child (not deleted) and takes it out of its form.
  void RemoveChild(CGraphicComponent* child);
  void SetParent(CGraphicComponent* parent);
  void DeleteChildren();
  bool BringToFront();
  bool IsAncestorOf(const CGraphicComponent* component) const;
  CGraphicComponent* Parent() const { return parent_; }
  CGraphicForm* Form() const { return form_; }
  // Null until the first child is added.
  CCompsContainer* Children() const { return children_.get(); }
  int ChildCount() const { return children_ ? children_->Count() : 0; }
  CGraphicComponent* Child(int index) const {
    RIVO_ASSERT(index >= 0 && index < ChildCount());
    return children_->Item(index);
  }

  // --- Geometry.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int AbsoluteX() const { return absoluteX_; }
  int AbsoluteY() const { return absoluteY_; }
  // (0, 0, width, height).
  TRect ClientRect() const { return TRect{0, 0, width_, height_}; }
  // The rectangle in the form's client coordinates.
  TRect AbsoluteRect() const { return TRect{absoluteX_, absoluteY_, absoluteX_ + width_, absoluteY_ + height_}; }
  void UpdateAbsolutePosition();
  // Where the component and its visible subtree may draw, in the parent's
  // coordinates: a child is cut by its own parent only, so a subtree may
  // reach beyond this rectangle. What the parent repaints when the
  // component moves, hides or leaves.
  TRect PaintExtent() const;
  // Host-window conversions: the component must be in a form.
  TPoint ClientToScreen(int x, int y) const;
  TRect GetScreenRect() const;

  // --- State.
  void SetVisible(bool value);
  void SetEnabled(bool value);
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  bool Focusable() const { return focusable_; }
  void SetFocusable(bool value) { focusable_ = value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value) { transparent_ = value; }
  // The component takes mouse hits while disabled (the scroll bar).
  void MouseWhenDisabled(bool value) { mouseWhenDisabled_ = value; }
  bool GetMouseWhenDisabled() const { return mouseWhenDisabled_; }
  // Hover survives the pointer leaving the host window (the video player).
  void KeepHoverOutside(bool value) { keepHoverOutside_ = value; }
  bool GetKeepHoverOutside() const { return keepHoverOutside_; }
  TColor BackgroundColor() const { return backgroundColor_; }
  TColor FrameColor() const { return frameColor_; }
  int BorderWidth() const { return borderWidth_; }
  // Store the colour and repaint.
  void SetBackgroundColor(TColor color);
  void SetFrameColor(TColor color);

  // --- Painting helpers.
  // Invalidate, then the host window paints at once.
  void RepaintNow();
  // The system caret of that size on the host window at (x, y) of the
  // component; clears CaretShown.
  void CreateCaret(int x, int y, int width, int height);
  // The toolkit-wide caret-shown flag (kept by the edit).
  static inline bool CaretShown = false;
  // Changes the component's current picture in the back buffer (until it is
  // repainted): brightness shifted by delta, lightness adjusted by amount.
  void ShadeImage(int brightnessDelta, int contrastAmount);

  // --- Dirty-region state (the display manager's).
  bool IsClean() const { return clean_; }
  CClipRegions* ClipRegions() const { return clipRegions_.get(); }
  // Creates the regions when missing; they start whole-dirty exactly when
  // the component is not clean.
  void CreateClipRegions();

  // A watch that dies with the component: take it before a call that may
  // free it (a closure), test it after.
  platform::LifeWatch Watch() const { return life_.Watch(); }

  // --- Events: fire only when set, Sender = this, x, y relative to it.
  TNotifyEvent OnClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;

 protected:
  // Gives this component and its subtree another form (null: none); the old
  // form forgets every one of them first.
  void SetForm(CGraphicForm* form);
  // The child hit at (x, y), topmost first, or null.
  CGraphicComponent* HitChild(int x, int y) const;

  friend class CDisplayManager;
  friend class CGraphicForm;

  std::unique_ptr<CCompsContainer> children_;
  CGraphicComponent* parent_ = nullptr;
  CGraphicForm* form_ = nullptr;
  bool clean_ = false;
  std::unique_ptr<CClipRegions> clipRegions_;
  bool transparent_ = false;
  TColor backgroundColor_ = clWhite;
  TColor frameColor_ = clGray;
  int borderWidth_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool mouseWhenDisabled_ = false;
  bool focusable_ = false;
  bool keepHoverOutside_ = false;
  int left_ = 0;
  int top_ = 0;
  int width_ = 40;
  int height_ = 40;
  int absoluteX_ = 0;
  int absoluteY_ = 0;

 private:
  platform::LifeToken life_;
};
