// Laying out a question-and-answer step of 12 picture candidates at
// 1280 × 1024 with the demo installation's skin and JPEG pictures: the
// step's components made, the 13 pictures decoded and scaled, the frames
// and marks set. One iteration shows the step again (the old one cleared
// first, as Next does); a second benchmark repaints the shown step whole.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Paths.h"
#include "platform/forms/Form.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "plugins/exercise/CwForm.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListRow.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kCandidates = 12;

CGraphicComboBox* Combo(CGraphicGroup* panel, std::vector<int32_t> values, int32_t selected) {
  auto* box = new CGraphicComboBox(panel);
  for (int32_t v : values) box->AddItem(std::to_wstring(v), nullptr)->dataValue = v;
  params::SelectRowWithValue(box, selected);
  return box;
}

// Lays the step out, then times either laying it out again or (repaint) a
// full repaint of the shown window.
void TwelvePictureStep(benchmark::State& state, bool repaint) {
  rivo::test::TempDir dir;
  const rivo::test::CachedInstallation demo = rivo::test::CachedAdminInstallation("demo-small", "demo --small");
  const fs::path home = dir.Path() / "Demo";
  if (demo.outcome.status != 0 || !rivo::test::CopyInstallation(demo, home)) {
    state.SkipWithError("no demo installation");
    return;
  }
  ::setenv("RIVO_HOME", home.c_str(), 1);
  fs::current_path(home);
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});

  // The demo's pictures, one word each.
  std::vector<std::wstring> pictures;
  for (const auto& entry : fs::directory_iterator(platform::ResolvePath(home, L"data\\obr")))
    if (entry.is_regular_file()) pictures.push_back(platform::PathToWide(entry.path().filename()));
  if (pictures.empty()) {
    state.SkipWithError("the demo has no pictures");
    return;
  }
  rivo::test::MemoryLibrary library;
  for (int32_t id = 1; id <= kCandidates + 1; ++id) {
    CSlowoExtended* w = library.Word(id, L"s" + std::to_wstring(id));
    CMultimediaExtended* item = library.Media(id, 1, pictures[static_cast<size_t>(id) % pictures.size()]);
    library.Link(w, item);
    item->SetChecked(1, w);
  }

  CMainParams main;
  CGraphicGroup panel(nullptr);
  CCwiczeniaParams settings(&main);
  settings.mode = 0;
  std::vector<CGraphicComboBox*> left, right;
  for (int i = 0; i < 4; ++i) {
    left.push_back(Combo(&panel, {0, 1, 2, 4}, 1));
    right.push_back(Combo(&panel, {0, 1, 2, 4}, 1));
  }
  auto* choices = new CGraphicEdit(&panel);
  choices->SetText(std::to_wstring(kCandidates));
  auto* all = new CGraphicCheckRadio(&panel, 1);
  auto* given = new CGraphicCheckRadio(&panel, 1);
  auto* wordCount = new CGraphicEdit(&panel);
  auto* keep = new CGraphicCheckRadio(&panel, 2);
  auto* random = new CGraphicCheckRadio(&panel, 2);
  auto* praise = new CGraphicCheckRadio(&panel, 0);
  auto* advance = new CGraphicCheckRadio(&panel, 0);
  all->SetChecked(1);
  keep->SetChecked(1);
  CScreen screen;
  screen.screenWidth = screen.usableWidth = 1280;
  screen.screenHeight = screen.usableHeight = 1024;
  screen.scaleX = screen.scaleY = 1.0f;
  screen.resolutionClass = 2;
  settings.Bind(screen, nullptr, nullptr, Combo(&panel, {1, 2, 3, 4}, 1), &left, &right, choices, all, given,
                wordCount, keep, random, praise, advance, L"SOFTWARE\\Vantrel\\Rivo.Zenara\\Options");
  settings.screen = screen;
  settings.selectedWords = CSlowoExtended::GetSelectedWords();
  settings.SetWordMap(SelectionIndex);
  settings.chosenWordCount = 1000;
  TForm host;
  settings.caller = &host;

  TCwForm form(nullptr, 0, [](int32_t n) { return n - 1; });
  form.Ask = [](const UnicodeString&, const UnicodeString&, TCwButtons) { return kMsgResultNo; };
  form.Run().PrepareRun(&settings);
  form.PrepareRun();
  if (form.StepView().tiles.size() != static_cast<size_t>(kCandidates)) {
    state.SkipWithError("the step has not 12 candidates");
    return;
  }
  if (repaint) {
    form.ShowStep(1);
    form.Show();
    platform::ProcessMessages();
    for (auto _ : state) {
      form.GraphicForm()->Invalidate();
      form.Repaint();
    }
  } else {
    for (auto _ : state) form.ShowStep(1);
  }
  form.Stop();
}

void BM_LayOutTwelvePictureStep(benchmark::State& state) { TwelvePictureStep(state, false); }
BENCHMARK(BM_LayOutTwelvePictureStep)->Unit(benchmark::kMillisecond)->Iterations(30);

// Every component of the shown step painted into the back buffer and the
// whole of it shown in the window.
void BM_RepaintTwelvePictureStep(benchmark::State& state) { TwelvePictureStep(state, true); }
BENCHMARK(BM_RepaintTwelvePictureStep)->Unit(benchmark::kMillisecond);

}  // namespace
