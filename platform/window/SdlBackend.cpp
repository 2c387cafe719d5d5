// The SDL back end: stands in for the Windows display driver, window
// manager and MessageBox behind the window system.
// Supports: real windows (borderless full screen or framed), SDL's events
// turned into raw input (keys through the translation table, text input,
// buttons with double clicks, wheel, focus, leave, expose, size, close),
// frames presented straight into each shown window's SDL window surface
// (the window's own picture, blitted by dirty rectangles, only where the
// display's format differs), the system cursor shapes, show counter, warping and
// clipping, the clipboard's text, the displays' bounds, and the program's
// drawn message box (DrawnMessageBox.h) as the platform's plain modal box
// while it runs.
// Waits with SDL_WaitEventTimeout; starts no SDL timer and no thread.
// A lost X display (the server ended, its connection broke) would end the
// process with exit() from inside Xlib, whose clean-up then waits on the dead
// connection for ever; instead it is handed to the end-request watch
// (EndRequest.h), nothing more is asked of SDL's windows, and the waits
// sleep. A protocol error answered late (a request about a window already
// gone) is one line on the standard error, not the end of the process.
// Leaves out: renderers and textures (the window surface is enough for a
// picture copied from memory), window regions, high-DPI scaling.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/EndRequest.h"
#include "platform/PlainMessage.h"
#include "platform/window/Core.h"
#include "platform/window/DisplayErrors.h"
#include "platform/window/DrawnMessageBox.h"
#include "platform/window/KeyTable.h"

namespace platform {
namespace detail {
namespace {

// How long a wait sleeps once the display is gone: timers still fire on
// time, and the loop costs nothing while the program ends.
constexpr int64_t kLostDisplayNapMs = 10;

class SdlBackend final : public Backend {
 public:
  SdlBackend() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window surface is the display's own framebuffer, not one SDL
    // builds on an OpenGL renderer: without a GPU that renderer starts a
    // software rasteriser whose set-up costs seconds on every start.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw Exception(L"Nie można otworzyć ekranu: " + Utf8ToWide(SDL_GetError()));
    SDL_StartTextInput();
    // The program's own box: SDL's X11 box draws in the server's bitmap
    // font and opens where the server puts it.
    previousHandler_ = SetPlainMessageHandler([](const UnicodeString& caption, const UnicodeString& text, unsigned flags) {
      try {
        return ShowDrawnMessageBox(caption, text, flags);
      } catch (const Exception&) {
        // No box of our own (no font, no window): the text goes to the
        // standard error and, when the box has one button, to SDL's box
        // in the X server's own font.
        const std::string title = WideToUtf8(caption), message = WideToUtf8(text);
        std::fprintf(stderr, "[%s] %s\n", title.c_str(), message.c_str());
        if ((flags & 0x0F) == kMbOk && !DisplayLost())
          SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
        return DefaultMessageResult(flags);
      }
    });
  }

