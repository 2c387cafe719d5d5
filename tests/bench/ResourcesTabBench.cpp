// The resources tab on a headless page with the generated skin and a group
// of 1,000 words with 8 items each, listed: a group check (9,000 cells and
// the header), selecting the group's row (the rows rebuilt and sorted), and
// the word preview's refresh of a word with a real picture and photo, and the first
// tick of the preview's opening slide with the page's repaint.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/setup/ResourcesTab.h"
#include "platform/forms/Form.h"
#include "platform/forms/Timer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Jpeg.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicListView.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Made once per program: the installation's skin, the page, the library.
struct Fixture {
  Fixture() {
    const rivo::test::CachedInstallation init = rivo::test::CachedAdminInstallation("init", "init");
    if (init.outcome.status != 0 || !rivo::test::CopyInstallation(init, dir.Path() / "Rivo")) std::abort();
    ::setenv("RIVO_HOME", (dir.Path() / "Rivo").c_str(), 1);
    fs::current_path(dir.Path() / "Rivo");
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    screen = std::make_unique<CScreen>();
    skin = std::make_unique<CAppBitmaps>(screen.get());
    skin->Load();
    host = std::make_unique<TForm>(platform::WindowOptions{L"bench", {0, 0, 1280, 1024}, false});
    form = std::make_unique<CGraphicForm>(host.get());
    page = new CGraphicGroup(form.get());
    page->SetBounds(0, 76, 1260, 900);

    const int32_t types[8] = {1, 2, 3, 4, 5, 6, 12, 13};
    for (int32_t t : types) {
      CTypMultimediaExtended* type = lib.Type(t);
      type->nazwaSkrocona.SetString(L"T" + std::to_wstring(t));
      type->kolejnosc.SetInteger(t);
    }
    group = lib.Group(1);
    group->nazwaWyswietlana.SetString(L"Grupa");
    int32_t id = 1;
    for (int32_t w = 1; w <= 1000; ++w) {
      CSlowoExtended* word = lib.Word(w, L"słowo" + std::to_wstring((w * 7919) % 1000));
      for (int32_t t : types) lib.Link(word, lib.Media(id++, t, L"obraz.jpg"));
      lib.Member(word, group);
    }
    TBitmap bitmap;
    bitmap.SetSize(640, 480);
    bitmap.Canvas()->Brush.Color = 0x3080C0;
    bitmap.Canvas()->FillRect({0, 0, 640, 480});
    TJPEGImage jpeg;
    jpeg.Assign(bitmap);
    // The same picture as the words' picture and photo.
    for (const char* folder : {"data/obr", "data/zd"}) {
      fs::create_directories(folder);
      jpeg.SaveToFile(fs::path(folder) / "obraz.jpg");
    }

    setup::ResourcesTab::Sources s;
    s.page = page;
    s.root = form.get();
    s.skin = skin.get();
    s.screen = screen.get();
    s.words = &lib.words;
    s.media = &lib.media;
    s.mediaTypes = &lib.types;
    s.groups = &lib.groups;
    s.templates = &templates;
    s.excluded = &excluded;
    s.selectionCounter = &lib.selectionCounter;
    s.marginX = skin->unitX;
    s.marginY = skin->unitY;
    tab = std::make_unique<setup::ResourcesTab>(s);
    tab->FillGroupTree();
    tab->OnGroupNodeSelected(0, 0);
  }
  rivo::test::TempDir dir;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<CAppBitmaps> skin;
  std::unique_ptr<TForm> host;
  std::unique_ptr<CGraphicForm> form;
  CGraphicGroup* page = nullptr;
  rivo::test::MemoryLibrary lib;
  THmSzablonyExt templates;
  TExcludedMediaTypes excluded;
  CGrupaExtended* group = nullptr;
  std::unique_ptr<setup::ResourcesTab> tab;
};

Fixture& Shared() {
  static auto* fixture = new Fixture;
  return *fixture;
}

CGraphicListCellCheck* GroupCell(Fixture& f) {
  return static_cast<CGraphicListCellCheck*>(f.group->cells.begin()->first);
}

// One check, then one uncheck: every listed cell and the header follow.
void BM_GroupCheckClick(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) f.tab->OnGroupCheckClick(GroupCell(f));
  state.counters["cells"] =
      static_cast<double>(f.tab->WordList()->RowCount() * static_cast<int>(f.tab->WordList()->columns.size()));
}
BENCHMARK(BM_GroupCheckClick)->Unit(benchmark::kMillisecond);

void BM_SelectGroupRow(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) f.tab->OnGroupNodeSelected(0, 0);
}
BENCHMARK(BM_SelectGroupRow)->Unit(benchmark::kMillisecond);

void BM_RefreshMediaPreview(benchmark::State& state) {
  Fixture& f = Shared();
  if (f.tab->Mode() != 3) f.tab->TogglePreview();
  f.tab->WordList()->SetSelectedIndex(0);
  f.tab->RefreshMediaPreview();
  // What is timed is the decoding and scaling of pictures that exist.
  if (!f.tab->PhotoBox()->Bitmap() || !f.tab->PictureBox()->Bitmap()) {
    state.SkipWithError("the word's photo or picture was not shown");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(f.tab->RefreshMediaPreview());
}
BENCHMARK(BM_RefreshMediaPreview)->Unit(benchmark::kMillisecond);

// Runs the current slide to its rest layout.
void RunSlide(Fixture& f) {
  while (f.tab->TimerShow()->Enabled()) f.tab->TimerShowTick();
}

// One tick of the preview opening over the list (from the list alone), the
// page repainted as the timer does; the way back is not measured.
void BM_OpenPreviewTick(benchmark::State& state) {
  Fixture& f = Shared();
  if (f.tab->Mode() >= 2) {
    f.tab->TogglePreview();
    RunSlide(f);
  }
  if (f.tab->Mode() == 1) {
    f.tab->SwitchWordListMode();
    RunSlide(f);
  }
  f.tab->WordList()->SetSelectedIndex(0);
  // A hidden window paints nothing.
  f.host->Show();
  for (auto _ : state) {
    state.PauseTiming();
    f.tab->TogglePreview();
    if (f.tab->Mode() != 2 || !f.tab->TimerShow()->Enabled()) {
      // A skipped run may not resume its timer.
      state.SkipWithError("no opening slide");
      break;
    }
    state.ResumeTiming();
    f.tab->TimerShowTick();
    state.PauseTiming();
    RunSlide(f);
    f.tab->TogglePreview();
    RunSlide(f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPreviewTick)->Unit(benchmark::kMillisecond);

}  // namespace
