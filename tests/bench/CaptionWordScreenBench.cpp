// The caption window's word screen at 1280 × 1024: for a picture word of
// eleven letters, the framed picture, the 33-tile letter board, the answer
// row and the two letter-font loads, then taken down again, as every word
// of a run does. The skin, the fonts and the picture come from rivo-admin
// and ImageMagick, made once for the program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "plugins/caption/CaptionModule.h"
#include "plugins/caption/PoForm.h"
#include "plugins/caption/PodpisBitmaps.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PodpisParams.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListRow.h"
#include "tests/support/EncodedFile.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The program folder: the skin, the fonts and the word's picture, stored
// encoded as an installation stores it. Also RIVO_HOME and the current
// folder, so that the skin's relative names resolve.
const fs::path& ProgramFolder() {
  static rivo::test::TempDir dir;
  static const fs::path folder = [] {
    const std::string admin = std::string("'") + RIVO_ADMIN_PROGRAM + "' ";
    const std::string target = "'" + dir.Path().string() + "' >/dev/null";
    if (std::system((admin + "skin --no-sounds " + target).c_str()) != 0) std::abort();
    if (std::system((admin + "fonts " + target).c_str()) != 0) std::abort();
    const fs::path picture = dir.Path() / "data" / "zd" / "kot.jpg";
    fs::create_directories(picture.parent_path());
    const std::string convert =
        "convert -size 400x300 xc:skyblue -fill orange -draw 'circle 200,150 200,60' '" + picture.string() + "'";
    if (std::system(convert.c_str()) != 0) std::abort();
    rivo::test::StoreEncoded(picture);
    setenv("RIVO_HOME", dir.Path().c_str(), 1);
    fs::current_path(dir.Path());
    return dir.Path();
  }();
  return folder;
}

void BM_WordScreen(benchmark::State& state) {
  ProgramFolder();
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
  CGraphicGroup panel(nullptr);
  auto check = [&panel](int group) {
    auto* r = new CGraphicCheckRadio(&panel, group == 0 ? 0 : 1);
    r->GroupIndex = group;
    return r;
  };
  auto hints = [&panel] {
    auto* box = new CGraphicComboBox(&panel);
    for (int v = 0; v < 4; ++v) box->AddItem(std::to_wstring(v), nullptr)->dataValue = v;
    box->SetItemIndex(1);
    return box;
  };
  CMainParams main;
  main.praisePicture = check(0);
  CPodpisParams settings(&main);
  settings.captioningRadio = check(30);
  settings.exerciseRadio = check(31);
  settings.printedLowerRadio = check(32);
  settings.captioningRadio->SetChecked(1);
  settings.exerciseRadio->SetChecked(1);
  settings.printedLowerRadio->SetChecked(1);
  settings.hintStartBox = hints();
  settings.hintMiddleBox = hints();
  settings.hintEndBox = hints();

  rivo::test::MemoryLibrary library;
  CSlowoExtended* word = library.Word(1, L"hipopotamek");
  word->napis.SetString(L"hipopotamek");
  word->napisBezOgonkow.SetString(L"hipopotamek");
  CMultimediaExtended* item = library.Media(10, 2, L"kot.+jpg");
  library.Link(word, item);
  settings.shownItems.emplace_back(item, word);

  CScreen& screen = CaptionModule().screen;
  screen.screenWidth = screen.usableWidth = 1280;
  screen.screenHeight = screen.usableHeight = 1024;
  screen.scaleX = screen.scaleY = 1.f;
  screen.resolutionClass = 2;
  settings.screen = screen;
  CAppBitmaps hostSkin(&settings.screen);
  hostSkin.Load();
  settings.skin = &hostSkin;
  TPoForm form(nullptr, screen, CaptionModule().drawing);
  form.SetBounds(0, 0, 1280, 1024);
  form.Skin()->Load();
  form.BuildScreen();
  form.Run().params = &settings;
  form.Show();
  form.Run().currentWord = 0;
  // The screen must be whole for the figure to mean anything.
  form.ShowWord(0);
  const bool whole = form.Tiles().board.size() == 33 && form.Tiles().answers.size() == 11 && form.Tiles().mediaView;
  form.ClearWordScreen();
  form.Run().wordStates.clear();
  if (!whole) {
    state.SkipWithError("the word screen was not built whole");
    return;
  }
  for (auto _ : state) {
    form.ShowWord(0);
    benchmark::DoNotOptimize(form.Tiles().board.size());
    form.ClearWordScreen();
    // Every pass shows the word for the first time.
    form.Run().wordStates.clear();
  }
  form.Hide();
}

}  // namespace

BENCHMARK(BM_WordScreen)->Unit(benchmark::kMillisecond);
