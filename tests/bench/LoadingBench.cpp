// The start-up load of generated libraries of 5,000 and 20,000 words with 8
// media items each (40,000 and 160,000 items and links) in 200 groups:
// every loader and the four linking passes, against a bare scan of the same
// tables, once through the program's connection and once straight from the
// file. The choice of the words' first media items and the building of the
// media records it names are measured on their own as well, and the load's
// steps one by one.
// The load is measured twice: warm (after one load in the same process, as
// the median of repeated loads) and cold, as a start pays it: the first load
// of a fresh process (a child of this program, started for that one load,
// its heap on huge pages as the program's own), with the child's CPU time
// and page faults during that load beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HugePageHeap.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/DatabaseSettings.h"
#include "shared/model/Library.h"
#include "shared/model/MultimediaExtended.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryGenerator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// In the child: the folder of the data file to load, and the file the
// child writes its load's seconds to.
constexpr char kColdFolder[] = "RIVO_BENCH_COLD_FOLDER";
constexpr char kColdResult[] = "RIVO_BENCH_COLD_RESULT";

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
    // The fixture opens the data file of the current folder, which the
    // other size's fixture may have taken.
    if (!dbf) {
      fs::current_path(fixture.Folder());
      dbf = fixture.Open();
    }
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
  // The first load of the process is the cold one, measured apart.
  size_t media = model::LoadLibrary(dbf, {}, nullptr)->media->size();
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
BENCHMARK(BM_LoadLibrary)->Apply(Sizes)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// What a cold load cost: wall and CPU seconds, minor and major page faults.
struct ColdCost {
  double seconds = -1;
  double cpuSeconds = 0;
  double minorFaults = 0;
  double majorFaults = 0;
};

// This process's CPU seconds and page faults so far.
ColdCost Usage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return {0, seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_minflt),
          static_cast<double>(usage.ru_majflt)};
}

// The child's one load: the database opened as the parent left it, then
// loaded once, timed, in a process that has done nothing else.
void ColdLoadInChild(benchmark::State& state) {
  fs::current_path(std::getenv(kColdFolder));
  auto dbf = std::make_unique<CDBFExtended>(db::kApplicationUser, rivo::test::kTestPassword, true,
                                            db::kApplicationCode, rivo::test::kTestProgramVersion);
  for (auto _ : state) {
    const ColdCost before = Usage();
    const auto start = std::chrono::steady_clock::now();
    auto library = model::LoadLibrary(*dbf, {}, nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ColdCost after = Usage();
    std::ofstream(std::getenv(kColdResult)) << seconds << " " << after.cpuSeconds - before.cpuSeconds << " "
                                            << after.minorFaults - before.minorFaults << " "
                                            << after.majorFaults - before.majorFaults << "\n";
    state.SetIterationTime(seconds);
  }
}
const bool kColdChild = std::getenv(kColdFolder) && std::getenv(kColdResult) &&
                        benchmark::RegisterBenchmark("ColdLoadInChild", ColdLoadInChild)->UseManualTime()->Iterations(1) != nullptr;

// One load in a fresh child process; negative seconds when the child failed.
ColdCost ColdLoad(const fs::path& folder) {
  const fs::path result = folder / "cold-load.txt";
  fs::remove(result);
  // The child's heap is where the program puts its own (platform/HugePageHeap.h).
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("GLIBC_TUNABLES=", 0) != 0) entries.emplace_back(*e);
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  entries.push_back("GLIBC_TUNABLES=" + platform::HugePageHeapTunables(tunables).value_or(tunables ? tunables : ""));
  entries.push_back(std::string(kColdFolder) + "=" + folder.string());
  entries.push_back(std::string(kColdResult) + "=" + result.string());
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = fs::read_symlink("/proc/self/exe").string(), filter = "--benchmark_filter=^ColdLoadInChild/";
  char* argv[] = {program.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  ColdCost cost;
  std::ifstream(result) >> cost.seconds >> cost.cpuSeconds >> cost.minorFaults >> cost.majorFaults;
  return cost;
}

// The warm load step by step, as its status line names the steps: the
// media (the first items' choice and their records), the words, the other
// tables, and each linking pass; each counter is the step's median in ms
// over the iterations, so what the load adds to the scan shows where it is.
void BM_LoadLibrarySteps(benchmark::State& state) {
  Generated& generated = Library(state);
  CDBFExtended& dbf = generated.Open();
  model::LoadLibrary(dbf, {}, nullptr);
  using Clock = std::chrono::steady_clock;
  // The steps a status text begins; the tables between words and linking
  // are one step.
  const std::vector<std::pair<std::wstring_view, std::string>> steps = {
      {L"Ładowanie zasobów z bazy. Multimedia.", "media_ms"},  {L"Ładowanie zasobów z bazy. Słowa.", "words_ms"},
      {L"Ładowanie zasobów z bazy. Typy multimediów.", "tables_ms"}, {L"Generowanie powiązań (1/4).", "link1_ms"},
      {L"Kontynuacja generowania powiązań (2/4).", "link2_ms"}, {L"Generowanie powiązań (3/4).", "link3_ms"},
      {L"Kontynuacja generowania powiązań (4/4).", "link4_ms"}};
  std::map<std::string, std::vector<double>> times;
  for (auto _ : state) {
    std::string current;
    Clock::time_point begun = Clock::now();
    const auto close = [&](const std::string& next) {
      const Clock::time_point now = Clock::now();
      if (!current.empty()) times[current].push_back(std::chrono::duration<double, std::milli>(now - begun).count());
      current = next;
      begun = now;
    };
    auto library = model::LoadLibrary(dbf, {}, [&](const UnicodeString& text) {
      for (const auto& [start, name] : steps)
        if (text == start) close(name);
    });
    close("");
    state.PauseTiming();
    library.reset();
    state.ResumeTiming();
  }
  for (auto& [name, values] : times) {
    std::sort(values.begin(), values.end());
    state.counters[name] = values[values.size() / 2];
  }
}
BENCHMARK(BM_LoadLibrarySteps)->Apply(Sizes)->Iterations(7);

// The first load of a fresh process, on the same file; the program's
// connection lets go of it while the child has it.
void BM_LoadLibraryCold(benchmark::State& state) {
  Generated& generated = Library(state);
  generated.dbf.reset();
  for (auto _ : state) {
    const ColdCost cost = ColdLoad(generated.fixture.Folder());
    if (cost.seconds < 0) {
      state.SkipWithError("the child's load failed");
      break;
    }
    state.SetIterationTime(cost.seconds);
    state.counters["cpu_ms"] = cost.cpuSeconds * 1000;
    state.counters["minor_faults"] = cost.minorFaults;
    state.counters["major_faults"] = cost.majorFaults;
  }
}
BENCHMARK(BM_LoadLibraryCold)->Apply(Sizes)->UseManualTime()->Iterations(1)->Repetitions(3);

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
