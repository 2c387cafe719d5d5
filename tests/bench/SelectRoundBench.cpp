// Setting up and laying out the odd-one-out exercise's largest round,
// 16 × 16, with picture items: the two words drawn, the two JPEG pictures
// decoded at the tile size and the 256 tiles faced and masked. One
// iteration is one round; the tiles are freed outside the timing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Jpeg.h"
#include "platform/window/WindowSystem.h"
#include "plugins/select/ChooseBitmaps.h"
#include "plugins/select/ChooseForm.h"
#include "plugins/select/ChooseModule.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/ChooseParams.h"
#include "shared/params/ControlValues.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicListRow.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Measures rounds of one running task on a form whose settings come from real controls and whose
// pictures come from real files. The files are written to a temporary directory, which becomes
// both the program's home and the current directory before the form is built. Words, settings,
// skin pictures and the module's drawing state are then joined, the task is reset once, and each
// iteration sets up, lays out and frees a round. A picture that fails to load or a lack of words
// ends the run with an error instead of a figure.
CGraphicComboBox* Combo(CGraphicGroup* panel, std::vector<int32_t> values, int32_t selected) {
  auto* box = new CGraphicComboBox(panel);
  for (int32_t v : values) box->AddItem(std::to_wstring(v), nullptr)->dataValue = v;
  params::SelectRowWithValue(box, selected);
  return box;
}

// Fills a 640 × 480 bitmap with one colour and stores it as a JPEG. The folder must already exist,
// which is why the benchmark creates it first.
void SavePicture(const fs::path& file, TColor colour) {
  TBitmap bitmap;
  bitmap.SetSize(640, 480);
  bitmap.Canvas()->Brush.Color = colour;
  bitmap.Canvas()->FillRect({0, 0, 640, 480});
  TJPEGImage jpeg;
  jpeg.Assign(bitmap);
  jpeg.SaveToFile(file);
}

std::unique_ptr<CTransBitmap> Blank(int w, int h) {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateBlank(w, h, 255);
  return picture;
}

void BM_SetUpAndLayOut16x16Pictures(benchmark::State& state) {
  rivo::test::TempDir dir;
  fs::create_directories(dir.Path() / "data" / "obr");
  SavePicture(dir.Path() / "data" / "obr" / "a.jpg", 0x3080C0);
  SavePicture(dir.Path() / "data" / "obr" / "b.jpg", 0xC08030);
  ::setenv("RIVO_HOME", dir.Path().c_str(), 1);
  // The picture folder in the settings is the relative path data\obr\, so the files are found from
  // this directory.
  fs::current_path(dir.Path());
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  rivo::test::MemoryLibrary library;
  // Enough words for every iteration's two.
  const int32_t words = 2 * 4096;
  // The 8,192 words cover 4,096 rounds of two words each.
  for (int32_t id = 1; id <= words; ++id) {
    CSlowoExtended* w = library.Word(id, L"s" + std::to_wstring(id));
    // Odd ids get a.jpg and even ids b.jpg: word 1 shows the first picture, word 2 the second.
    CMultimediaExtended* item = library.Media(id, 1, id % 2 ? L"a.jpg" : L"b.jpg");
    library.Link(w, item);
    item->SetChecked(1, w);
  }
  CMainParams main;
  CGraphicGroup panel(nullptr);
  CChooseParams settings(&main);
  settings.countBox = Combo(&panel, {1, 2, 3, 4}, 1);
  // Both sides are set to media type 1, the one type the library's items have.
  std::vector<CGraphicComboBox*> left{Combo(&panel, {0, 1}, 1)}, right{Combo(&panel, {0, 1}, 1)};
  settings.leftRows = &left;
  settings.rightRows = &right;
  settings.oddTilesBox = Combo(&panel, {1, 2, 3}, 3);
  for (auto& r : settings.boardRadios) r = new CGraphicCheckRadio(&panel, 1);
  settings.SetGridRadios(16, 16);
  settings.mediaTypes = {1};
  settings.mediaTypeMap = &library.types;
  settings.mediaFolders.picture = L"data\\obr\\";
  settings.selectionIndex = SelectionIndex;
  settings.screen = ChooseModule().screen;
  TForm host;
  settings.caller = &host;
  TChForm form(nullptr, ChooseModule().screen, false);
  // The masks hold one byte per pixel and have the same 200 × 150 size as the hover mark.
  form.Skin()->tileMask = std::make_unique<TBitmap>(200, 150, pf8bit);
  form.Skin()->markedTileMask = std::make_unique<TBitmap>(200, 150, pf8bit);
  form.Skin()->hoverMark = Blank(200, 150);
  form.BuildScreen();
  form.FitToScreen();
  form.BindParams(&settings);
  // A picture that cannot be read would leave its tiles faceless: no figure.
  form.Ask = [&state](const UnicodeString&, const UnicodeString&, int) {
    state.SkipWithError("a picture could not be read");
    return 1;
  };
  ChooseModule().drawing.mediaTypes = &library.types;
  ChooseModule().drawing.wordIndex = settings.selectionIndex;
  // Reset once, outside the loop: the rounds share one task and go on drawing from its words.
  form.ResetTask();
  for (auto _ : state) {
    if (!form.SetUpRound()) {
      state.SkipWithError("the words ran out");
      break;
    }
    form.LayoutRound();
    state.PauseTiming();
    form.FreeBoard();
    state.ResumeTiming();
  }
}
// The fixed count keeps the run within the library: 200 rounds take 400 of the 8,192 words.
BENCHMARK(BM_SetUpAndLayOut16x16Pictures)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
