// Resampling the design-size background to a full-HD screen, and blending a
// skin picture into a 32-bit back buffer: the per-repaint and start-up costs.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "shared/skin/Blend.h"
#include "shared/skin/Resample.h"

namespace {

// Fills bitmaps of any depth with a repeatable byte pattern and times two skin operations on them.
// Bitmaps are made and filled before the loop, so the figures hold just the resampling or the
// blending.
void FillPattern(TBitmap& b) {
  for (int y = 0; y < b.Height(); ++y) {
    uint8_t* row = b.ScanLine(y);
    // The cast keeps the low eight bits: byte 37 of row 0 is 259, stored as 3.
    for (int i = 0; i < b.Width() * b.BytesPerPixel(); ++i) row[i] = static_cast<uint8_t>(i * 7 + y * 13);
  }
}

void ResampleDesignToFullHd(benchmark::State& state) {
  TBitmap source(1280, 1024, pf24bit);
  FillPattern(source);
  TBitmap destination(1920, 1080, pf24bit);
  for (auto _ : state) {
    ResampleBitmap(&destination, &source);
    benchmark::DoNotOptimize(destination.ScanLine(0));
  }
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(ResampleDesignToFullHd)->Unit(benchmark::kMillisecond);

void BlendPictureIntoBackBuffer(benchmark::State& state) {
  TBitmap backBuffer(1920, 1080, pf32bit);
  TBitmap colour(512, 512, pf24bit), alpha(512, 512, pf8bit);
  FillPattern(colour);
  FillPattern(alpha);
  for (auto _ : state) {
    // The back buffer is passed twice, so each pass blends over the previous result. The picture
    // ends at 612 in both directions, inside 1920 × 1080.
    BlendTransparent(&backBuffer, 100, 100, &colour, &alpha, nullptr, &backBuffer, 100, 100, 255);
    benchmark::DoNotOptimize(backBuffer.ScanLine(100));
  }
  state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BlendPictureIntoBackBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
