// The caption exercise's bitmap fonts on the generated files: loading the
// 100 px and the 520 px printed fonts (the word screen loads two fonts per
// word) and drawing a 33-tile letter board at 100 px, each letter centred
// in its own tile as the board does.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/graphics/Bitmap.h"
#include "plugins/caption/LetterFont.h"
#include "plugins/caption/TransFont.h"
#include "tests/support/TempDir.h"

namespace {

// The generated files, made once for the program by rivo-admin.
const std::string& PrintedFile() {
  static rivo::test::TempDir dir;
  static const std::string file = [] {
    const std::string command = std::string("'") + RIVO_ADMIN_PROGRAM + "' fonts '" + dir.Path().string() + "' >/dev/null";
    if (std::system(command.c_str()) != 0) std::abort();
    return (dir.Path() / caption::kPrintedFontFile).string();
  }();
  return file;
}

void LoadFont(benchmark::State& state, const char* name) {
  const std::string& file = PrintedFile();
  CTransFont font;
  for (auto _ : state) {
    if (!font.LoadFromSet(file, name)) state.SkipWithError("the font did not load");
    benchmark::DoNotOptimize(font.glyphs.Count());
  }
}

void BM_LoadAri100(benchmark::State& state) { LoadFont(state, "ari100"); }
void BM_LoadAri520(benchmark::State& state) { LoadFont(state, "ari520"); }

void BM_DrawBoard100(benchmark::State& state) {
  CTransFont font;
  if (!font.LoadFromSet(PrintedFile(), "ari100")) {
    state.SkipWithError("the font did not load");
    return;
  }
  const AnsiString alphabet = platform::Utf8ToAnsi("aąbcćdeęfghijklłmnńoóprsśtuwyzżź ");
  std::vector<std::unique_ptr<TBitmap>> tiles;
  for (size_t i = 0; i < alphabet.size(); ++i) tiles.push_back(std::make_unique<TBitmap>(110, 110, pf24bit));
  for (auto _ : state) {
    for (size_t i = 0; i < alphabet.size(); ++i) {
      const AnsiString letter(1, alphabet[i]);
      int w = 0, h = 0;
      font.MeasureText(letter, &w, &h);
      TBitmap& tile = *tiles[i];
      const int x = (tile.Width() - w) / 2, y = (tile.Height() - h) / 2;
      font.DrawText(&tile, TRect{x, y, tile.Width(), tile.Height()}, letter, clBlack, 255);
    }
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_LoadAri100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAri520)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawBoard100)->Unit(benchmark::kMicrosecond);
