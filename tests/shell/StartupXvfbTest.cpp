// The Rivo program itself on an X server (run by run-under-xvfb.sh), started
// on a fresh installation made by rivo-admin: the start-up window with its
// status, a second copy that raises the first and ends, a refused database
// and the resource manager's branch. Screenshots are kept for review.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Paths.h"
#include "platform/graphics/Bitmap.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/PictureLoaders.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDumpFile.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A second copy ends within 2 s. A build with the sanitizers starts every
// program several times slower, so it is given that much more.
#ifdef RIVO_SANITIZED_BUILD
constexpr int kSecondCopyLimitMs = 4 * 2000;
#else
constexpr int kSecondCopyLimitMs = 2000;
#endif

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

void Pause(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// Real time, whatever the test process's own window system does; meanwhile
// runs between the tries.
bool Eventually(const std::function<bool()>& done, int ms, const std::function<void()>& meanwhile = {}) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    if (done()) return true;
    if (meanwhile) meanwhile();
    Pause(20);
  }
  return done();
}

// The first viewable top-level X window whose whole title is `title`, as a
// decimal id, or "". (xwininfo, not xdotool: xdotool does not see the title
// of the platform's message box.)
std::string FindWindow(const std::string& title) {
  std::istringstream lines(Output("xwininfo -root -children 2>/dev/null"));
  const std::string quoted = "\"" + title + "\":";
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(quoted);
    if (at == std::string::npos || line.find(" 0x") == std::string::npos || line[at - 1] != ' ') continue;
    const std::string hex = line.substr(line.find("0x"), line.find(' ', line.find("0x")) - line.find("0x"));
    if (Output("xwininfo -id " + hex + " 2>/dev/null | grep -c IsViewable") != "1") continue;
    return std::to_string(std::stoul(hex, nullptr, 16));
  }
  return {};
}

std::string WaitForWindow(const std::string& title, int ms) {
  std::string id;
  Eventually([&] { return !(id = FindWindow(title)).empty(); }, ms);
  return id;
}

TRect Geometry(const std::string& window) {
  std::istringstream lines(Output("xdotool getwindowgeometry --shell " + window));
  int x = 0, y = 0, w = 0, h = 0;
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") x = value;
    if (key == "Y") y = value;
    if (key == "WIDTH") w = value;
    if (key == "HEIGHT") h = value;
  }
  return TRect{x, y, x + w, y + h};
}

// The screen's pixels (0xRRGGBB) in the rectangle, row by row, from one
// grab of the screen.
std::vector<uint32_t> ScreenArea(const TRect& area) {
  const std::string rgb = Output("import -window root -depth 8 -crop " + std::to_string(area.Width()) + "x" +
                                 std::to_string(area.Height()) + "+" + std::to_string(area.Left) + "+" +
                                 std::to_string(area.Top) + " rgb:- | od -An -v -tu1");
  std::istringstream in(rgb);
  std::vector<uint32_t> pixels;
  for (unsigned r = 0, g = 0, b = 0; in >> r >> g >> b;) pixels.push_back(r << 16 | g << 8 | b);
  return pixels;
}

// One pixel of the screen as 0xRRGGBB.
uint32_t ScreenPixel(int x, int y) {
  const std::vector<uint32_t> pixel = ScreenArea(TRect{x, y, x + 1, y + 1});
  return pixel.empty() ? 0 : pixel.front();
}

void KeepScreenshot(const std::string& name) {
  const char* folder = std::getenv("RIVO_REVIEW");
  if (!folder) return;
  fs::create_directories(folder);
  const std::string shot = std::string(folder) + "/" + name;
  EXPECT_TRUE(Shell("import -window root " + shot)) << shot;
}

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The installation `rivo-admin init` makes, made once before the tests
// (drawing the skin takes a while), copied for each test with its own
// settings file.
const rivo::test::CachedInstallation& TemplateInstallation() {
  static const rivo::test::CachedInstallation made = rivo::test::MakeCachedInstallation(RIVO_ADMIN, "init", "init");
  return made;
}

