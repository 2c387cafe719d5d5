// The resource manager's browse screen on the generated skin with a group
// whose subtree holds 5,000 words in 200 groups: selecting it fills the word
// list (each word once) and sorts it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/manager/Zarzadzanie.h"
#include "app/shell/FontStyles.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/DBField.h"
#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/TempDir.h"

namespace {

// 200 groups under one top group (three children each), 5,000 words, each
// in two of them, named out of their id order.
constexpr char kLibrary[] = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
INSERT INTO Grupy (idGrupy, nadGrupa, nazwaWyswietlana, predefiniowana, dostepny)
  SELECT i, CASE WHEN i = 1 THEN NULL ELSE (i - 2) / 3 + 1 END, 'grupa ' || i, 0, 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT INTO Slowa (idSlowa, nazwa, napis, predefiniowane, dostepny)
  SELECT i, 'słowo ' || ((i * 7919) % 5000), 'słowo ' || i, 0, 1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT INTO PrzynaleznosciDoGrupy (idSlowa, idGrupy) SELECT i, i % 200 + 1 FROM n
  UNION ALL SELECT i, (i * 31) % 200 + 1 FROM n;
)";

// Builds one working installation and a manager window over it. The window gets plain pointers to
// the screen and the database, so the members' order matters: they are destroyed in reverse, the
// window first and the folder with the data file last.
struct Fixture {
  Fixture() {
    // The rows are added to a copy in the temporary folder, which leaves the cached installation
    // as it was for its other users.
    const rivo::test::CachedInstallation init = rivo::test::CachedAdminInstallation("init", "init");
    if (init.outcome.status != 0 || !rivo::test::CopyInstallation(init, dir.Path() / "Rivo")) std::abort();
    // Word 1 goes into groups 2 and 32 and is named "słowo 2919" (7919 % 5000), word 2 "słowo
    // 838", so the id order is no help to the sort.
    rivo::test::ExecOnDataFile(dir.Path() / "Rivo" / "rivo.od", kLibrary);
    ::setenv("RIVO_HOME", (dir.Path() / "Rivo").c_str(), 1);
    FillDbFormatSettings();
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    screen = std::make_unique<CScreen>();
    shell::RegisterFontStyles(GetFontsContainer(), *screen);
    database = std::make_unique<rivo::test::InstallationDatabase>(dir.Path() / "Rivo");
    manager::ManagerStartup startup;
    startup.screen = screen.get();
    // The first star opens the unique_ptr, the second is InstallationDatabase's own operator; the
    // fixture remains the owner.
    startup.database = &**database;
    window = std::make_unique<manager::TZarzadzanie>(std::move(startup));
  }
  rivo::test::TempDir dir;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<rivo::test::InstallationDatabase> database;
  std::unique_ptr<manager::TZarzadzanie> window;
};

Fixture& Shared() {
  // Made on the first call and never deleted, so the repeated calls of a benchmark function share
  // one window and no destructor runs at exit.
  static auto* fixture = new Fixture;
  return *fixture;
}

void BM_SelectLargeSubtree(benchmark::State& state) {
  manager::TZarzadzanie& window = *Shared().window;
  // Needs at least one group under the root, since front() on an empty container is undefined.
  CGraphicTreeNode* top = window.groupTree->Root()->children.front();
  for (auto _ : state) {
    window.groupTree->SelectRow(top, -1, {});
    benchmark::DoNotOptimize(window.wordList->RowCount());
    state.PauseTiming();
    // Clearing is untimed and lets the next iteration fill the list from empty again.
    window.groupTree->ClearSelection();
    state.ResumeTiming();
  }
  // Checks the last clearing: rows left over would mean that later selections did not start from
  // an empty list.
  if (window.wordList->RowCount() != 0) state.SkipWithError("the list was not emptied");
}
BENCHMARK(BM_SelectLargeSubtree)->Unit(benchmark::kMillisecond);

}  // namespace
