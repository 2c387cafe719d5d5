// A full repaint of the main screen at 1280 × 1024, headless, on the skin of
// a fresh `rivo-admin init`: every component painted into the back buffer
// and the whole of it shown in the window, as after a tab change. Beside it
// the floor a repaint is held against: a plain copy of a screen's pixels
// (1280 × 1024 × 4 bytes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicForm.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/NoMainFormData.h"
#include "tests/support/TempDir.h"

namespace {

using shell::TMainForm;

// Made once per program and kept: the installation and the shown main window.
struct MainScreen {
  MainScreen() {
    if (!rivo::test::CopyCachedAdminInstallation("init", "init", dir.Path() / "Rivo").empty()) std::abort();
    ::setenv("RIVO_HOME", (dir.Path() / "Rivo").c_str(), 1);
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    InitialiseMainFormUnit();
    screen = std::make_unique<CScreen>();
    window = rivo::test::ShowMainFormWithoutData(*screen);
  }
  rivo::test::TempDir dir;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<TMainForm> window;
};

void BM_RepaintMainScreen(benchmark::State& state) {
  static auto* main = new MainScreen;
  CGraphicForm* form = main->window->GraphicForm();
  for (auto _ : state) {
    form->Invalidate();
    main->window->Repaint();
  }
}
BENCHMARK(BM_RepaintMainScreen)->Unit(benchmark::kMillisecond);

void BM_CopyScreen(benchmark::State& state) {
  std::vector<uint32_t> from(1280 * 1024, 0xFF336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(from.size() * 4));
}
BENCHMARK(BM_CopyScreen)->Unit(benchmark::kMillisecond);

}  // namespace
