// Importing a generated resource package of N words without files (each
// word in one of 50 groups under one top group, with two file-less media
// items and an item author) into a test database: the planning, the group
// merge and every row in one transaction. The time per word at 5,000 must
// stay near that at 500 (the id maps and the group match are indexed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/manager/PackageImport.h"
#include "platform/Paths.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/PackageBuilder.h"
#include "tests/support/TempDir.h"

namespace {

class SilentProgress : public manager::ImportProgress {
 public:
  void SetText(const UnicodeString& text) override { text_ = text; }
  UnicodeString Text() const override { return text_; }
  void SetThrottle(bool) override {}

 private:
  UnicodeString text_;
};

rivo::test::PackageBuilder GeneratedPackage(int words) {
  rivo::test::PackageBuilder p;
  p.root.Add("tworca").Set("idTworcy", "1").Set("uniqueId", "bench");
  rivo::test::PackageNode& top = p.root.Add("grupa").Set("idGrupy", "1").Set("nazwaWyswietlana", "Wszystko");
  for (int g = 0; g < 50; ++g)
    top.Add("grupa").Set("idGrupy", std::to_string(100 + g)).Set("nazwaWyswietlana", "Grupa " + std::to_string(g));
  for (int w = 0; w < words; ++w) {
    rivo::test::PackageNode& word = p.root.Add("slowo").Set("napis", "słowo" + std::to_string(w)).Set("dostepny", "1")
                                        .Set("dataDodania", "01-02-2020").Set("idTworcy", "1");
    word.Add("grupa").Set("idG", std::to_string(100 + w % 50));
    word.Add("multi").Set("idTypu", "9").Set("virtual", "1").Add("tworca").Set("idT", "1");
    word.Add("multi").Set("idTypu", "13").Set("virtual", "1");
  }
  return p;
}

void BM_ImportPackage(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  rivo::test::TempDir packages;
  const std::filesystem::path xml = GeneratedPackage(words).Write(packages.Path());
  for (auto _ : state) {
    state.PauseTiming();
    auto fixture = std::make_unique<rivo::test::DatabaseFixture>();
    auto db = fixture->Open();
    SilentProgress progress;
    manager::ImportedData imported;
    manager::ImportSettings settings;
    settings.programFolder = fixture->Folder();
    state.ResumeTiming();
    if (manager::ImportResourcePackage(*db, platform::PathToWide(xml), settings, progress, imported))
      state.SkipWithError("the import failed");
    state.PauseTiming();
    db.reset();
    fixture.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * words);
}
BENCHMARK(BM_ImportPackage)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
