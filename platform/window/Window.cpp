// Top-level windows: the window list, the update region, the window
// procedure chain and presenting from a back buffer.
#include "platform/window/Window.h"

#include <algorithm>
#include <cstring>

#include "platform/UiDump.h"
#include "platform/window/Core.h"

namespace platform {

using detail::GetCore;

LRESULT DefaultWindowProcedure(Window& window, Message& message) {
  if (message.message == WM_PAINT) window.BeginPaint();
  return 0;
}

Window::Window(const WindowOptions& options)
    : title_(options.title), bounds_(options.bounds), fullScreen_(options.fullScreen), borderless_(options.borderless),
      procedure_(DefaultWindowProcedure) {}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  detail::Core& c = GetCore();
  std::unique_ptr<Window> w(new Window(options));
  if (w->fullScreen_) {
    const std::vector<TRect> monitors = c.backend->MonitorRects();
    w->bounds_ = monitors.empty() ? TRect{0, 0, 1280, 1024} : monitors.front();
  }
  w->bounds_.Right = std::max(w->bounds_.Right, w->bounds_.Left + 1);
  w->bounds_.Bottom = std::max(w->bounds_.Bottom, w->bounds_.Top + 1);
  w->id_ = c.nextWindowId++;
  c.backend->CreateNative(*w);
  c.windows[w->id_] = w.get();
  return w;
}

Window* Window::Find(WindowId id) {
  detail::Core* c = detail::CoreIfStarted();
  if (!c || id == 0) return nullptr;
  auto it = c->windows.find(id);
  return it == c->windows.end() ? nullptr : it->second;
}

std::vector<Window*> Window::All() {
  std::vector<Window*> all;
  for (auto& [id, w] : GetCore().windows) all.push_back(w);
  return all;
}

Window::~Window() {
  detail::Core* c = detail::CoreIfStarted();
  if (!c) return;
  const bool wasActive = c->active == id_;
  if (visible_) UiDumpStale();
  detail::ForgetWindow(id_);
  c->windows.erase(id_);
  c->backend->DestroyNative(*this);
  if (wasActive) detail::ActivateNext(id_);
}

void Window::SetTitle(const UnicodeString& title) {
  title_ = title;
  GetCore().backend->SetTitleNative(*this);
}

void Window::SetBounds(const TRect& screenBounds) {
  if (screenBounds.IsEmpty() || screenBounds == bounds_) return;
  const bool resized = screenBounds.Width() != bounds_.Width() || screenBounds.Height() != bounds_.Height();
  bounds_ = screenBounds;
  GetCore().backend->SetBoundsNative(*this);
  if (!resized) return;
  // A picture of the old size is of no use: the next access makes a new one
  // and the whole window is painted again.
  surface_.clear();
  surface_.shrink_to_fit();
  presented_ = false;
  Invalidate();
  SendMessage(id_, WM_SIZE, 0, MakeLParam(ClientWidth(), ClientHeight()));
}

void Window::Show(bool activate) {
  if (visible_) return;
  visible_ = true;
  presented_ = false;
  GetCore().backend->ShowNative(*this, true);
  SendMessage(id_, WM_SHOWWINDOW, 1, 0);
  Invalidate();
  if (activate) Activate();
}

void Window::Hide() {
  if (!visible_) return;
  visible_ = false;
  UiDumpStale();
  detail::Core& c = GetCore();
  c.backend->ShowNative(*this, false);
  SendMessage(id_, WM_SHOWWINDOW, 0, 0);
  // A window that was to become active and goes before it did hands the
  // keyboard on too: on an X server without a window manager the focus
  // would otherwise go with it, to no window at all.
  const bool activating = c.activating == id_;
  if (activating) c.activating = 0;
  if (c.active == id_) {
    RawInput lost;
    lost.kind = RawInput::Kind::FocusLost;
    lost.window = id_;
    detail::QueueInput(lost);
    detail::ActivateNext(id_);
  } else if (activating) {
    detail::ActivateNext(id_);
  }
}

void Window::Activate() {
  if (!visible_) return;
  detail::Core& c = GetCore();
  c.activating = id_;
  c.backend->ActivateNative(*this);
}

WindowProcedure Window::SetProcedure(WindowProcedure procedure) {
  WindowProcedure previous = std::move(procedure_);
  procedure_ = procedure ? std::move(procedure) : WindowProcedure(DefaultWindowProcedure);
  return previous;
}

LRESULT Window::Dispatch(Message& message) {
  // A copy: the procedure may replace itself while it runs.
  WindowProcedure procedure = procedure_;
  return procedure(*this, message);
}

void Window::Invalidate() { InvalidateRect(TRect{0, 0, ClientWidth(), ClientHeight()}); }

void Window::InvalidateRect(const TRect& rect) {
  update_ = update_.Union(rect.Intersect(TRect{0, 0, ClientWidth(), ClientHeight()}));
}

TRect Window::BeginPaint() {
  const TRect r = update_;
  update_ = TRect{};
  return r;
}

void Window::Update() {
  if (!update_.IsEmpty() && visible_) {
    const TRect before = update_;
    SendMessage(id_, WM_PAINT);
    if (update_ == before) BeginPaint();
  }
}

void Window::Present(const PixelView& source, const TRect& rect) {
  const TRect area = rect.Intersect(TRect{0, 0, ClientWidth(), ClientHeight()})
                        .Intersect(TRect{0, 0, source.width, source.height});
  if (area.IsEmpty() || source.data == nullptr) return;
  detail::Core& c = GetCore();
  const bool caretHere = c.caret.window == id_ && c.caret.drawn;
  if (caretHere) detail::InvertCaret(*this);  // XOR: this takes it off
  const PixelView shown = Surface();
  for (int y = area.Top; y < area.Bottom; ++y)
    std::memcpy(shown.Row(y) + area.Left, source.Row(y) + area.Left, static_cast<size_t>(area.Width()) * 4);
  if (caretHere) detail::InvertCaret(*this);
  if (visible_) presented_ = true;
  c.backend->Flush(*this, caretHere ? area.Union(c.caret.rect.Intersect(TRect{0, 0, ClientWidth(), ClientHeight()})) : area);
}

PixelView Window::Surface() {
  // A shown window presents straight into what the display shows, when it
  // can: one copy from the back buffer to the screen.
  if (visible_)
    if (const PixelView display = GetCore().backend->DisplayPixels(*this); !display.Empty()) return display;
  // Made black on first use (a window's first present, or a look at it) and
  // again after a change of size: most windows are built hidden and many are
  // never shown, and a full-screen picture each would cost megabytes for
  // nothing.
  const size_t pixels = static_cast<size_t>(ClientWidth()) * static_cast<size_t>(ClientHeight());
  if (surface_.size() != pixels) surface_.assign(pixels, 0xFF000000u);
  return PixelView{reinterpret_cast<uint8_t*>(surface_.data()), ClientWidth(), ClientHeight(), ClientWidth() * 4};
}

}  // namespace platform
