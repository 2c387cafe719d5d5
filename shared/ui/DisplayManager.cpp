// The back buffer and dirty regions of one form.
#include "shared/ui/DisplayManager.h"

#include <algorithm>

#include "platform/Assert.h"
#include "shared/ui/ClipRegions.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicForm.h"

std::unique_ptr<TBitmap> CreateBufferBitmap(int width, int height) {
  // Never smaller than 1 × 1, even for a form without a size.
  auto bitmap = std::make_unique<TBitmap>(std::max(width, 1), std::max(height, 1), pf32bit);
  return bitmap;
}

void CDisplayManager::MarkAncestorsNotClean(CGraphicComponent* component) {
  // PaintComponent skips a clean component together with its children, so a dirty one is reached
  // only if its ancestors are dirty as well. The walk stops at the first dirty ancestor, relying
  // on those above it being marked already.
  for (CGraphicComponent* p = component->Parent(); p && p->clean_; p = p->Parent()) p->clean_ = false;
}

CDisplayManager::CDisplayManager(CGraphicForm* form)
    : form_(form), backBuffer_(CreateBufferBitmap(1, 1)), scratch_(std::make_unique<TBitmap>(0, 0, pf32bit)) {
  form_->clean_ = false;
  form_->CreateClipRegions();
  form_->ClipRegions()->SetWhole(true);
}

CDisplayManager::~CDisplayManager() {
  // The canvas object may live on, so it is told to let go of the buffer before that is freed.
  if (currentCanvas_) currentCanvas_->LoseCanvas();
  currentCanvas_ = nullptr;
}

void CDisplayManager::MarkWholeWindow() {
  pending_ = TRect{0, 0, form_->Width(), form_->Height()};
  form_->Host()->Window().Invalidate();
}

void CDisplayManager::Invalidate(CGraphicComponent* c) {
  // Only the components of this manager's form are recorded here.
  RIVO_ASSERT(c->Form() == form_);
  if (Frozen() || !c->Visible()) return;
  // No regions are created here: PaintComponent repaints a dirty component without them as a
  // whole.
  CClipRegions* regions = c->ClipRegions();
  if (c->clean_) {
    c->clean_ = false;
    if (regions) regions->SetWhole(true);
  } else if (regions) {
    regions->SetWhole(true);
  }
  if (!c->Parent()) {
    MarkWholeWindow();
    return;
  }
  // The window rectangle and the parent are told even when the component was
  // dirty already: it may have moved since.
  const TRect r = c->AbsoluteRect();
  AddDirtyRect(r.Left, r.Top, r.Right, r.Bottom);
  // What lies under a transparent component must be redrawn first, so the request passes to the
  // parent, and on upwards while parents are transparent too. An opaque component needs only its
  // ancestors' flags.
  if (c->Transparent()) {
    c->Parent()->InvalidateRect(c->PaintExtent(), kInvalidateOwnAndUnderneath);
  } else {
    MarkAncestorsNotClean(c);
  }
}

void CDisplayManager::InvalidateRect(CGraphicComponent* c, const TRect& rect, int mode) {
  RIVO_ASSERT(c->Form() == form_);
  if (Frozen() || !c->Visible()) return;
  const bool wasClean = c->clean_;
  CClipRegions* regions = c->ClipRegions();
  // Has to be worked out before the flag changes: regions missing on a clean component do not mean
  // that all of it is dirty.
  const bool wholeAlready = !wasClean && (!regions || regions->Whole());
  c->clean_ = false;
  // An empty rectangle adds no area, but the component and its ancestors are still marked as not
  // clean.
  if (rect.Width() <= 0 || rect.Height() <= 0) {
    MarkAncestorsNotClean(c);
    return;
  }
  if (!wholeAlready) {
    if (!regions) {
      c->CreateClipRegions();
      regions = c->ClipRegions();
    }
    regions->AddRect(rect);
  }
  AddDirtyRect(c->AbsoluteX() + rect.Left, c->AbsoluteY() + rect.Top, c->AbsoluteX() + rect.Right,
               c->AbsoluteY() + rect.Bottom);
  if (!c->Parent()) return;
  if ((mode & kInvalidateUnderneath) && c->Transparent()) {
    // The parent takes the rectangle in its own coordinates: {5, 5, 15, 15} in a child at (20, 30)
    // becomes {25, 35, 35, 45}.
    c->Parent()->InvalidateRect(rect.Offset(c->Left(), c->Top()), kInvalidateOwnAndUnderneath);
  } else {
    MarkAncestorsNotClean(c);
  }
}

