// The word drawer on a 5,000-word selection: 100 draws from one pair with
// their counts raised, in memory only and with every count written to the
// database (a fresh drawer for each round of 100, as an exercise run has).
#include <benchmark/benchmark.h>

#include "shared/db/DBFExtended.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/GeneratedLibrary.h"

namespace {

constexpr int32_t kWords = 5000;
constexpr int kDraws = 100;

rivo::test::GeneratedLibraryOptions Options() {
  return {.words = kWords, .types = {1}, .maxItems = 1, .maxCount = 4, .patient = 1};
}

void DrawRound(TDrawingModule& module, CDBFExtended* db, bool write) {
  CRandomSlowa drawer(module, {{1, 1}}, {1}, {}, db, 1);
  int32_t a = 0, b = 0;
  for (int i = 0; i < kDraws; ++i) benchmark::DoNotOptimize(drawer.DrawWord(&a, &b, 1, true, write));
}

void BM_DrawInMemory(benchmark::State& state) {
  rivo::test::GeneratedLibrary lib(1, Options());
  TDrawingModule module{{}, nullptr, TRandomGenerator(1)};
  lib.FillModule(module);
  for (auto _ : state) DrawRound(module, nullptr, false);
  state.counters["per_draw"] = benchmark::Counter(kDraws, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawInMemory)->Unit(benchmark::kMillisecond);

void BM_DrawWithDatabase(benchmark::State& state) {
  rivo::test::DatabaseFixture database;
  std::unique_ptr<CDBFExtended> dbf = database.Open();
  rivo::test::SeedPatientAndWords(*dbf, 1, kWords);
  rivo::test::GeneratedLibrary lib(1, Options());
  for (const auto& record : lib.counts) dbf->InsertOccurrenceCount(*record);
  TDrawingModule module{{}, nullptr, TRandomGenerator(1)};
  lib.FillModule(module);
  for (auto _ : state) DrawRound(module, dbf.get(), true);
  state.counters["per_draw"] = benchmark::Counter(kDraws, benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_DrawWithDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
