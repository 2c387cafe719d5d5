// A module loaded like a plug-in: it has its own copy of the shared source,
// creates a window whose procedure is its own code, and records the mouse
// messages the test program's loop delivers to it.
#include <memory>

#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/Pariodicalfunctionexecute.h"
#include "tests/window/WindowProbe.h"

namespace {

class Probe final : public IWindowProbe {
 public:
  platform::WindowId OpenWindow() override {
    window_ = platform::Window::Create(platform::WindowOptions{L"moduł", {}, true});
    window_->SetProcedure([this](platform::Window& w, platform::Message& m) { return Procedure(w, m); });
    window_->Show();
    return window_->Id();
  }
  void CloseWindow() override { window_.reset(); }
  std::vector<std::string> Events() const override { return events_; }
  const void* ModuleCodeAddress() const override { return reinterpret_cast<const void*>(&Tick); }

 private:
  static void Tick(void* object, int argument) {
    static_cast<Probe*>(object)->events_.push_back("periodic " + std::to_string(argument));
  }

  platform::LRESULT Procedure(platform::Window& w, platform::Message& m) {
    std::string at(" ");
    at += std::to_string(platform::XFromLParam(m.lParam));
    at += ' ';
    at += std::to_string(platform::YFromLParam(m.lParam));
    switch (m.message) {
      case platform::WM_LBUTTONDOWN:
        events_.push_back("down" + at);
        // The module's own periodic call, on the program's loop.
        StartPeriodicCall(100, 1, 5, this, &Tick, token_.Watch());
        break;
      case platform::WM_LBUTTONUP:
        events_.push_back("up" + at);
        platform::PostCall(w.Id(), token_.Watch(), [this] { events_.push_back("deferred"); });
        break;
      case platform::WM_MOUSEMOVE:
        events_.push_back("move" + at);
        break;
      default:
        break;
    }
    return platform::DefaultWindowProcedure(w, m);
  }

  std::unique_ptr<platform::Window> window_;
  std::vector<std::string> events_;
  platform::LifeToken token_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void getDllVersion(UnicodeString* id) { *id = L"windowtest.1"; }
extern "C" __attribute__((visibility("default"))) IWindowProbe* getInterface() { return new Probe; }
