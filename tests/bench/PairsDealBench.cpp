// Dealing and laying out the memory game's largest board, 16 × 16, over 128
// generated words with two sound items each and no patient. One iteration
// deals and lays out one board; the cards are freed outside the timing.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/window/WindowSystem.h"
#include "plugins/pairs/MemoryBitmaps.h"
#include "plugins/pairs/MemoryForm.h"
#include "plugins/pairs/MemoryModule.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ControlValues.h"
#include "shared/params/MemoryParams.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListRow.h"
#include "tests/support/LibraryBuilder.h"

namespace {

// Builds the game's settings from real controls on a parentless panel, so that the form reads its
// parameters as it would from a settings page. The benchmark fills a word library, points the
// settings, the form and the module's drawing state at it, and then repeats deal, layout and free
// on one form. The window system has to be running before the first control or form is made.
CGraphicComboBox* Combo(CGraphicGroup* panel, std::vector<int32_t> values, int32_t selected) {
  auto* box = new CGraphicComboBox(panel);
  for (int32_t v : values) box->AddItem(std::to_wstring(v), nullptr)->dataValue = v;
  // The row is chosen by its value, not its position: 4 from the values 0, 4, 6 is the second row.
  params::SelectRowWithValue(box, selected);
  return box;
}

void BM_DealAndLayOut16x16(benchmark::State& state) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  rivo::test::MemoryLibrary library;
  for (int32_t id = 1; id <= 128; ++id) {
    CSlowoExtended* w = library.Word(id, L"s" + std::to_wstring(id));
    for (int32_t t : {4, 6}) {
      // Types stay below 10, so id * 10 + t never repeats: word 1 gets items 14 and 16, word 128
      // gets 1284 and 1286.
      CMultimediaExtended* item = library.Media(id * 10 + t, t, L"w.+wav");
      library.Link(w, item);
      item->SetChecked(1, w);
    }
  }
  CMainParams main;
  MainParams = &main;
  CGraphicGroup panel(nullptr);
  CMemoryParams settings(&main);
  settings.countBox = Combo(&panel, {1, 2, 3, 4}, 1);
  std::vector<CGraphicComboBox*> left{Combo(&panel, {0, 4, 6}, 4)}, right{Combo(&panel, {0, 4, 6}, 6)};
  settings.leftRows = &left;
  settings.rightRows = &right;
  // The radios are made first, so that SetGridRadios has a control in each slot.
  for (auto& r : settings.boardRadios) r = new CGraphicCheckRadio(&panel, 1);
  settings.SetGridRadios(16, 16);
  settings.mediaTypes = {4, 6};
  settings.mediaTypeMap = &library.types;
  settings.selectionIndex = SelectionIndex;
  settings.screen = MemoryModule().screen;
  TForm host;
  settings.caller = &host;
  TMForm form(nullptr, MemoryModule().screen, false);
  for (auto* picture : {&form.Skin()->cardBack, &form.Skin()->soundFace}) {
    *picture = std::make_unique<CTransBitmap>();
    (*picture)->CreateBlank(200, 150, 255);
  }
  form.BuildScreen();
  form.FitToScreen();
  form.BindParams(&settings);
  // The drawing state has its own map and index beside those in the settings; both must refer to
  // the same library.
  MemoryModule().drawing.mediaTypes = &library.types;
  MemoryModule().drawing.wordIndex = settings.selectionIndex;
  for (auto _ : state) {
    form.DealBoard();
    form.LayoutBoard();
    state.PauseTiming();
    // The next deal starts from an empty board.
    form.FreeBoard();
    state.ResumeTiming();
  }
  MainParams = nullptr;
}
BENCHMARK(BM_DealAndLayOut16x16)->Unit(benchmark::kMillisecond);

}  // namespace
