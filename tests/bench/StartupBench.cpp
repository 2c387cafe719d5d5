// The start of the program as the user waits for it: from starting Rivo in
// a fresh process to the first frame of its main window (the first dump of
// its components that lists the window "Rivo"), on the demo installation
// and on an installation with a generated library of 20,000 words with 8
// media items each, against the bare SDL program (BareWindow.cpp) that opens
// a 1280 × 1024 window and paints it once. Each iteration is a new process;
// the time is the wall clock, and the counters are the process's CPU time
// and its peak resident memory at that moment.
// The program's floor is the bare window plus the one password check a start
// cannot leave out (an argon2id verify of a hash made at the program's own
// limits); every iteration measures the floor beside the program, in the same
// run, so that the ratio holds on a machine that is not quiet.
// The windows are headless unless RIVO_WINDOWS=sdl is given with a display
// (an Xvfb server for the side-by-side figures); the bare program then
// opens its window there too, and without a display on SDL's dummy driver.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sodium.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/LibraryGenerator.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDumpFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What a started process had used when its first frame was seen.
struct Sample {
  double seconds = 0;
  double cpuSeconds = 0;
  double peakMegabytes = 0;
};

// utime + stime of /proc/<pid>/stat, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PeakMegabytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// Starts the program with the extra environment, waits until ready() says
// its first frame is up (or it ended, or a minute passed), samples it, and
// ends it. False when the frame never came.
bool StartAndSample(const std::vector<std::string>& command, const std::map<std::string, std::string>& extra,
                    const std::function<bool()>& ready, Sample& sample) {
  std::map<std::string, std::string> variables;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const size_t equals = entry.find('=');
    if (equals != std::string::npos) variables[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  for (const auto& [name, value] : extra) variables[name] = value;
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  std::vector<char*> envp, argv;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = command;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  bool up = false;
  int status = 0;
  while (Clock::now() - start < std::chrono::minutes(1)) {
    if (ready()) {
      up = true;
      break;
    }
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (up) {
    sample.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    sample.cpuSeconds = CpuSeconds(pid);
    sample.peakMegabytes = PeakMegabytes(pid);
  }
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  return up;
}

void Report(benchmark::State& state, const std::vector<Sample>& samples) {
  double cpu = 0, peak = 0;
  for (const Sample& s : samples) {
    cpu += s.cpuSeconds;
    peak = std::max(peak, s.peakMegabytes);
  }
  state.counters["cpu_s"] = samples.empty() ? 0 : cpu / static_cast<double>(samples.size());
  state.counters["peak_MB"] = peak;
}

// An installation copied once per program: the demo, or `init` with a
// generated library.
const fs::path& Installation(const std::string& name, int32_t words) {
  static rivo::test::TempDir dir;
  static std::map<std::string, fs::path> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  const fs::path home = dir.Path() / name;
  const rivo::test::CachedInstallation cached =
      rivo::test::CachedAdminInstallation(words ? "init" : "demo", words ? "init" : "demo");
  if (cached.outcome.status != 0 || !rivo::test::CopyInstallation(cached, home)) std::abort();
  if (words) {
    rivo::test::InstallationDatabase database(home);
    rivo::test::LibraryShape shape;
    shape.words = words;
    rivo::test::GenerateLibrary(*database, shape);
  }
  return made[name] = home;
}

// A hash of the program's own limits, made once; the check of it is what
// every start pays before it reads its database.
const std::string& InteractiveHash() {
  static const std::string hash = [] {
    if (sodium_init() < 0) std::abort();
    char made[crypto_pwhash_STRBYTES];
    static constexpr char kSecret[] = "floor";
    if (crypto_pwhash_str_alg(made, kSecret, sizeof kSecret - 1, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
      std::abort();
    return std::string(made);
  }();
  return hash;
}

// Seconds of one verify of that hash.
double VerifySeconds() {
  const std::string& hash = InteractiveHash();
  const Clock::time_point start = Clock::now();
  if (crypto_pwhash_str_verify(hash.c_str(), "floor", 5) != 0) std::abort();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The bare program started to its shown picture.
bool SampleBareWindow(Sample& sample) {
  rivo::test::TempDir dir;
  const fs::path sign = dir.Path() / "shown";
  std::map<std::string, std::string> extra;
  const char* windows = std::getenv("RIVO_WINDOWS");
  const bool display = std::getenv("DISPLAY") && windows && std::string(windows) == "sdl";
  if (!display) extra["SDL_VIDEODRIVER"] = "dummy";
  return StartAndSample({RIVO_BARE_WINDOW, sign.string()}, extra, [&] { return fs::exists(sign); }, sample);
}

// Min and max beside the mean, median and spread of the repetitions.
void Spread(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);
  b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
  b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// Each iteration: the floor (bare window, then one verify), then the program.
void StartToFirstFrame(benchmark::State& state, const std::string& name, int32_t words) {
  const fs::path home = Installation(name, words);
  const fs::path dump = home.parent_path() / (name + ".dump");
  InteractiveHash();
  std::vector<Sample> samples;
  double bare = 0, verify = 0;
  for (auto _ : state) {
    Sample floor;
    if (!SampleBareWindow(floor)) {
      state.SkipWithError("the bare window never showed");
      break;
    }
    const double check = VerifySeconds();
    fs::remove(dump);
    Sample sample;
    if (!StartAndSample({RIVO_PROGRAM}, {{"RIVO_HOME", home.string()}, {"RIVO_UI_DUMP", dump.string()}},
                        [&] { return rivo::test::DumpListsWindow(dump, "Rivo"); }, sample)) {
      state.SkipWithError("the main window never showed");
      break;
    }
    state.SetIterationTime(sample.seconds);
    samples.push_back(sample);
    bare += floor.seconds;
    verify += check;
  }
  Report(state, samples);
  const double n = samples.empty() ? 1 : static_cast<double>(samples.size());
  double seconds = 0;
  for (const Sample& s : samples) seconds += s.seconds;
  state.counters["bare_ms"] = bare / n * 1000;
  state.counters["verify_ms"] = verify / n * 1000;
  state.counters["floor_ms"] = (bare + verify) / n * 1000;
  state.counters["ratio"] = bare + verify > 0 ? seconds / (bare + verify) : 0;
}

void BM_StartToFirstFrameDemo(benchmark::State& state) { StartToFirstFrame(state, "demo", 0); }
BENCHMARK(BM_StartToFirstFrameDemo)->Apply(Spread);

void BM_StartToFirstFrame20000Words(benchmark::State& state) { StartToFirstFrame(state, "words20000", 20000); }
BENCHMARK(BM_StartToFirstFrame20000Words)->Apply(Spread);

void BM_BareSdlWindow(benchmark::State& state) {
  std::vector<Sample> samples;
  for (auto _ : state) {
    Sample sample;
    if (!SampleBareWindow(sample)) {
      state.SkipWithError("the bare window never showed");
      break;
    }
    state.SetIterationTime(sample.seconds);
    samples.push_back(sample);
  }
  Report(state, samples);
}
BENCHMARK(BM_BareSdlWindow)->Apply(Spread);

// The login's check on its own, at the program's limits.
void BM_PasswordVerify(benchmark::State& state) {
  InteractiveHash();
  for (auto _ : state) state.SetIterationTime(VerifySeconds());
}
BENCHMARK(BM_PasswordVerify)->Apply(Spread);

}  // namespace