  ~SdlBackend() override {
    SetPlainMessageHandler(std::move(previousHandler_));
    // SDL would wait for the dead server's answers to its last requests.
    if (DisplayLost()) return;
    for (auto& [shape, cursor] : cursors_) SDL_FreeCursor(cursor);
    for (auto& [id, native] : natives_) {
      if (native.source) SDL_FreeSurface(native.source);
      SDL_DestroyWindow(native.window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  WindowBackend Kind() const override { return WindowBackend::Sdl; }
  uint64_t Now() override { return SDL_GetTicks64(); }

  void Poll() override {
    if (DisplayLost()) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e);
  }

  void Wait(int64_t timeoutMs) override {
    if (DisplayLost()) {
      SDL_Delay(static_cast<Uint32>(timeoutMs < 0 ? kLostDisplayNapMs : std::min(timeoutMs, kLostDisplayNapMs)));
      return;
    }
    SDL_Event e;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, static_cast<int>(std::min<int64_t>(timeoutMs, 1 << 30)));
    if (got) Translate(e);
  }

  void CreateNative(Window& w) override {
    if (DisplayLost()) return;
    const TRect b = w.Bounds();
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (WindowAccess::Borderless(w)) flags |= SDL_WINDOW_BORDERLESS;
    SDL_Window* sw = SDL_CreateWindow(WideToUtf8(w.Title()).c_str(), b.Left, b.Top, b.Width(), b.Height(), flags);
    if (!sw) throw Exception(L"Nie można utworzyć okna: " + Utf8ToWide(SDL_GetError()));
    if (!displayWatched_) {
      WatchDisplayErrors(sw);
      displayWatched_ = true;
    }
    natives_[w.Id()] = Native{sw, nullptr};
    bySdlId_[SDL_GetWindowID(sw)] = w.Id();
  }

  void DestroyNative(Window& w) override {
    auto it = natives_.find(w.Id());
    if (it == natives_.end()) return;
    bySdlId_.erase(SDL_GetWindowID(it->second.window));
    // Hiding the window on the way waits for the server's notice forever.
    if (DisplayLost()) {
      natives_.erase(it);
      return;
    }
    if (it->second.source) SDL_FreeSurface(it->second.source);
    SDL_DestroyWindow(it->second.window);
    natives_.erase(it);
  }

  void ShowNative(Window& w, bool show) override {
    if (SDL_Window* sw = SdlWindow(w.Id())) show ? SDL_ShowWindow(sw) : SDL_HideWindow(sw);
  }
  void SetTitleNative(Window& w) override {
    if (SDL_Window* sw = SdlWindow(w.Id())) SDL_SetWindowTitle(sw, WideToUtf8(w.Title()).c_str());
  }
  void SetBoundsNative(Window& w) override {
    SDL_Window* sw = SdlWindow(w.Id());
    if (!sw) return;
    const TRect b = w.Bounds();
    SDL_SetWindowPosition(sw, b.Left, b.Top);
    int cw = 0, ch = 0;
    SDL_GetWindowSize(sw, &cw, &ch);
    if (cw != b.Width() || ch != b.Height()) SDL_SetWindowSize(sw, b.Width(), b.Height());
    DropSource(w.Id());
  }
  void ActivateNative(Window& w) override {
    if (SDL_Window* sw = SdlWindow(w.Id())) {
      SDL_RaiseWindow(sw);
      SDL_SetWindowInputFocus(sw);
    }
  }

  void Flush(Window& w, const TRect& rect) override {
    auto it = natives_.find(w.Id());
    if (it == natives_.end() || rect.IsEmpty() || DisplayLost()) return;
    Native& n = it->second;
    // A hidden window shows nothing; its Expose after mapping shows it all.
    if (!(SDL_GetWindowFlags(n.window) & SDL_WINDOW_SHOWN)) return;
    SDL_Surface* target = SDL_GetWindowSurface(n.window);
    if (!target) return;
    SDL_Rect r{rect.Left, rect.Top, rect.Width(), rect.Height()};
    // The window presented into the surface itself: it only has to be shown.
    if (Direct(target, w)) {
      SDL_UpdateWindowSurfaceRects(n.window, &r, 1);
      return;
    }
    if (!n.source) {
      PixelView shown = w.Surface();
      n.source = SDL_CreateRGBSurfaceWithFormatFrom(shown.data, shown.width, shown.height, 32, shown.stride,
                                                    SDL_PIXELFORMAT_ARGB8888);
      if (!n.source) return;
      SDL_SetSurfaceBlendMode(n.source, SDL_BLENDMODE_NONE);
    }
    SDL_Rect dst = r;
    SDL_BlitSurface(n.source, &r, target, &dst);
    SDL_UpdateWindowSurfaceRects(n.window, &r, 1);
  }

  PixelView DisplayPixels(Window& w) override {
    if (DisplayLost()) return {};
    auto it = natives_.find(w.Id());
    if (it == natives_.end() || !(SDL_GetWindowFlags(it->second.window) & SDL_WINDOW_SHOWN)) return {};
    SDL_Surface* target = SDL_GetWindowSurface(it->second.window);
    if (!target || !Direct(target, w)) return {};
    return PixelView{static_cast<uint8_t*>(target->pixels), target->w, target->h, target->pitch};
  }

  void CaptureMouse(bool capture) override { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }
  void ShowCursorNative(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
  void SetCursorShapeNative(CursorShape shape) override {
    SDL_Cursor*& cursor = cursors_[shape];
    if (!cursor) cursor = SDL_CreateSystemCursor(SystemCursor(shape));
    if (cursor) SDL_SetCursor(cursor);
  }
  std::optional<TPoint> CursorPosNative() override {
    int x = 0, y = 0;
    // Over one of our windows the pointer events it was sent are the truth.
    // SDL's global position on X asks the server again only after raw input
    // events, which a warped pointer (a remote desktop, a test driver) never
    // sends: it would stay where the last button was pressed.
    if (SDL_Window* focus = SDL_GetMouseFocus()) {
      for (auto& [id, native] : natives_) {
        const Window* w = native.window == focus ? Window::Find(id) : nullptr;
        if (!w) continue;
        SDL_GetMouseState(&x, &y);
        return TPoint{w->Bounds().Left + x, w->Bounds().Top + y};
      }
    }
    SDL_GetGlobalMouseState(&x, &y);
    return TPoint{x, y};
  }
  void SetCursorPosNative(TPoint screen) override { SDL_WarpMouseGlobal(screen.X, screen.Y); }
  void ClipCursorNative(const std::optional<TRect>& clip) override {
    if (DisplayLost()) return;
    for (auto& [id, native] : natives_) {
      Window* w = Window::Find(id);
      if (!w) continue;
      if (!clip) {
        SDL_SetWindowMouseRect(native.window, nullptr);
        continue;
      }
      const TRect c = clip->Intersect(w->Bounds());
      const SDL_Rect r{c.Left - w->Bounds().Left, c.Top - w->Bounds().Top, c.Width(), c.Height()};
      SDL_SetWindowMouseRect(native.window, c.IsEmpty() ? nullptr : &r);
    }
  }

  UnicodeString ClipboardText() override {
    char* text = SDL_GetClipboardText();
    UnicodeString result = text ? Utf8ToWide(text) : UnicodeString();
    SDL_free(text);
    return result;
  }
  void SetClipboardText(const UnicodeString& text) override { SDL_SetClipboardText(WideToUtf8(text).c_str()); }

  std::vector<TRect> MonitorRects() override {
    std::vector<TRect> result;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayBounds(i, &r) == 0) result.push_back(TRect{r.x, r.y, r.x + r.w, r.y + r.h});
    }
    return result;
  }

