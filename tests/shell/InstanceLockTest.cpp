#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "app/shell/InstanceGuard.h"
#include "platform/SingleInstance.h"
#include "platform/window/Desktop.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

const std::vector<UnicodeString> kTitles = {L"Rivo Msg", L"Rivo Splash", L"Rivo"};

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartWindowSystem(WindowBackend::Headless);
    setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
  }
  void TearDown() override { unsetenv("XDG_RUNTIME_DIR"); }

  std::unique_ptr<Window> Shown(const UnicodeString& title) {
    WindowOptions options;
    options.title = title;
    options.fullScreen = false;
    auto window = Window::Create(options);
    window->Show();
    return window;
  }

  // Runs body in a second process, as a later copy of the program would,
  // while this process goes on answering from its message loop. Returns the
  // child's exit code. The headless clock stands still, so the loop's timer
  // never comes due: the test serves the requests itself.
  int RunSecondCopy(InstanceLock& hold, const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
      }
      hold.ServeRequests();
      ProcessMessages();
      usleep(5000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  rivo::test::TempDir dir_;
};

TEST_F(InstanceLockTest, OneHolderAtATimeAndFreeAgainAfterIt) {
  auto first = InstanceLock::TryAcquire(L"RivoInstance");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(InstanceLock::TryAcquire(L"RivoInstance"), nullptr);
  EXPECT_NE(InstanceLock::TryAcquire(L"Inny"), nullptr);
  EXPECT_EQ(InstanceLockPath(L"RivoInstance").parent_path(), dir_.Path());
  first.reset();
  EXPECT_NE(InstanceLock::TryAcquire(L"RivoInstance"), nullptr);
}

TEST_F(InstanceLockTest, WithoutRuntimeFolderTheNameCarriesTheUser) {
  unsetenv("XDG_RUNTIME_DIR");
  auto path = InstanceLockPath(L"RivoInstance");
  EXPECT_EQ(path.parent_path(), "/tmp");
  EXPECT_EQ(path.filename(), "RivoInstance-" + std::to_string(geteuid()) + ".lock");
}

TEST_F(InstanceLockTest, SecondCopyRaisesTheFirstTitleInOrderOfTheRunningCopy) {
  auto hold = InstanceLock::TryAcquire(L"RivoInstance");
  ASSERT_NE(hold, nullptr);
  auto main = Shown(L"Rivo");
  auto splash = Shown(L"Rivo Splash");
  // The main window's message box while no message is up: hidden, so passed by.
  auto box = Shown(L"Rivo Msg");
  box->Hide();
  auto other = Shown(L"Inne okno");
  ASSERT_EQ(GetActiveWindow(), other->Id());
  EXPECT_EQ(RunSecondCopy(*hold, [] { return AskRunningCopyToShow(L"RivoInstance", kTitles, 2000) ? 1 : 0; }), 1);
  EXPECT_EQ(GetActiveWindow(), splash->Id());
}

TEST_F(InstanceLockTest, NoMatchingWindowOrNoRunningCopyAnswersNo) {
  EXPECT_FALSE(AskRunningCopyToShow(L"RivoInstance", kTitles, 500));
  auto hold = InstanceLock::TryAcquire(L"RivoInstance");
  auto window = Shown(L"Rivo Splash 2");
  EXPECT_EQ(RunSecondCopy(*hold, [] { return AskRunningCopyToShow(L"RivoInstance", kTitles, 2000) ? 1 : 0; }), 0);
}

TEST_F(InstanceLockTest, AnotherUserIsNotAnswered) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to start a process of another user";
  auto hold = InstanceLock::TryAcquire(L"RivoInstance");
  auto main = Shown(L"Rivo");
  auto other = Shown(L"Inne okno");
  // Open the way to the socket, so that only the peer check can refuse.
  chmod(dir_.Path().c_str(), 0755);
  chmod(InstanceSocketPath(L"RivoInstance").c_str(), 0777);
  int code = RunSecondCopy(*hold, [] {
    if (setgid(65534) != 0 || setuid(65534) != 0) return 2;
    return AskRunningCopyToShow(L"RivoInstance", kTitles, 1000) ? 1 : 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(GetActiveWindow(), other->Id());
}

TEST_F(InstanceLockTest, GuardOfASecondCopyTellsThatTheProgramRuns) {
  auto hold = shell::GuardSingleInstance();
  ASSERT_NE(hold, nullptr);
  // No window of the running copy carries one of the titles.
  int code = RunSecondCopy(*hold, [] {
    rivo::test::MessageRecorder recorder;
    auto second = shell::GuardSingleInstance();
    bool told = second == nullptr && recorder.Messages().size() == 1 && recorder.Messages()[0].caption == L"Rivo" &&
                recorder.Messages()[0].text ==
                    L"Aplikacja jest aktualnie uruchomiona.\n\nZamknij proces aplikajcji lub uruchom ponownie komputer." &&
                recorder.Messages()[0].flags == (kMbOk | kMbIconError);
    return told ? 1 : 0;
  });
  EXPECT_EQ(code, 1);
  // With the start-up window there, the second copy raises it silently.
  auto splash = Shown(L"Rivo Splash");
  auto other = Shown(L"Inne okno");
  code = RunSecondCopy(*hold, [] {
    rivo::test::MessageRecorder recorder;
    return shell::GuardSingleInstance() == nullptr && recorder.Messages().empty() ? 1 : 0;
  });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(GetActiveWindow(), splash->Id());
}

}  // namespace
