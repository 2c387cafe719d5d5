// The component tree: children, geometry, state, the hit test and the base
// behaviour of the virtual operations.
#include "shared/ui/GraphicComponent.h"

#include <algorithm>

#include "platform/Assert.h"
#include "platform/window/Desktop.h"
#include "shared/ui/ClipRegions.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/DumpName.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/PixelShade.h"
#include "shared/ui/Reentrancy.h"

// --- Children ---------------------------------------------------------------

CGraphicComponent::CCompsContainer::~CCompsContainer() {
  // Taken out first: a child's destructor must not find itself in this list.
  std::vector<CGraphicComponent*> items;
  items.swap(items_);
  for (CGraphicComponent* c : items) {
    // With parent_ cleared, the child's destructor skips RemoveChild and so makes no call back
    // into the component that is being torn down.
    c->parent_ = nullptr;
    delete c;
  }
}

void CGraphicComponent::CCompsContainer::Remove(CGraphicComponent* child) {
  auto it = std::find(items_.begin(), items_.end(), child);
  // A child whose parent link names the owner is in the owner's list.
  RIVO_ASSERT(it != items_.end() || child->parent_ != owner_);
  // Reached with no match only when the child's parent_ already names another component or none;
  // the list then stays as it is.
  if (it != items_.end()) items_.erase(it);
}

int CGraphicComponent::CCompsContainer::IndexOf(const CGraphicComponent* child) const {
  auto it = std::find(items_.begin(), items_.end(), child);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void CGraphicComponent::CCompsContainer::MoveToEnd(int index) {
  if (index < 0 || index >= Count()) return;
  // Moving index 0 of A, B, C gives B, C, A: the others keep their order, and A is now painted
  // last and hit first.
  CGraphicComponent* c = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  items_.push_back(c);
}

void CGraphicComponent::CCompsContainer::DeleteAll() {
  owner_->Invalidate();
  std::vector<CGraphicComponent*> items;
  items.swap(items_);
  for (CGraphicComponent* c : items) {
    c->SetForm(nullptr);  // the form forgets the whole subtree before it goes
    c->parent_ = nullptr;
    delete c;
  }
}

// --- Life -------------------------------------------------------------------

CGraphicComponent::CGraphicComponent(CGraphicComponent* parent) {
  if (parent) {
    // AddChild calls the virtual Invalidate while only the base part of this object exists, so an
    // override in a derived class does not run. At this point the bounds are still the default 40
    // by 40 at (0, 0).
    parent->AddChild(this);
    backgroundColor_ = parent->backgroundColor_;
    frameColor_ = parent->frameColor_;
  }
}

CGraphicComponent::~CGraphicComponent() {
  ForgetDumpName(this);
  // RemoveChild takes the whole subtree out of the form, so the children deleted below have no
  // form left to notify. A component without a parent leaves its form through SetForm instead, and
  // a form, being its own form_, does neither.
  if (parent_) parent_->RemoveChild(this);
  else if (form_ && form_ != this) SetForm(nullptr);
  children_.reset();
  clipRegions_.reset();
}

// --- Virtual operations -----------------------------------------------------

void CGraphicComponent::SetBorderWidth(int width) {
  borderWidth_ = width;
  Invalidate();
}

CGraphicComponent* CGraphicComponent::HitChild(int x, int y) const {
  if (!children_) return nullptr;
  const auto& items = children_->Items();
  // Walked backwards because later children are painted over earlier ones. A hidden child, or a
  // disabled one without mouseWhenDisabled_, is passed over, so the hit falls to a sibling beneath
  // it or to this component.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    CGraphicComponent* c = *it;
    if (!c->visible_ || !(c->enabled_ || c->mouseWhenDisabled_)) continue;
    // Right and bottom edges are exclusive: a child at left 10 with width 40 is hit for x from 10
    // to 49, so adjoining siblings never both claim a pixel.
    if (x >= c->left_ && x < c->left_ + c->width_ && y >= c->top_ && y < c->top_ + c->height_) return c;
  }
  return nullptr;
}