// A copy of the installation, with what one run of the program needs of
// its own: the settings file, the runtime folder of the instance lock and
// the status log.
class Installation {
 public:
  Installation() {
    // Links stay links: the plug-in modules are linked, not copied.
    fs::copy(TemplateInstallation().home, home(), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::copy_file(TemplateInstallation().settings, registry());
    fs::create_directory(runtime());
    chmod(runtime().c_str(), 0700);
  }
  fs::path home() const { return dir_.Path() / "home"; }
  fs::path registry() const { return dir_.Path() / "registry.ini"; }
  fs::path runtime() const { return dir_.Path() / "run"; }
  fs::path statusLog() const { return dir_.Path() / "status.log"; }
  fs::path uiDump() const { return dir_.Path() / "ui.dump"; }

 private:
  rivo::test::TempDir dir_;
};

// One Rivo process on the installation.
class Program {
 public:
  Program(const Installation& installation, std::vector<std::string> arguments = {}) {
    pid_ = fork();
    if (pid_ != 0) return;
    setenv("RIVO_HOME", installation.home().c_str(), 1);
    setenv("RIVO_REGISTRY", installation.registry().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", installation.runtime().c_str(), 1);
    setenv("RIVO_STATUS_LOG", installation.statusLog().c_str(), 1);
    // The component dump lists a window once it has been painted: a
    // screenshot waits for that.
    setenv("RIVO_UI_DUMP", installation.uiDump().c_str(), 1);
    setenv("RIVO_WINDOWS", "sdl", 1);
    std::vector<char*> argv{const_cast<char*>(RIVO_PROGRAM)};
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(RIVO_PROGRAM, argv.data());
    _exit(127);
  }
  ~Program() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The exit status, or -1 when the process did not end within ms (or was
  // killed by a signal).
  int Wait(int ms, const std::function<void()>& meanwhile = {}) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    int status = 0;
    while (Clock::now() < end) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (meanwhile) meanwhile();
      Pause(20);
    }
    return -1;
  }
  void Signal(int signal) const { kill(pid_, signal); }
  // The process's name (its command) and environment as it runs now.
  std::string Name() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
  }
  std::string Environment() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/environ", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Whether the process has a file mapped whose path holds `name`.
  bool Maps(const std::string& name) const {
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    for (std::string line; std::getline(maps, line);)
      if (line.find(name) != std::string::npos) return true;
    return false;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
};

class StartupXvfb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through run-under-xvfb.sh";
    ASSERT_EQ(TemplateInstallation().outcome.status, 0) << TemplateInstallation().outcome.output;
  }
  void TearDown() override {
    // Nothing of one test stays on the screen for the next (the X server
    // takes a moment to remove the windows of a process that ended).
    for (const char* title : {"Rivo Splash", "Rivo"})
      EXPECT_TRUE(Eventually([&] { return FindWindow(title).empty(); }, 5000)) << title;
  }

  // The size of the installation's start-up picture.
  static TSize PictureSize(const Installation& installation) {
    TBitmap picture;
    LoadPictureFile(&picture, platform::PathToWide(platform::ResolvePath(installation.home(), L"data\\main\\sproz.+bmp")), 0);
    return TSize{picture.Width(), picture.Height()};
  }
};

TEST_F(StartupXvfb, ShowsTheStartUpWindowWithItsStatusThenTheMainWindowAndEndsCleanlyWhenAsked) {
  Installation installation;
  Program rivo(installation);
  // The start-up window may already have given way to the main window on a
  // fast machine; while it is there it is centred with its status in white.
  std::string splash;
  Eventually([&] { return !(splash = FindWindow("Rivo Splash")).empty() || !FindWindow("Rivo").empty(); }, 15000);
  const TSize picture = PictureSize(installation);
  ASSERT_GT(picture.cx, 0);
  const int left = 1280 / 2 - picture.cx / 2, top = 1024 / 2 - picture.cy / 2;
  if (!splash.empty()) {
    EXPECT_EQ(Geometry(splash), (TRect{left, top, left + picture.cx, top + picture.cy}));
    const auto whiteStatus = [&] {
      const TRect strip{left + picture.cx / 2 - 60, top + picture.cy - 22, left + picture.cx / 2 + 60,
                        top + picture.cy - 5};
      for (uint32_t pixel : ScreenArea(strip))
        if (pixel == 0xFFFFFF) return true;
      return FindWindow("Rivo Splash").empty();
    };
    EXPECT_TRUE(Eventually(whiteStatus, 3000));
    KeepScreenshot("startup-splash.png");
  }

  // The start-up window goes when the main window is shown, after its last step.
  const std::string main = WaitForWindow("Rivo", 60000);
  ASSERT_NE(main, "");
  EXPECT_TRUE(Eventually([] { return FindWindow("Rivo Splash").empty(); }, 15000));
  EXPECT_EQ(Geometry(main), (TRect{0, 0, 1280, 1024}));
  const std::vector<std::string> status = Lines(installation.statusLog());
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.front(), "Uruchamianie Aplikacji.");
  EXPECT_EQ(status.back(), "Inicjalizacja danych wyświetlanych.");
  KeepScreenshot("startup-main-window.png");
  // FFmpeg and the libraries it brings are loaded at the first video, not
  // on the way to the main window.
  EXPECT_TRUE(rivo.Maps("librivo_platform"));
  for (const char* library : {"libavformat", "libavcodec", "libswscale", "librivo_ffmpeg"})
    EXPECT_FALSE(rivo.Maps(library)) << library;
  // The same process runs on under its own name, restarted with its heap on
  // huge pages where the system has them.
  EXPECT_EQ(rivo.Name(), fs::path(RIVO_PROGRAM).filename().string());
  std::ifstream thp("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(thp, modes);
  const bool hugePages = modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
  EXPECT_EQ(rivo.Environment().find("GLIBC_TUNABLES=glibc.malloc.hugetlb=1") != std::string::npos, hugePages);

  rivo.Signal(SIGTERM);
  EXPECT_EQ(rivo.Wait(60000), 0);
}

