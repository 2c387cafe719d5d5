// Importing a generated resource package of N words without files (each
// word in one of 50 groups under one top group, with two file-less media
// items and an item author) into a test database: the planning, the group
// merge and every row in one transaction. The time per word at 5,000 must
// stay near that at 500 (the id maps and the group match are indexed).
// Then N words with a picture file each (a real 640 × 480 JPEG, stored
// encoded): the planning that reads the pictures and the copies.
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

// Each word with one picture of its own.
rivo::test::PackageBuilder PicturePackage(int words) {
  rivo::test::PackageBuilder p;
  p.root.Add("grupa").Set("idGrupy", "1").Set("nazwaWyswietlana", "Wszystko");
  for (int w = 0; w < words; ++w) {
    rivo::test::PackageNode& word = p.root.Add("slowo").Set("napis", "słowo" + std::to_string(w));
    word.Add("grupa").Set("idG", "1");
    const std::string name = "obraz" + std::to_string(w) + ".+jpg";
    word.Add("multi").Set("idTypu", "1").Set("virtual", "0").Set("uri", name);
    p.AddFile("data/obr/" + name, rivo::test::JpegBytes(640, 480, static_cast<unsigned>(w)));
  }
  return p;
}

void RunImports(benchmark::State& state, const rivo::test::PackageBuilder& package, int words) {
  rivo::test::TempDir packages;
  const std::filesystem::path xml = package.Write(packages.Path());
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

void BM_ImportPackage(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  RunImports(state, GeneratedPackage(words), words);
}
BENCHMARK(BM_ImportPackage)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ImportPackagePictures(benchmark::State& state) {
  const int words = static_cast<int>(state.range(0));
  RunImports(state, PicturePackage(words), words);
}
BENCHMARK(BM_ImportPackagePictures)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