CGraphicComponent* CGraphicComponent::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Each level shifts the point into the child's coordinates: a press at (50, 30) over a child at
  // (40, 20) arrives there as (10, 10). Components passed on the way down do not fire their own
  // OnMouseDown here.
  if (CGraphicComponent* c = HitChild(x, y)) return c->MouseDown(button, shift, x - c->left_, y - c->top_);
  FireClosure(OnMouseDown, this, button, shift, x, y);
  return this;
}

CGraphicComponent* CGraphicComponent::MouseMove(TShiftState shift, int x, int y) {
  // While this component holds the capture, moves stay with it even over one of its children, so a
  // drag is not handed on halfway.
  const bool captured = form_ && form_->Captured() == this;
  if (!captured)
    if (CGraphicComponent* c = HitChild(x, y)) return c->MouseMove(shift, x - c->left_, y - c->top_);
  FireClosure(OnMouseMove, this, shift, x, y);
  return this;
}

void CGraphicComponent::MouseUp(TMouseButton button, TShiftState shift, int x, int y, int) {
  FireClosure(OnMouseUp, this, button, shift, x, y);
}

void CGraphicComponent::MouseWheel(TShiftState, int, TPoint, bool&) {}

void CGraphicComponent::Click() {
  FireClosure(OnClick, this);
}

void CGraphicComponent::MouseEnter() {
  FireClosure(OnMouseEnter, this);
}

void CGraphicComponent::MouseLeave(int) {
  FireClosure(OnMouseLeave, this);
}

void CGraphicComponent::KeyDown(uint16_t&, TShiftState) {}
void CGraphicComponent::KeyUp(uint16_t&, TShiftState) {}
void CGraphicComponent::KeyPress(wchar_t&) {}
void CGraphicComponent::FocusEnter() {}
void CGraphicComponent::FocusLeave() {}
void CGraphicComponent::EnabledChanged() {}
void CGraphicComponent::VisibleChanged() {}

void CGraphicComponent::Invalidate() {
  // Without a form or display manager this does nothing, so properties can be set before the
  // component joins a tree.
  if (form_ && form_->DisplayManager()) form_->DisplayManager()->Invalidate(this);
}

void CGraphicComponent::InvalidateRect(const TRect& rect, int mode) {
  if (form_ && form_->DisplayManager()) form_->DisplayManager()->InvalidateRect(this, rect, mode);
}

bool CGraphicComponent::SetBounds(int left, int top, int width, int height) {
  // Only kKeepCoordinate is recognised here; any other value is stored as given. A control that
  // accepts kAutoCoordinate therefore has to work out the real number before calling this base
  // version.
  auto same = [](int value, int current) { return value == kKeepCoordinate || value == current; };
  if (same(left, left_) && same(top, top_) && same(width, width_) && same(height, height_)) return false;
  // Must come before the fields change: PaintExtent still describes the old place, including
  // children that stick out of it, and the parent has to repaint what is uncovered there.
  if (parent_) parent_->InvalidateRect(PaintExtent(), kInvalidateOwnAndUnderneath);
  if (left != kKeepCoordinate) left_ = left;
  if (top != kKeepCoordinate) top_ = top;
  if (width != kKeepCoordinate) width_ = width;
  if (height != kKeepCoordinate) height_ = height;
  UpdateAbsolutePosition();
  Invalidate();
  return true;
}

// --- Tree -------------------------------------------------------------------

void CGraphicComponent::AddChild(CGraphicComponent* child) {
  if (!child || child == this) return;
  // A component under its own descendant would make the tree a cycle.
  RIVO_ASSERT(!child->IsAncestorOf(this));
  // Adding a child that is already here takes it out and appends it again, which moves it to the
  // end of the paint and Tab order.
  if (child->parent_) child->parent_->RemoveChild(child);
  if (!children_) children_ = std::make_unique<CCompsContainer>(this);
  child->parent_ = this;
  // The form is set before the Invalidate below, which would otherwise find no display manager to
  // tell.
  child->SetForm(form_);
  CreateClipRegions();
  children_->Add(child);
  child->UpdateAbsolutePosition();
  child->Invalidate();
}