void CDisplayManager::AddDirtyRect(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, form_->Width());
  bottom = std::min(bottom, form_->Height());
  // Nothing is left after clipping to the form, so the window is not bothered.
  if (right <= left || bottom <= top) return;
  TRect grown;
  // kEmpty in Left marks that nothing is pending. Otherwise one enclosing rectangle is kept: {10,
  // 10, 20, 20} and {50, 5, 60, 15} become {10, 5, 60, 20}.
  if (pending_.Left == kEmpty) {
    grown = TRect{left, top, right, bottom};
  } else {
    grown = TRect{std::min(pending_.Left, left), std::min(pending_.Top, top), std::max(pending_.Right, right),
                  std::max(pending_.Bottom, bottom)};
  }
  // The new part lies inside what is already pending, so no further request is needed.
  if (grown == pending_) return;
  // The pending rectangle only grows: it holds what it held and the new part.
  RIVO_ASSERT(grown.Left <= left && grown.Top <= top && grown.Right >= right && grown.Bottom >= bottom);
  pending_ = grown;
  form_->Host()->Window().InvalidateRect(grown);
}

void CDisplayManager::Paint(const TRect& requested) {
  // The buffer is brought up to date before it is copied to the window. While frozen nothing is
  // painted and only the copying goes on.
  if (!Frozen() && !form_->clean_) PaintComponent(form_, false, nullptr);
  TRect area = requested;
  if (pending_.Left != kEmpty) {
    // The pending rectangle is joined to the requested one, so changes outside the system's
    // request reach the window in the same pass.
    area = area.IsEmpty() ? pending_
                          : TRect{std::min(area.Left, pending_.Left), std::min(area.Top, pending_.Top),
                                  std::max(area.Right, pending_.Right), std::max(area.Bottom, pending_.Bottom)};
  }
  Present(area);
  pending_ = TRect{kEmpty, kEmpty, kEmpty, kEmpty};
  // What the painting asked of the window is copied already.
  platform::Window& window = form_->Host()->Window();
  const TRect waiting = window.UpdateRect();
  // Only a waiting area that lies wholly inside the copied one is taken off the window; a larger
  // one stays for the next paint.
  if (!waiting.IsEmpty() && area.Contains(waiting.Left, waiting.Top) && waiting.Right <= area.Right &&
      waiting.Bottom <= area.Bottom)
    window.BeginPaint();
}

void CDisplayManager::Present(const TRect& rect) {
  if (rect.IsEmpty()) return;
  form_->Host()->Present(ShownBuffer()->Pixels32(), rect);
}

void CDisplayManager::PaintComponent(CGraphicComponent* c, bool force, std::vector<TRect>* painted) {
  if (!force && c->clean_) return;
  CClipRegions* regions = c->ClipRegions();
  // A hidden or empty component counts as painted. Its children are not visited and keep their own
  // flags.
  if (!c->Visible() || c->Width() <= 0 || c->Height() <= 0) {
    c->clean_ = true;
    if (regions) regions->Reset();
    return;
  }
  if (!force) force = !regions || regions->Whole();
  // What this pass repaints of the component, in its coordinates: the
  // children lying under it are repainted there too, even when clean, and
  // so are later siblings over what a child repaints — an overlapping
  // component never keeps a stale picture.
  std::vector<TRect> area;
  // Regions with no rectangle mean that only a descendant is dirty: the component's own Paint is
  // skipped, but its children are still walked.
  if (force || regions->Count() > 0) {
    // The canvas lives only in this block, so it is gone before the children are painted.
    CGraphicCanvas canvas(c);
    if (!force) {
      canvas.SetClipRegions(regions);
      // The rectangles are copied now because the Reset below drops them, while the children still
      // need them.
      for (int i = 0; i < regions->Count(); ++i) area.push_back(regions->Rect(i));
    }
    c->Paint(canvas);
  }
  // Set after Paint, so an invalidation the component makes of itself while painting does not
  // leave it dirty.
  c->clean_ = true;
  if (regions) regions->Reset();
  if (CGraphicComponent::CCompsContainer* children = c->Children()) {
    // A copy: painting never changes the tree, but a list is cheap to walk safely.
    const std::vector<CGraphicComponent*> items = children->Items();
    for (CGraphicComponent* child : items) {
      const bool shown = child->Visible() && child->Width() > 0 && child->Height() > 0;
      if (!force && shown && !area.empty()) {
        const TRect extent = child->PaintExtent();
        for (const TRect& r : area) {
          const TRect common = r.Intersect(extent);
          if (common.IsEmpty()) continue;
          // From the parent's coordinates to the child's: with the child at (40, 40), a common
          // part {40, 40, 50, 50} becomes {0, 0, 10, 10}.
          const TRect own = common.Offset(-child->Left(), -child->Top());
          CClipRegions* cr = child->ClipRegions();
          if (child->clean_) {
            child->CreateClipRegions();  // created while clean: not whole
            child->ClipRegions()->AddRect(own);
            child->clean_ = false;
          } else if (cr && !cr->Whole()) {
            cr->AddRect(own);
          }
        }
      }
      std::vector<TRect> childPainted;
      // A forced pass repaints all the children anyway, so it does not collect what each one
      // painted.
      PaintComponent(child, force, force ? nullptr : &childPainted);
      // Adding the child's painted parts makes the siblings that come later in the list, and lie
      // over them, repaint as well.
      for (const TRect& r : childPainted) area.push_back(r.Offset(child->Left(), child->Top()));
    }
  }
  if (painted) {
    // PaintExtent is in the parent's coordinates, so it is shifted back to the component's own,
    // which the caller expects.
    if (force) {
      painted->push_back(c->PaintExtent().Offset(-c->Left(), -c->Top()));
    } else {
      painted->insert(painted->end(), area.begin(), area.end());
    }
  }
}