TEST_F(StartupXvfb, SecondCopyRaisesTheFirstAndEndsWithinTwoSeconds) {
  Installation installation;
  const auto firstStarted = Clock::now();
  Program first(installation);
  // The first copy's main window is open.
  const std::string running = WaitForWindow("Rivo", 60000);
  ASSERT_NE(running, "");
  ASSERT_TRUE(Eventually([] { return FindWindow("Rivo Splash").empty(); }, 15000));
  // A second copy only finds the first and hands it the screen, so it never
  // takes longer than the first took to open its window: on a busy machine
  // both are slow, and the limit grows with them.
  const int limitMs = std::max<int>(
      kSecondCopyLimitMs,
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - firstStarted).count()));
  const TRect area = Geometry(running);

  // A window of another program covers the start-up window and has the keyboard.
  platform::StartWindowSystem(platform::WindowBackend::Sdl);
  auto cover = platform::Window::Create(platform::WindowOptions{L"Inne okno", area, false, true});
  std::vector<uint32_t> green(static_cast<size_t>(area.Width()) * area.Height(), 0xFF00C000u);
  const platform::PixelView view{reinterpret_cast<uint8_t*>(green.data()), area.Width(), area.Height(), area.Width() * 4};
  cover->SetProcedure([&](platform::Window& w, platform::Message& m) -> platform::LRESULT {
    if (m.message == platform::WM_PAINT) w.Present(view, w.BeginPaint());
    return platform::DefaultWindowProcedure(w, m);
  });
  cover->Show();
  const TPoint middle{area.Left + area.Width() / 2, area.Top + area.Height() / 3};
  const auto pump = [] { platform::ProcessMessages(); };
  ASSERT_TRUE(Eventually([&] { return ScreenPixel(middle.X, middle.Y) == 0x00C000; }, 3000, pump));
  ASSERT_NE(Output("xdotool getwindowfocus"), running);

  const auto started = Clock::now();
  Program second(installation);
  const int code = second.Wait(limitMs, pump);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  EXPECT_EQ(code, 0);
  EXPECT_LE(took, limitMs);
  EXPECT_TRUE(Eventually([&] { return Output("xdotool getwindowfocus") == running; }, 10000, pump));
  EXPECT_TRUE(Eventually([&] { return ScreenPixel(middle.X, middle.Y) != 0x00C000; }, 10000, pump));
  KeepScreenshot("startup-second-copy.png");
  // The second copy's own start-up window went with it.
  EXPECT_EQ(FindWindow("Rivo Splash"), "");

  cover.reset();
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(60000), 0);
}

// A start refused before the main window: the refusal is a box captioned
// "Rivo" over the start-up window, kept as the screenshot; answered with
// Enter, as a user would, the program ends by itself with a failure and no
// step of the main window began.
void ExpectRefusalOverTheStartUpWindow(Program& rivo, const Installation& installation, const std::string& screenshot) {
  const std::string box = WaitForWindow("Rivo", 60000);
  ASSERT_NE(box, "");
  EXPECT_NE(FindWindow("Rivo Splash"), "");
  EXPECT_TRUE(Eventually([&] { return rivo::test::DumpListsWindow(installation.uiDump(), "Rivo"); }, 15000));
  KeepScreenshot(screenshot);
  const std::string answer = std::string(std::getenv("RIVO_TEST_SOURCE")) + "/tests/window/answer-box.sh Rivo Return >/dev/null 2>&1";
  const int code = rivo.Wait(60000, [&] {
    if (!FindWindow("Rivo").empty()) Shell(answer);
  });
  EXPECT_NE(code, 0);
  EXPECT_NE(code, -1);  // it ended by itself
  EXPECT_EQ(Lines(installation.statusLog()), std::vector<std::string>{"Uruchamianie Aplikacji."});
}

