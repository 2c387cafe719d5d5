// Making the steps of a question-and-answer run from a 5,000-word
// selection with 12 candidates per step: three media types, every item
// selected, the "wszystkie" row (every pair of types), words in random
// order. One iteration makes one step; a run that has used every word is
// begun again outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/window/WindowSystem.h"
#include "plugins/common/MediaFileCheck.h"
#include "plugins/exercise/CwRun.h"
#include "shared/drawing/RandomGenerator.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/MainParams.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListRow.h"
#include "tests/support/GeneratedLibrary.h"

namespace {

// A window that shows nothing.
class QuietWindow final : public ICwWindow {
 public:
  explicit QuietWindow(TCwDraw draw) : run_(0, *this, std::move(draw)) {}
  CCwRun& Run() override { return run_; }
  void Stop() override {}
  void SwitchToExercise() override {}
  void SwitchToCaller() override {}
  void ShowStep(int32_t) override {}
  void HideScanButton() override {}
  void ArrangeTestResults(bool) override {}
  int32_t Message(const UnicodeString&, const UnicodeString&, TCwButtons) override { return kMsgResultNo; }
  void EndHint() override {}
  void EndPraise() override {}
  void StopScanning() override {}
  void ResumeScanning() override {}
  void ResetScanning() override {}
  void ClearStep() override {}

 private:
  CCwRun run_;
};

CGraphicComboBox* Combo(CGraphicGroup& panel, std::initializer_list<int32_t> values) {
  auto* box = new CGraphicComboBox(&panel);
  for (int32_t v : values) box->AddItem(std::to_wstring(v), nullptr)->dataValue = v;
  return box;
}

void BM_GenerateStep(benchmark::State& state) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  rivo::test::GeneratedLibrary library(1, {.words = 5000, .types = {1, 2, 4}, .maxItems = 4, .maxCount = 0});
  CGraphicGroup panel(nullptr);
  CMainParams mainParams;
  CCwiczeniaParams settings(&mainParams);
  std::vector<CGraphicComboBox*> left = {Combo(panel, {0, 1, 2, 4})};
  std::vector<CGraphicComboBox*> right = {Combo(panel, {0, 1, 2, 4})};
  CGraphicComboBox* count = Combo(panel, {1, 2, 3, 4});
  params::SelectRowWithValue(count, 1);
  params::SelectRowWithValue(left[0], 0);
  params::SelectRowWithValue(right[0], 0);
  auto* choices = new CGraphicEdit(&panel);
  choices->SetText(L"12");
  auto* allWords = new CGraphicCheckRadio(&panel, 1);
  auto* randomOrder = new CGraphicCheckRadio(&panel, 1);
  allWords->GroupIndex = 1;
  randomOrder->GroupIndex = 2;
  allWords->SetChecked(1);
  randomOrder->SetChecked(1);
  settings.Bind(CScreen(), nullptr, nullptr, count, &left, &right, choices, allWords, nullptr, nullptr, nullptr,
                randomOrder, nullptr, nullptr, L"SOFTWARE\\Bench");
  settings.selectedWords = CSlowoExtended::GetSelectedWords();
  settings.SetWordMap(SelectionIndex);
  settings.chosenWordCount = 5000;

  // The generated words have no files: each counts as there, so every
  // step is made as on a complete installation.
  plugin::CMediaFileCheck::SetProbe([](const CMultimediaExtended&) { return true; });
  TRandomGenerator random(1);
  QuietWindow window([&random](int32_t n) { return random.Below(n); });
  CCwRun& run = window.Run();
  run.PrepareRun(&settings);
  run.BeginTask();
  int64_t steps = 1;
  for (auto _ : state) {
    if (run.wordsExhausted) {
      state.PauseTiming();
      run.BeginTask();
      state.ResumeTiming();
      continue;
    }
    benchmark::DoNotOptimize(run.GenerateStep());
    ++steps;
  }
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["candidates"] = static_cast<double>(run.steps.empty() ? 0 : run.steps.back().candidates.size());
}
BENCHMARK(BM_GenerateStep)->Unit(benchmark::kMicrosecond);

}  // namespace