void CDisplayManager::Resize() {
  sizePending_ = true;
  // A form not yet shown only notes the change; the buffer is resized when ApplyPendingSize next
  // runs.
  if (form_->Shown()) ApplyPendingSize();
  form_->clean_ = false;
  form_->CreateClipRegions();
  form_->ClipRegions()->SetWhole(true);
  MarkWholeWindow();
}

void CDisplayManager::ApplyPendingSize() const {
  if (!sizePending_) return;
  sizePending_ = false;
  TBitmap* shown = CurrentBuffer();
  if (shown->Width() != form_->Width() || shown->Height() != form_->Height()) {
    // Dropping the height to 0 first discards the old picture instead of carrying it over into the
    // new size.
    shown->SetHeight(0);
    shown->SetSize(std::max(form_->Width(), 1), std::max(form_->Height(), 1));
  }
}

void CDisplayManager::Freeze(bool value) {
  if (value == Frozen()) return;
  if (value) {
    // The canvas must let go before the buffer it draws into is moved away.
    if (currentCanvas_) currentCanvas_->LoseCanvas();
    currentCanvas_ = nullptr;
    // The last picture is set aside whole, and a 1 × 1 bitmap takes its place as the back buffer
    // until the form is thawed.
    frozen_ = std::move(backBuffer_);
    backBuffer_ = CreateBufferBitmap(1, 1);
    MarkWholeWindow();
    form_->clean_ = true;
  } else {
    if (currentCanvas_) currentCanvas_->LoseCanvas();
    currentCanvas_ = nullptr;
    backBuffer_ = std::move(frozen_);
    // Must follow the return of the buffer, since Invalidate does nothing while frozen. It makes
    // the form repaint whole, catching up on changes ignored meanwhile.
    Invalidate(form_);
  }
}

void CDisplayManager::RepaintWindow() { form_->Host()->Repaint(); }

void CDisplayManager::CopyToWindow(const TRect& rect) {
  // Straight from the pixels: the back buffer's canvas keeps its origin and clip.
  Present(rect.Intersect(TRect{0, 0, BackBuffer()->Width(), BackBuffer()->Height()}));
}

TBitmap* CDisplayManager::GetScratchBitmap(int width, int height) {
  // Each dimension only grows: a 200 × 50 bitmap asked for 100 × 80 becomes 200 × 80. Callers
  // share this one bitmap, may get it larger than requested and must not free it.
  const int w = std::max(scratch_->Width(), width);
  const int h = std::max(scratch_->Height(), height);
  if (w != scratch_->Width() || h != scratch_->Height()) scratch_->SetSize(w, h);
  return scratch_.get();
}

void CDisplayManager::AttachCanvas(CGraphicCanvas* canvas) {
  // One canvas at a time holds the buffer; attaching another takes it from the previous one.
  if (currentCanvas_ && currentCanvas_ != canvas) currentCanvas_->LoseCanvas();
  currentCanvas_ = canvas;
}

void CDisplayManager::DetachCanvas(CGraphicCanvas* canvas) {
  // A canvas that was already replaced is ignored, so its late detach cannot cut off the current
  // one.
  if (currentCanvas_ == canvas) {
    canvas->LoseCanvas();
    currentCanvas_ = nullptr;
  }
}