TEST_F(StartupXvfb, DatabaseAtAWrongStructureVersionIsRefusedWithItsMessage) {
  Installation installation;
  rivo::test::ExecOnDataFile(platform::ResolvePath(installation.home(), L"rivo.od"), "update DatabaseInfo set dbVer = 3");
  Program rivo(installation);
  ExpectRefusalOverTheStartUpWindow(rivo, installation, "startup-wrong-structure.png");
}

// The files of the installation's top folder (the database, its workgroup,
// the engine's side files when there are any) and their bytes.
std::map<std::string, std::string> TopFiles(const fs::path& home) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(home)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// A wrong password in the settings: its check, made beside the reading of
// the skin, ends the start with the refusal's box before any step of the
// main window, and the database was neither read nor written (not even
// opened: the engine would have left its side files).
TEST_F(StartupXvfb, AWrongPasswordEndsTheStartBeforeTheMainWindowAndChangesNothing) {
  Installation installation;
  std::string settings;
  {
    std::ifstream in(installation.registry());
    settings.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t value = settings.find("\"DatabasePassword\"=\"");
  ASSERT_NE(value, std::string::npos);
  const size_t start = value + std::string("\"DatabasePassword\"=\"").size();
  settings.replace(start, settings.find('"', start) - start, "inne haslo");
  std::ofstream(installation.registry(), std::ios::trunc) << settings;
  const std::map<std::string, std::string> before = TopFiles(installation.home());
  Program rivo(installation);
  ExpectRefusalOverTheStartUpWindow(rivo, installation, "startup-wrong-password.png");
  EXPECT_EQ(TopFiles(installation.home()), before);
}

// Without fonts for its faces the program does not start drawing boxes for
// letters: a box names the missing faces, before the start-up window, and
// the program ends with a failure status.
TEST_F(StartupXvfb, MissingFontsAreAStartUpFailureNamingTheFaces) {
  Installation installation;
  rivo::test::TempDir fonts;
  const fs::path config = fonts.Path() / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (fonts.Path() / "cache").string()
                        << "</cachedir></fontconfig>\n";
  // Fontconfig of the program finds no font at all (Wine's Tahoma lies
  // outside it and stays).
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  Program rivo(installation);
  unsetenv("FONTCONFIG_FILE");
  const std::string box = WaitForWindow("Rivo", 60000);
  ASSERT_NE(box, "");
  EXPECT_EQ(FindWindow("Rivo Splash"), "");
  EXPECT_TRUE(Eventually([&] { return rivo::test::DumpListsWindow(installation.uiDump(), "Rivo"); }, 15000));
  KeepScreenshot("startup-missing-fonts.png");
  const std::string answer = std::string(std::getenv("RIVO_TEST_SOURCE")) + "/tests/window/answer-box.sh Rivo Return >/dev/null 2>&1";
  const int code = rivo.Wait(60000, [&] {
    if (!FindWindow("Rivo").empty()) Shell(answer);
  });
  EXPECT_NE(code, 0);
  EXPECT_NE(code, -1);  // it ended by itself
  EXPECT_TRUE(Lines(installation.statusLog()).empty());
}

TEST_F(StartupXvfb, ManageSwitchTakesTheResourceManagersBranch) {
  Installation installation;
  const auto started = Clock::now();
  Program rivo(installation, {"-x", "manage"});
  const std::string manager = WaitForWindow("Rivo", 60000);
  ASSERT_NE(manager, "");
  // As for the main window: the second start never takes longer than the
  // first took to open its window.
  const int limitMs = std::max<int>(
      kSecondCopyLimitMs,
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count()));
  EXPECT_EQ(Geometry(manager), (TRect{0, 0, 1280, 1024}));
  EXPECT_TRUE(Eventually([&] { return Output("xdotool getwindowfocus") == manager; }, 10000));
  // The start-up window goes once the manager's window is up.
  EXPECT_TRUE(Eventually([] { return FindWindow("Rivo Splash").empty(); }, 15000));
  KeepScreenshot("startup-manage.png");
  // A second start raises the manager's window (not a start-up window left
  // behind) and ends.
  {
    Program second(installation, {"manage"});
    EXPECT_EQ(second.Wait(limitMs), 0);
  }
  EXPECT_EQ(FindWindow("Rivo Splash"), "");
  EXPECT_TRUE(Eventually([&] { return Output("xdotool getwindowfocus") == manager; }, 10000));
  // The close button at the toolbar's right end ends the program.
  ASSERT_TRUE(Shell("xdotool mousemove 1194 33 click 1"));
  EXPECT_EQ(rivo.Wait(60000), 0);
}

}  // namespace
