// Laying out one entry of the timed show with six visuals: three 800 × 600
// JPEG pictures (picture, photo, extra picture) decoded at the reduction
// their cells allow and fitted to them with their grey frames, and three players framed but not opened;
// against the bare decoding of the same three files by the loader every
// screen uses (each to its full 800 × 600, a fresh bitmap each time, as the
// entry's load does). The entry's load should stay within twice the
// decoding.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/forms/Form.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Jpeg.h"
#include "platform/window/WindowSystem.h"
#include "plugins/showcase/PokazBitmaps.h"
#include "plugins/showcase/PokazForm.h"
#include "plugins/showcase/PokazModule.h"
#include "shared/db/PictureLoaders.h"
#include "shared/model/MainParams.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/PokazParams.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/GraphicImage.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A photo-like picture (smooth shading with fine detail), so that the
// decoder does real work.
void SavePhoto(const fs::path& file, int seed) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf24bit);
  bitmap.SetSize(800, 600);
  for (int y = 0; y < 600; ++y) {
    uint8_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < 800; ++x) {
      const int detail = ((x * 7 + y * 13 + seed * 31) * 2654435761u) >> 28;
      row[3 * x] = static_cast<uint8_t>((x / 4 + seed * 40 + detail) & 0xFF);
      row[3 * x + 1] = static_cast<uint8_t>((y / 3 + detail * 3) & 0xFF);
      row[3 * x + 2] = static_cast<uint8_t>(((x + y) / 6 + seed * 70) & 0xFF);
    }
  }
  TJPEGImage jpeg;
  jpeg.Assign(bitmap);
  jpeg.SaveToFile(file);
}

const wchar_t* const kFiles[] = {L"data\\obr\\a.jpg", L"data\\zd\\b.jpg", L"data\\pic\\c.jpg"};

class Installation {
 public:
  Installation() {
    for (const char* folder : {"obr", "zd", "pic"}) fs::create_directories(dir_.Path() / "data" / folder);
    SavePhoto(dir_.Path() / "data" / "obr" / "a.jpg", 1);
    SavePhoto(dir_.Path() / "data" / "zd" / "b.jpg", 2);
    SavePhoto(dir_.Path() / "data" / "pic" / "c.jpg", 3);
    ::setenv("RIVO_HOME", dir_.Path().c_str(), 1);
    fs::current_path(dir_.Path());
    platform::StartWindowSystem(platform::WindowBackend::Headless);
  }

 private:
  rivo::test::TempDir dir_;
};

Installation& Files() {
  static Installation installation;
  return installation;
}

void BM_BareDecodingOfThreePictures(benchmark::State& state) {
  Files();
  int width = 0;
  for (auto _ : state) {
    for (const wchar_t* file : kFiles) {
      TBitmap picture;
      LoadPictureFile(&picture, file, 1);
      benchmark::DoNotOptimize(picture.ScanLine(0));
      width = picture.Width();
    }
  }
  state.counters["picture width"] = width;
}
BENCHMARK(BM_BareDecodingOfThreePictures)->Unit(benchmark::kMillisecond);

void BM_LoadEntryOfSixVisuals(benchmark::State& state) {
  Files();
  rivo::test::MemoryLibrary library;
  CSlowoExtended* word = library.Word(1, L"kot");
  // Picture, photo, extra picture, then the sign-language, phonogesture and
  // scene videos.
  struct Item {
    int32_t type;
    const wchar_t* uri;
  };
  const Item items[] = {{1, L"a.jpg"},  {2, L"b.jpg"},  {11, L"c.jpg"},
                        {3, L"m.mpg"}, {10, L"f.mpg"}, {12, L"s.mpg"}};
  int32_t id = 1;
  for (const Item& i : items) {
    CMultimediaExtended* item = library.Media(id++, i.type, i.uri);
    library.Link(word, item);
    item->SetChecked(1, word);
  }
  CMainParams main;
  CPokazParams settings(&main);
  settings.pictureFolder = L"data\\obr\\";
  settings.photoFolder = L"data\\zd\\";
  settings.thirdPictureFolder = L"data\\pic\\";
  settings.words.push_back(word);
  CScreen& screen = PokazModule().screen;
  screen.screenWidth = screen.usableWidth = 1280;
  screen.screenHeight = screen.usableHeight = 1024;
  screen.scaleX = screen.scaleY = 1.0f;
  screen.resolutionClass = 2;
  TForm host;
  settings.caller = &host;
  TPForm form(nullptr, screen, false);
  // The generated skin's grey frame: a 64 × 64 picture with its insets.
  form.Skin()->greyFrame = std::make_unique<CTransBitmap>();
  form.Skin()->greyFrame->CreateBlank(64, 64, 255);
  const int insets[4] = {14, 14, 27, 27};
  for (size_t k = 0; k < 4; ++k) form.Skin()->insets[k] = insets[k];
  form.Skin()->borderWidth = 10;
  form.BuildScreen();
  form.FitToScreen();
  form.BindParams(&settings);
  form.boxes.message = [&state](const UnicodeString&, const UnicodeString&) {
    state.SkipWithError("a picture could not be read");
    return 1;
  };
  form.FillEntries(0);
  if (form.Entries().size() != 1 || CShowingMultimedia(form.Entries().front()).CountVisuals() != 6) {
    state.SkipWithError("the entry has not six visuals");
    return;
  }
  for (auto _ : state) {
    form.LoadEntry();
    benchmark::DoNotOptimize(form.Pictures()[TPForm::kExtraPicture]);
  }
  for (size_t i = 0; i < 3; ++i)
    if (!form.PictureItems()[i] || !form.Pictures()[i]->Bitmap()) state.SkipWithError("a picture was not loaded");
  state.counters["picture width"] = PictureSize(form.Pictures()[TPForm::kPicture]->Bitmap()).cx;
}
BENCHMARK(BM_LoadEntryOfSixVisuals)->Unit(benchmark::kMillisecond);

}  // namespace
