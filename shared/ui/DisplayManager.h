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

  // The buffers take the form's size on first use after a resize of a form
  // never shown: the plug-ins' windows are all built hidden at start-up, and
  // a full-screen buffer each would cost a great deal of memory and time
  // before anyone looks at them. Nothing is lost: such a form paints whole
  // when it is shown.
  TBitmap* BackBuffer() const {
    ApplyPendingSize();
    return backBuffer_.get();
  }
  // The frozen picture, or null when not frozen.
  TBitmap* FrozenBuffer() const {
    ApplyPendingSize();
    return frozen_.get();
  }
  // What the window shows: the frozen picture while frozen, else the back buffer.
  TBitmap* ShownBuffer() const {
    ApplyPendingSize();
    return CurrentBuffer();
  }
  // A canvas for measuring text in any font: the shown buffer's, whatever
  // its size (measuring makes no buffer full-size).
  TCanvas* MeasuringCanvas() const { return CurrentBuffer()->Canvas(); }
  // Left = 0x7FFFFFFF means empty.
  TRect PendingRect() const { return pending_; }

 private:
  static constexpr int kEmpty = 0x7FFFFFFF;
  void PaintComponent(CGraphicComponent* component, bool force, std::vector<TRect>* painted);
  void MarkWholeWindow();
  // Marks the ancestors not clean up to the first one that is not.
  static void MarkAncestorsNotClean(CGraphicComponent* component);
  void Present(const TRect& rect);
  TBitmap* CurrentBuffer() const { return frozen_ ? frozen_.get() : backBuffer_.get(); }
  // Gives the shown buffer the form's size when a resize left it for later.
  void ApplyPendingSize() const;

  CGraphicForm* form_;
  std::unique_ptr<TBitmap> backBuffer_;
  std::unique_ptr<TBitmap> scratch_;
  std::unique_ptr<TBitmap> frozen_;
  TRect pending_{0, 0, 1, 1};
  CGraphicCanvas* currentCanvas_ = nullptr;
  mutable bool sizePending_ = false;
};

// A new black 32-bit bitmap of at least 1 × 1 for the buffers.
std::unique_ptr<TBitmap> CreateBufferBitmap(int width, int height);