void CGraphicComponent::RemoveChild(CGraphicComponent* child) {
  if (!child || child->parent_ != this) return;
  // Done while the child is still linked and its bounds are in this component's coordinates, so
  // the area it covered gets repainted.
  InvalidateRect(child->PaintExtent(), kInvalidateOwnAndUnderneath);
  if (children_) children_->Remove(child);
  child->parent_ = nullptr;
  child->SetForm(nullptr);
  // SetForm never changes form_ on a form, so a form taken out as a child would fail this check.
  RIVO_ASSERT(child->form_ == nullptr);
}

void CGraphicComponent::SetParent(CGraphicComponent* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveChild(this);
  if (parent) parent->AddChild(this);
}

void CGraphicComponent::DeleteChildren() {
  if (ChildCount() > 0) children_->DeleteAll();
}

bool CGraphicComponent::BringToFront() {
  if (!parent_ || !parent_->children_) return false;
  const int index = parent_->children_->IndexOf(this);
  if (index < 0) return false;
  // A component that is already last stays in place, but the parent is still repainted and the
  // result is true.
  parent_->children_->MoveToEnd(index);
  parent_->Invalidate();
  return true;
}

bool CGraphicComponent::IsAncestorOf(const CGraphicComponent* component) const {
  if (!children_) return false;
  // Searches depth first; a component does not count as its own ancestor.
  for (CGraphicComponent* c : children_->Items())
    if (c == component || c->IsAncestorOf(component)) return true;
  return false;
}

void CGraphicComponent::SetForm(CGraphicForm* form) {
  // The old form is told while form_ still points to it, this component first and then its
  // descendants through the recursion below.
  if (form_ && form_ != this) form_->ForgetComponent(this);
  // A form is its own form for its whole life.
  if (form_ != this) form_ = form;
  if (children_)
    for (CGraphicComponent* c : children_->Items()) c->SetForm(form);
}

// --- Geometry ---------------------------------------------------------------

void CGraphicComponent::UpdateAbsolutePosition() {
  // The root's origin is fixed at (0, 0), whatever its left_ and top_ hold.
  if (!parent_) {
    absoluteX_ = 0;
    absoluteY_ = 0;
    return;
  }
  // Needs the parent's position to be current, which is why the recursion runs from the top down.
  // A parent at 100 and left_ 10 give 110, and a child at 5 inside then gets 115.
  absoluteX_ = parent_->absoluteX_ + left_;
  absoluteY_ = parent_->absoluteY_ + top_;
  if (children_)
    for (CGraphicComponent* c : children_->Items()) c->UpdateAbsolutePosition();
}

TRect CGraphicComponent::PaintExtent() const {
  TRect extent{left_, top_, left_ + width_, top_ + height_};
  if (!children_) return extent;
  for (const CGraphicComponent* child : children_->Items()) {
    if (!child->visible_ || child->width_ <= 0 || child->height_ <= 0) continue;
    // The child's extent is relative to this component, so it is shifted into the parent's
    // coordinates. With this one at (10, 10), sized 40 by 40, and a child of the same size at (30,
    // 30), the child's {30, 30, 70, 70} becomes {40, 40, 80, 80} and the union is {10, 10, 80,
    // 80}.
    const TRect e = child->PaintExtent().Offset(left_, top_);
    extent = TRect{std::min(extent.Left, e.Left), std::min(extent.Top, e.Top), std::max(extent.Right, e.Right),
                   std::max(extent.Bottom, e.Bottom)};
  }
  return extent;
}

TPoint CGraphicComponent::ClientToScreen(int x, int y) const {
  RIVO_ASSERT(form_ != nullptr);
  return form_->Host()->Window().ClientToScreen({absoluteX_ + x, absoluteY_ + y});
}

