// Filling a list view with 5,000 rows of four text cells, and repainting a
// full-screen list of that size (the patient and result lists): the whole
// form painted into the back buffer and shown, scrolled to the top and to
// the bottom (where painting walks every row before the visible ones).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicListView.h"

namespace {

constexpr int kRows = 5000;

class ListScreen {
 public:
  ListScreen() {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    CFontsContainer& fonts = GetFontsContainer();
    for (const wchar_t* name : {L"def.listview.row", L"def.listview.header", L"def.listview.cell"})
      if (!fonts.FindStyle(name)) fonts.AddStyle(name, L"Tahoma", 16, clBlack, {});
    host_ = std::make_unique<TForm>(platform::WindowOptions{L"bench", {0, 0, 1280, 1024}, false});
    form_ = std::make_unique<CGraphicForm>(host_.get());
    host_->Show();
    platform::ProcessMessages();
  }
  ~ListScreen() {
    form_.reset();
    host_.reset();
  }
  ListScreen(const ListScreen&) = delete;
  ListScreen& operator=(const ListScreen&) = delete;

  CGraphicListView* NewList() {
    auto* view = new CGraphicListView(form_.get());
    view->SetBounds(20, 20, 1200, 960);
    view->SetHeaderHeight(24);
    for (int width : {300, 300, 200, 350}) {
      view->AddColumn(width, L"");
      view->headerRow->AddTextCell(L"Kolumna");
    }
    return view;
  }
  static void Fill(CGraphicListView* view) {
    for (int i = 0; i < kRows; ++i) {
      CGraphicListRow* row = view->AddRow();
      row->AddTextCell(L"Kowalski & syn " + std::to_wstring(i))->SetAlignment(kAlignLeft | kAlignMiddle);
      row->AddTextCell(L"Jan");
      row->AddTextCell(L"2015-06-01");
      row->AddTextCell(L"Szkoła Podstawowa nr " + std::to_wstring(i % 40));
    }
  }
  void Paint() { form_->DisplayManager()->Paint(TRect{0, 0, 1280, 1024}); }
  CGraphicForm* Form() const { return form_.get(); }

 private:
  std::unique_ptr<TForm> host_;
  std::unique_ptr<CGraphicForm> form_;
};

void FillList(benchmark::State& state) {
  ListScreen screen;
  for (auto _ : state) {
    CGraphicListView* view = screen.NewList();
    ListScreen::Fill(view);
    benchmark::DoNotOptimize(view->contentHeight);
    state.PauseTiming();
    delete view;
    screen.Paint();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(FillList)->Unit(benchmark::kMillisecond);

// Argument 0: scrolled to the top; 1: to the bottom.
void RepaintFullList(benchmark::State& state) {
  ListScreen screen;
  CGraphicListView* view = screen.NewList();
  ListScreen::Fill(view);
  view->SetSelectedIndex(state.range(0) ? kRows - 2 : 1);
  view->ScrollTo(state.range(0) ? view->contentHeight : 0);
  screen.Paint();
  for (auto _ : state) {
    screen.Form()->Invalidate();
    screen.Paint();
    benchmark::DoNotOptimize(view->verticalOffset);
  }
}
BENCHMARK(RepaintFullList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
