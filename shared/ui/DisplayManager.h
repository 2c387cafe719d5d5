// The back buffer of one form and what must be redrawn: every component
// records its own dirty rectangles, the display manager one pending
// rectangle of the window. A paint request paints the dirty components into
// the back buffer and copies the requested area to the window; the window is
// never drawn on otherwise and never erased, so nothing flickers. Freezing
// keeps one picture on the window while nothing is painted (a locked form).
//
// The buffers are 32-bit, the window's own format, so presenting is a copy.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rect.h"
#include "shared/ui/Forward.h"

class CDisplayManager {
 public:
  // Marks the form not clean and whole-dirty, so the first paint draws all.
  explicit CDisplayManager(CGraphicForm* form);
  ~CDisplayManager();
  CDisplayManager(const CDisplayManager&) = delete;
  CDisplayManager& operator=(const CDisplayManager&) = delete;

  // Through CGraphicComponent::Invalidate and InvalidateRect only.
  void Invalidate(CGraphicComponent* component);
  void InvalidateRect(CGraphicComponent* component, const TRect& rect, int mode);
  // Client coordinates; clipped to the form, joined to the pending window
  // rectangle, and the window asked to paint it.
  void AddDirtyRect(int left, int top, int right, int bottom);

  // The host's paint request for the area `requested` (client coordinates):
  // paints what is dirty, then copies the area (and whatever the painting
  // touched) from the shown buffer to the window.
  void Paint(const TRect& requested);
  // After the form's size changed.
  void Resize();
  void Freeze(bool value);
  bool Frozen() const { return frozen_ != nullptr; }
  // The host paints now, so pending changes reach the screen before return.
  void RepaintWindow();
  // Copies the rectangle of the back buffer to the window now.
  void CopyToWindow(const TRect& rect);

  // Grows (never shrinks) to at least width × height and returns it.
  TBitmap* GetScratchBitmap(int width, int height);
  // The canvas that holds the back buffer's drawing context; the previous
  // holder loses it and sets it up again at its next use.
  void AttachCanvas(CGraphicCanvas* canvas);
  void DetachCanvas(CGraphicCanvas* canvas);

  TBitmap* BackBuffer() const { return backBuffer_.get(); }
  // The frozen picture, or null when not frozen.
  TBitmap* FrozenBuffer() const { return frozen_.get(); }
  // What the window shows: the frozen picture while frozen, else the back buffer.
  TBitmap* ShownBuffer() const { return frozen_ ? frozen_.get() : backBuffer_.get(); }
  // Left = 0x7FFFFFFF means empty.
  TRect PendingRect() const { return pending_; }

 private:
  static constexpr int kEmpty = 0x7FFFFFFF;
  void PaintComponent(CGraphicComponent* component, bool force, std::vector<TRect>* painted);
  void MarkWholeWindow();
  // Marks the ancestors not clean up to the first one that is not.
  static void MarkAncestorsNotClean(CGraphicComponent* component);
  void Present(const TRect& rect);

  CGraphicForm* form_;
  std::unique_ptr<TBitmap> backBuffer_;
  std::unique_ptr<TBitmap> scratch_;
  std::unique_ptr<TBitmap> frozen_;
  TRect pending_{0, 0, 1, 1};
  CGraphicCanvas* currentCanvas_ = nullptr;
};

// A new black 32-bit bitmap of at least 1 × 1 for the buffers.
std::unique_ptr<TBitmap> CreateBufferBitmap(int width, int height);
