// Opening the program's help page as the help panel does at 1280 × 1024:
// reading and parsing Help/help.html, laying it out for the panel's view and
// painting its first screen. Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include "platform/graphics/Bitmap.h"
#include "platform/help/HtmlPage.h"

namespace {

// The view inside the help panel at 1280 × 1024: the tabs' 1248 less the
// margins and the scroll bar, 930 less the back button and the margins.
constexpr int kViewWidth = 1248 - 2 * 10 - 24;
constexpr int kViewHeight = 930 - 70 - 2 * 10;

void BM_OpenLayOutAndPaintHelpPage(benchmark::State& state) {
  TBitmap target(kViewWidth, kViewHeight, pf32bit);
  for (auto _ : state) {
    platform::HtmlPage page(RIVO_HELP_FOLDER);
    page.Open(L"help.html");
    page.Layout(kViewWidth, kViewHeight);
    page.Draw(target, page.AnchorTop("pacjent").value_or(0));
    benchmark::DoNotOptimize(target.ScanLine(0));
  }
}
BENCHMARK(BM_OpenLayOutAndPaintHelpPage)->Unit(benchmark::kMillisecond);

}  // namespace