TRect CGraphicComponent::GetScreenRect() const {
  const TPoint p = ClientToScreen(0, 0);
  return TRect{p.X, p.Y, p.X + width_, p.Y + height_};
}

// --- State ------------------------------------------------------------------

void CGraphicComponent::SetVisible(bool value) {
  if (visible_ == value) return;
  if (!value) {
    // The parent does the repainting, since the area has to show what lies behind the hidden
    // component.
    if (parent_) parent_->InvalidateRect(PaintExtent(), kInvalidateOwnAndUnderneath);
    visible_ = false;
  } else {
    visible_ = true;
    Invalidate();
  }
  // With a form, the form hears of the change first and VisibleChanged follows only when
  // GuardedCall returns true; without a form it is called directly. SetEnabled uses the same
  // order.
  if (!form_ || GuardedCall(this, [&] { form_->ComponentVisibilityChanged(this); })) VisibleChanged();
}

void CGraphicComponent::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (visible_) Invalidate();
  if (!form_ || GuardedCall(this, [&] { form_->ComponentEnabledChanged(this); })) EnabledChanged();
}

void CGraphicComponent::SetBackgroundColor(TColor color) {
  if (backgroundColor_ == color) return;
  backgroundColor_ = color;
  Invalidate();
}

void CGraphicComponent::SetFrameColor(TColor color) {
  if (frameColor_ == color) return;
  frameColor_ = color;
  Invalidate();
}

void CGraphicComponent::CreateClipRegions() {
  if (!clipRegions_) clipRegions_ = std::make_unique<CClipRegions>(!clean_);
}

// --- Painting helpers -------------------------------------------------------

void CGraphicComponent::RepaintNow() {
  Invalidate();
  if (form_ && form_->DisplayManager()) form_->DisplayManager()->RepaintWindow();
}

void CGraphicComponent::CreateCaret(int x, int y, int width, int height) {
  CaretShown = false;
  // form_ is used unchecked, so the component must be in a form.
  const platform::WindowId window = form_->Host()->Handle();
  platform::CreateCaret(window, width, height);
  platform::SetCaretPos(absoluteX_ + x, absoluteY_ + y);
}

void CGraphicComponent::ShadeImage(int brightnessDelta, int contrastAmount) {
  CGraphicCanvas canvas(this);  // raises when the component is not in a form
  TBitmap* buffer = form_->DisplayManager()->BackBuffer();
  // What a canvas of the component may draw on: its rectangle inside its parent's.
  TRect area = AbsoluteRect().Intersect(TRect{0, 0, buffer->Width(), buffer->Height()});
  if (parent_) area = area.Intersect(parent_->AbsoluteRect());
  if (area.IsEmpty()) return;
  // ShadePicture works on a whole bitmap, so the area is copied out, shaded and copied back. The
  // same pixel format lets rows be copied byte for byte: at 4 bytes a pixel, Left 20 gives offset
  // 80 and a width of 100 gives 400 bytes.
  TBitmap picture(area.Width(), area.Height(), buffer->PixelFormat());
  const size_t rowBytes = static_cast<size_t>(area.Width()) * static_cast<size_t>(buffer->BytesPerPixel());
  const size_t offset = static_cast<size_t>(area.Left) * static_cast<size_t>(buffer->BytesPerPixel());
  for (int y = 0; y < area.Height(); ++y)
    std::copy_n(buffer->ScanLine(area.Top + y) + offset, rowBytes, picture.ScanLine(y));
  ShadePicture(&picture, brightnessDelta, contrastAmount);
  for (int y = 0; y < area.Height(); ++y)
    std::copy_n(picture.ScanLine(y), rowBytes, buffer->ScanLine(area.Top + y) + offset);
  // The changed pixels are reported directly. Invalidate would have the component painted again,
  // and the shading would be lost.
  form_->DisplayManager()->AddDirtyRect(area.Left, area.Top, area.Right, area.Bottom);
}
