// Checking and unchecking a whole group: 1,000 words with 8 media items each
// (two pictures, two photos, two sounds, two videos), every word shown in a
// list with a check cell per item, and a counter per media type.
#include <benchmark/benchmark.h>

#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/ui/GraphicListCell.h"
#include "tests/support/LibraryBuilder.h"

namespace {

struct LargeGroup {
  rivo::test::MemoryLibrary lib;
  CGrupaExtended* group = lib.Group(1);
  LargeGroup() {
    for (int t : {1, 2, 4, 5}) lib.TypeCounter(t);
    int id = 0;
    for (int w = 1; w <= 1000; ++w) {
      CSlowoExtended* word = lib.Word(w);
      word->AddCell(lib.CheckCell(word));
      for (int t : {1, 1, 2, 2, 4, 4, 5, 5}) {
        CMultimediaExtended* item = lib.Media(++id, t);
        item->AddCell(lib.CheckCell(word));
        lib.Link(word, item);
      }
      lib.Member(word, group);
    }
  }
};

void BM_CheckGroup(benchmark::State& state) {
  LargeGroup g;
  for (auto _ : state) {
    g.group->SetCheckState(1);
    state.PauseTiming();
    g.group->SetCheckState(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CheckGroup)->Unit(benchmark::kMillisecond);

void BM_UncheckGroup(benchmark::State& state) {
  LargeGroup g;
  for (auto _ : state) {
    state.PauseTiming();
    g.group->SetCheckState(1);
    state.ResumeTiming();
    g.group->SetCheckState(0);
  }
}
BENCHMARK(BM_UncheckGroup)->Unit(benchmark::kMillisecond);

}  // namespace
