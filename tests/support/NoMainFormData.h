// The main window's data for tests and benchmarks that build the main
// window on a skin alone: nothing is loaded, shown or stored.
#pragma once

#include <memory>
#include <utility>

#include "app/shell/FontStyles.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainFormData.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"

namespace rivo::test {

class NoMainFormData final : public shell::IMainFormData {
 public:
  void LoadMainSettings(CAppBitmaps*) override {}
  void LoadAllData(const shell::StatusText&) override {}
  void FillDisplays() override {}
  void ApplyPreviousSelection() override {}
  void SaveMainSettings() override {}
  void StoreSelection() override {}
  void ReleaseAllData() override {}
};

// The main window on that data, shown and painted once: no splash, no status;
// the program's font styles at the screen's heights, which the splash would
// have registered, so its texts are drawn in the faces a therapist sees.
inline std::unique_ptr<shell::TMainForm> ShowMainFormWithoutData(CScreen& screen) {
  shell::RegisterFontStyles(GetFontsContainer(), screen);
  shell::TMainForm::Startup startup;
  startup.screen = &screen;
  startup.status = [](const UnicodeString&) {};
  startup.closeSplash = [] {};
  auto window = std::make_unique<shell::TMainForm>(std::make_unique<NoMainFormData>(), std::move(startup));
  window->Show();
  platform::ProcessMessages();
  return window;
}

}  // namespace rivo::test
