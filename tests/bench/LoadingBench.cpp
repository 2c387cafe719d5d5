// The start-up load of a generated library of 5,000 words with 8 media items
// each (40,000 items and links) in 200 groups: every loader and the four
// linking passes, against a bare scan of the same tables, once through the
// program's connection and once straight from the file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/db/DBFExtended.h"
#include "shared/model/Library.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryGenerator.h"

namespace {

// The tables the start-up load reads.
const std::vector<std::string> kTables = {"Multimedia", "Slowa",     "TypyMultimediow",      "Pacjenci",
                                          "Badania",    "Grupy",     "Tworcy",               "Szablony",
                                          "Zadania",    "MultimediaSlowa", "PrzynaleznosciDoGrupy",
                                          "TworcyMultimediow"};

struct Generated {
  rivo::test::DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> dbf = fixture.Open();
  rivo::test::GeneratedLibrary made = rivo::test::GenerateLibrary(*dbf);

  CDBFExtended& Open() {
    if (!dbf) dbf = fixture.Open();
    return *dbf;
  }
};

Generated& Library() {
  static Generated generated;
  return generated;
}

void BM_LoadLibrary(benchmark::State& state) {
  CDBFExtended& dbf = Library().Open();
  size_t media = 0;
  for (auto _ : state) {
    auto library = model::LoadLibrary(dbf, {}, nullptr);
    media = library->media->size();
    state.PauseTiming();
    library.reset();
    state.ResumeTiming();
  }
  state.counters["words"] = static_cast<double>(Library().made.words);
  state.counters["links"] = static_cast<double>(Library().made.links);
  state.counters["loadedMedia"] = static_cast<double>(media);
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);

void BM_ScanThroughConnection(benchmark::State& state) {
  CDBFExtended& dbf = Library().Open();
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
BENCHMARK(BM_ScanThroughConnection)->Unit(benchmark::kMillisecond);

void BM_ScanFile(benchmark::State& state) {
  Generated& generated = Library();
  generated.dbf.reset();  // the program's connection holds the file exclusively
  std::vector<std::string> statements;
  for (const std::string& table : kTables) statements.push_back("select * from " + table);
  int64_t rows = 0;
  for (auto _ : state) rows = generated.fixture.ScanFile(statements);
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ScanFile)->Unit(benchmark::kMillisecond);

}  // namespace
