// The start-up load of generated libraries of 5,000 and 20,000 words with 8
// media items each (40,000 and 160,000 items and links) in 200 groups:
// every loader and the four linking passes, against a bare scan of the same
// tables, once through the program's connection and once straight from the
// file. The choice of the words' first media items and the building of the
// media records it names are measured on their own as well.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shared/db/DBFExtended.h"
#include "shared/model/Library.h"
#include "shared/model/MultimediaExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryGenerator.h"

namespace {

// The tables the start-up load reads.
const std::vector<std::string> kTables = {"Multimedia", "Slowa",     "TypyMultimediow",      "Pacjenci",
                                          "Badania",    "Grupy",     "Tworcy",               "Szablony",
                                          "Zadania",    "MultimediaSlowa", "PrzynaleznosciDoGrupy",
                                          "TworcyMultimediow"};

struct Generated {
  explicit Generated(int32_t words) : made(rivo::test::GenerateLibrary(*dbf, Shape(words))) {}

  static rivo::test::LibraryShape Shape(int32_t words) {
    rivo::test::LibraryShape shape;
    shape.words = words;
    return shape;
  }

  CDBFExtended& Open() {
    if (!dbf) dbf = fixture.Open();
    return *dbf;
  }

  rivo::test::DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> dbf = fixture.Open();
  rivo::test::LibraryTotals made;
};

// One library of each size, made on first use and kept for the run.
Generated& Library(const benchmark::State& state) {
  static std::map<int64_t, std::unique_ptr<Generated>> libraries;
  std::unique_ptr<Generated>& library = libraries[state.range(0)];
  if (!library) library = std::make_unique<Generated>(static_cast<int32_t>(state.range(0)));
  return *library;
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond); }

void BM_LoadLibrary(benchmark::State& state) {
  Generated& generated = Library(state);
  CDBFExtended& dbf = generated.Open();
  size_t media = 0;
  for (auto _ : state) {
    auto library = model::LoadLibrary(dbf, {}, nullptr);
    media = library->media->size();
    state.PauseTiming();
    library.reset();
    state.ResumeTiming();
  }
  state.counters["words"] = static_cast<double>(generated.made.words);
  state.counters["links"] = static_cast<double>(generated.made.links);
  state.counters["loadedMedia"] = static_cast<double>(media);
}
BENCHMARK(BM_LoadLibrary)->Apply(Sizes)->Iterations(5);

// The part of the load that chooses the words' first media items.
void BM_SelectFirstMedia(benchmark::State& state) {
  CDBFExtended& dbf = Library(state).Open();
  size_t links = 0;
  for (auto _ : state) {
    links = dbf.SelectFirstMedia(model::Library::kPriorityLimit, model::Library::kMediaPerType,
                                 model::Library::kAvailable)
                .links.size();
  }
  state.counters["links"] = static_cast<double>(links);
}
BENCHMARK(BM_SelectFirstMedia)->Apply(Sizes);

// The part of the load that builds the chosen media records from their rows.
void BM_BuildMediaRecords(benchmark::State& state) {
  CDBFExtended& dbf = Library(state).Open();
  const db::FirstMedia first =
      dbf.SelectFirstMedia(model::Library::kPriorityLimit, model::Library::kMediaPerType, model::Library::kAvailable);
  size_t media = 0;
  for (auto _ : state) {
    auto loaded = dbf.LoadMultimedia(first);
    media = loaded->size();
    state.PauseTiming();
    loaded.reset();
    state.ResumeTiming();
  }
  state.counters["records"] = static_cast<double>(media);
}
BENCHMARK(BM_BuildMediaRecords)->Apply(Sizes);

void BM_ScanThroughConnection(benchmark::State& state) {
  CDBFExtended& dbf = Library(state).Open();
  int64_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    for (const std::string& table : kTables) {
      std::unique_ptr<TADOQuery> query = dbf.Database()->NewQuery();
      query->SetSQL(L"select * from " + std::wstring(table.begin(), table.end()));
      query->Open();
      for (; !query->Eof(); query->Next()) ++rows;
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ScanThroughConnection)->Apply(Sizes);

void BM_ScanFile(benchmark::State& state) {
  Generated& generated = Library(state);
  generated.dbf.reset();  // the program's connection holds the file exclusively
  std::vector<std::string> statements;
  for (const std::string& table : kTables) statements.push_back("select * from " + table);
  int64_t rows = 0;
  for (auto _ : state) rows = generated.fixture.ScanFile(statements);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ScanFile)->Apply(Sizes);

}  // namespace