 private:
  struct Native {
    SDL_Window* window = nullptr;
    SDL_Surface* source = nullptr;  // wraps the window's shown picture; rebuilt when it is resized
  };

  static SDL_SystemCursor SystemCursor(CursorShape shape) {
    switch (shape) {
      case CursorShape::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
      case CursorShape::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
      case CursorShape::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
      case CursorShape::Hand:
        return SDL_SYSTEM_CURSOR_HAND;
      case CursorShape::SizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
      case CursorShape::No:
        return SDL_SYSTEM_CURSOR_NO;
      default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
  }

  // Nothing once the display is gone: SDL's calls on a window wait for
  // notices of the server that never come.
  SDL_Window* SdlWindow(WindowId id) {
    if (DisplayLost()) return nullptr;
    auto it = natives_.find(id);
    return it == natives_.end() ? nullptr : it->second.window;
  }

  // Whether the window surface holds pixels as the window's picture does
  // (B, G, R and a fourth byte, 4 bytes each) at the window's size, so the
  // window can present into it without a copy of its own. A display of
  // another depth, or a surface not yet of a new size, takes the blit.
  static bool Direct(const SDL_Surface* target, const Window& w) {
    const SDL_PixelFormat* f = target->format;
    return target->pixels && f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
           f->Bmask == 0x000000FFu && target->w == w.ClientWidth() && target->h == w.ClientHeight();
  }

  void DropSource(WindowId id) {
    auto it = natives_.find(id);
    if (it != natives_.end() && it->second.source) {
      SDL_FreeSurface(it->second.source);
      it->second.source = nullptr;
    }
  }

  WindowId Ours(Uint32 sdlId) const {
    auto it = bySdlId_.find(sdlId);
    return it == bySdlId_.end() ? 0 : it->second;
  }

  void Translate(const SDL_Event& e) {
    RawInput in;
    using K = RawInput::Kind;
    switch (e.type) {
      case SDL_MOUSEMOTION:
        in.kind = K::MouseMove;
        in.window = Ours(e.motion.windowID);
        in.x = e.motion.x;
        in.y = e.motion.y;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          in.button = MouseButton::Left;
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          in.button = MouseButton::Right;
        } else if (e.button.button == SDL_BUTTON_MIDDLE) {
          in.button = MouseButton::Middle;
        } else {
          return;
        }
        in.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::ButtonDown : K::ButtonUp;
        in.window = Ours(e.button.windowID);
        in.x = e.button.x;
        in.y = e.button.y;
        in.clicks = e.button.clicks;
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.y == 0) return;
        in.kind = K::Wheel;
        in.window = Ours(e.wheel.windowID);
        in.notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        SDL_GetMouseState(&in.x, &in.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        in.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
        in.window = Ours(e.key.windowID);
        in.virtualKey = VirtualKeyFromSdlKey(e.key.keysym.sym);
        in.repeat = e.key.repeat != 0;
        if (in.virtualKey == 0) return;
        break;
      case SDL_TEXTINPUT:
        in.kind = K::Text;
        in.window = Ours(e.text.windowID);
        in.text = Utf8ToWide(e.text.text);
        break;
      case SDL_WINDOWEVENT:
        in.window = Ours(e.window.windowID);
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            in.kind = K::FocusGained;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            in.kind = K::FocusLost;
            break;
          case SDL_WINDOWEVENT_LEAVE:
            in.kind = K::MouseLeave;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            in.kind = K::Exposed;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            in.kind = K::Resized;
            in.width = e.window.data1;
            in.height = e.window.data2;
            DropSource(in.window);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            in.kind = K::CloseRequest;
            break;
          default:
            return;
        }
        break;
      default:
        return;
    }
    if (in.window) QueueInput(in);
  }

  std::map<WindowId, Native> natives_;
  std::map<Uint32, WindowId> bySdlId_;
  std::map<CursorShape, SDL_Cursor*> cursors_;
  PlainMessageHandler previousHandler_;
  bool displayWatched_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace detail
}  // namespace platform
