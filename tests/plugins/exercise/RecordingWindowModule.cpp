// The recording window inside the test builds of the plug-in modules: each
// call is appended to the file RIVO_CW_RECORD names, one line each.
#include <cstdlib>
#include <fstream>

#include "platform/forms/Component.h"
#include "shared/skin/Screen.h"

#include "tests/plugins/exercise/RecordingWindow.h"

namespace {

// Owned by its owner, as the real window is.
class ModuleWindow final : public TComponent, public rivo::test::RecordingWindow {
 public:
  ModuleWindow(TComponent* owner, int32_t versionCtl, TCwDraw draw)
      : TComponent(owner), RecordingWindow(versionCtl, std::move(draw)) {}

 protected:
  void Record(const std::string& call) override {
    if (const char* file = std::getenv("RIVO_CW_RECORD")) std::ofstream(file, std::ios::app) << call << "\n";
  }
};

}  // namespace

std::unique_ptr<ICwWindow> CreateCwWindow(TComponent* owner, const UnicodeString& name, const CScreen* screen,
                                          int32_t versionCtl, TCwDraw draw) {
  if (const char* file = std::getenv("RIVO_CW_RECORD")) {
    std::ofstream out(file, std::ios::app);
    out << "CreateCwWindow " << platform::WideToUtf8(name);
    if (screen) out << " at " << screen->screenLeft << "," << screen->screenTop;
    out << "\n";
  }
  return std::make_unique<ModuleWindow>(owner, versionCtl, std::move(draw));
}
