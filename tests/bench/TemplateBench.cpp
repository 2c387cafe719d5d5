// Saving and applying a large word template: 5,000 selected words with 8
// media items each (two pictures, two photos, two narrator recordings, two
// sounds), 40,000 pairs, on a test database in a temporary folder. The save
// rewrites the existing template (its row, its 320 KB file written to disk
// and put in place, and with the mirror its 40,000 mirror rows); the apply
// reads the file and checks every pair for its word.
#include <benchmark/benchmark.h>

#include "shared/db/DBFExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace {

constexpr int kWords = 5000;

struct LargeTemplate {
  rivo::test::DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
  rivo::test::MemoryLibrary lib;
  CSzablonExtended record;
  const TExcludedMediaTypes excluded{};

  LargeTemplate() {
    int32_t id = 0;
    for (int32_t w = 1; w <= kWords; ++w) {
      CSlowoExtended* word = lib.Word(w);
      for (int32_t t : {1, 1, 2, 2, 4, 4, 5, 5}) lib.Link(word, lib.Media(++id, t));
      word->SetCheckState(1);
    }
    record.nazwa.SetString(L"duży szablon");
    record.typ.SetInteger(0);
    record.wpisano.SetInteger(3);
    Save(true);
  }
  void Save(bool mirror) { db->SaveTemplate(record, CSlowoExtended::selectionHead, mirror); }
  CSlowoExtended* Apply() {
    return db->ApplyTemplate(record.idSzablonu.AsInteger(), lib.words, lib.media, excluded, false, false);
  }
};

void BM_SaveTemplate(benchmark::State& state) {
  LargeTemplate t;
  for (auto _ : state) t.Save(false);
  state.SetItemsProcessed(state.iterations() * kWords * 8);
}
BENCHMARK(BM_SaveTemplate)->Unit(benchmark::kMillisecond);

void BM_SaveTemplateWithMirror(benchmark::State& state) {
  LargeTemplate t;
  for (auto _ : state) t.Save(true);
  state.SetItemsProcessed(state.iterations() * kWords * 8);
}
BENCHMARK(BM_SaveTemplateWithMirror)->Unit(benchmark::kMillisecond);

// Onto an empty selection: every word joins the list, every pair is checked.
void BM_ApplyTemplate(benchmark::State& state) {
  LargeTemplate t;
  for (auto _ : state) {
    state.PauseTiming();
    CSlowoExtended::ClearSelection();
    state.ResumeTiming();
    benchmark::DoNotOptimize(t.Apply());
  }
  state.SetItemsProcessed(state.iterations() * kWords * 8);
}
BENCHMARK(BM_ApplyTemplate)->Unit(benchmark::kMillisecond);

// The whole round trip of a selection: stored, unselected, selected again.
void BM_SaveClearApply(benchmark::State& state) {
  LargeTemplate t;
  for (auto _ : state) {
    t.Save(false);
    CSlowoExtended::ClearSelection();
    benchmark::DoNotOptimize(t.Apply());
  }
  state.SetItemsProcessed(state.iterations() * kWords * 8);
}
BENCHMARK(BM_SaveClearApply)->Unit(benchmark::kMillisecond);

}  // namespace
