// The count of usable material over a choose-like setting: 5,000 words that
// each offer every pair of ten media types (55 pairs), one row "wszystkie"
// per side of all four rows and no right side, so each recount walks every
// pair once. Beside it the bare walk of the same 55 maps, the least any
// count can cost.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/shell/MatchingRows.h"
#include "app/shell/MatchingTypeCount.h"
#include "platform/forms/Form.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/STypyDopasowan.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"

namespace {

constexpr int kWords = 5000;
const std::vector<int32_t> kTypes = {1, 2, 3, 4, 5, 6, 9, 10, 12, 13};

struct Fixture {
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<CAppBitmaps> skin;
  std::unique_ptr<TForm> host;
  std::unique_ptr<CGraphicForm> form;
  THmTypyMultimediowExt types;
  THmParyTypowSlowa index;
  std::vector<std::unique_ptr<CSlowoExtended>> words;
  std::unique_ptr<shell::MatchingRows> rows;
  STypyDopasowan setting;

  Fixture() {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    screen = std::make_unique<CScreen>();
    skin = std::make_unique<CAppBitmaps>(screen.get());
    host = std::make_unique<TForm>(platform::WindowOptions{L"bench", {0, 0, 640, 480}, false});
    form = std::make_unique<CGraphicForm>(host.get());
    for (int32_t id : kTypes) {
      auto type =
          std::make_unique<CTypMultimediaExtended>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      type->idTypu.SetInteger(id);
      type->nazwaWyswietlana.SetString(L"typ");
      types[id] = std::move(type);
    }
    for (int w = 0; w < kWords; ++w) words.push_back(std::make_unique<CSlowoExtended>());
    for (int32_t a : kTypes)
      for (int32_t b : kTypes)
        if (b <= a)
          for (auto& word : words) index[a][b][word.get()] = a == b ? 1 : 2;
    rows = std::make_unique<shell::MatchingRows>(&types, *skin, *screen, index);
    setting.SetLabelParent(new CGraphicGroup(form.get()));
    setting.rightSideShown = false;
    rows->BuildMatchingRows(setting, true, kTypes, kTypes, false);
    setting.rowCountBox->SetItemIndex(3);
  }
};

Fixture& TheFixture() {
  static auto* fixture = new Fixture;
  return *fixture;
}

void BM_RecountAllPairs(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    shell::RecountMatchingTypes(f.setting, f.index);
    benchmark::DoNotOptimize(f.setting.chosenCombinations);
  }
  state.counters["combinations"] = f.setting.GetChosenCombinations();
  state.counters["words"] = f.setting.GetChosenWords();
}
BENCHMARK(BM_RecountAllPairs)->Unit(benchmark::kMillisecond);

// The same 55 maps walked directly: the sum and the distinct words.
void BM_BareWalk(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    int32_t sum = 0;
    std::unordered_set<const CSlowoExtended*> distinct;
    for (const auto& [a, inner] : f.index)
      for (const auto& [b, words] : inner)
        for (const auto& [word, n] : words) {
          sum += n;
          distinct.insert(word);
        }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(distinct.size());
  }
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond);

}  // namespace
