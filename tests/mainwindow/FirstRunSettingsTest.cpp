// The settings file through a fresh installation's first run and the next:
// the start makes its keys in few writes, the exit stores all the settings
// in one, and a run that changed nothing writes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainWindowData.h"
#include "platform/Registry.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Screen.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FileWrites.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Counts of writes to the settings file; exit holds only those made after start was taken.
struct RunWrites {
  int start = 0;
  int exit = 0;
};

class FirstRunSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rivo::test::CopyCachedAdminInstallation("init", "init", dir.Path() / "Rivo"), "");
    ::setenv("RIVO_HOME", (dir.Path() / "Rivo").c_str(), 1);
    previous = fs::current_path();
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    // Set before the screen object is made, so the layout doesn't depend on the machine running
    // the test.
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    InitialiseMainFormUnit();
    screen = std::make_unique<CScreen>();
  }
  void TearDown() override {
    FinaliseMainFormUnit();
    fs::current_path(previous);
    ::unsetenv("RIVO_HOME");
  }
  RunWrites Run() {
    RunWrites counted;
    // Counting begins before the database and the window exist, so writes made while they are
    // constructed belong to the start.
    rivo::test::FileWrites writes(platform::RegistryFile());
    auto database = std::make_unique<rivo::test::InstallationDatabase>(dir.Path() / "Rivo");
    shell::TMainForm::Startup startup;
    startup.screen = screen.get();
    startup.database = &**database;
    auto window =
        std::make_unique<shell::TMainForm>(std::make_unique<shell::MainWindowData>(&**database), std::move(startup));
    window->Show();
    platform::ProcessMessages();
    counted.start = writes.Count();
    // The window goes first, because it and its data hold plain pointers to the database.
    window.reset();
    database.reset();
    // The counter runs through the whole run, so the start is taken off: 3 in total with 2 at the
    // start leaves 1 for the exit.
    counted.exit = writes.Count() - counted.start;
    return counted;
  }

  rivo::test::TempDir dir;
  fs::path previous;
  std::unique_ptr<CScreen> screen;
};

TEST_F(FirstRunSettings, TheFirstRunWritesItsSettingsOnceAtExitAndTheNextRunNotAtAll) {
  const RunWrites first = Run();
  EXPECT_LE(first.start, 2);  // the main settings' key, then the panels' keys
  EXPECT_EQ(first.exit, 1);
  // Read between the runs, to show that the single write at exit really carried the settings and
  // the panel's section.
  const std::string stored = rivo::test::ReadWholeFile(platform::RegistryFile());
  EXPECT_NE(stored.find("\"sm\"="), std::string::npos);
  EXPECT_NE(stored.find("\\memory]"), std::string::npos);

  // Same installation folder, so this run finds what the first one stored. Zero at both ends means
  // that neither opening nor closing rewrites unchanged settings.
  const RunWrites second = Run();
  EXPECT_EQ(second.start, 0);
  EXPECT_EQ(second.exit, 0);
}

}  // namespace
