// The single-instance guard: one holder at a time, where the lock lies, raising
// the running copy's window and what a second copy is told.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>

#include "app/shell/InstanceGuard.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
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

// Without a runtime folder: the user's own folder below $TMPDIR, 0700 even
// under umask 000; a lock file another user planted under the name the
// shared /tmp used to hold, and holds, does not keep the program out; a
// folder of that name that is not the user's is refused with its path.
TEST_F(InstanceLockTest, WithoutRuntimeFolderTheLockIsInAFolderOfTheUsersOwn) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to plant a file as another user";
  unsetenv("XDG_RUNTIME_DIR");
  rivo::test::TempDir tmp;
  const char* saved = std::getenv("TMPDIR");
  const std::string previous = saved ? saved : "";
  setenv("TMPDIR", tmp.Path().c_str(), 1);
  const std::string planted = "/tmp/RivoPlantedLock-" + std::to_string(geteuid()) + ".lock";
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t planter = fork();
  if (planter == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const int fd = open(planted.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(3);
    if (write(pipeFds[1], "x", 1) != 1) _exit(4);
    pause();
    _exit(0);
  }
  char ready = 0;
  ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);

  const mode_t oldMask = umask(0);
  auto lock = InstanceLock::TryAcquire(L"RivoPlantedLock");
  umask(oldMask);
  kill(planter, SIGKILL);
  waitpid(planter, nullptr, 0);
  unlink(planted.c_str());
  close(pipeFds[0]);
  close(pipeFds[1]);

  EXPECT_NE(lock, nullptr);
  const std::filesystem::path folder = tmp.Path() / ("rivo-" + std::to_string(geteuid()));
  EXPECT_EQ(InstanceLockPath(L"RivoPlantedLock"), folder / "RivoPlantedLock.lock");
  struct stat st {};
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  lock.reset();

  // A folder under that name owned by another user.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
  ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
  try {
    InstanceLock::TryAcquire(L"RivoPlantedLock");
    ADD_FAILURE() << "a folder of another user was used";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find(PathToWide(folder)), UnicodeString::npos);
  }
  if (saved) {
    setenv("TMPDIR", previous.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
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

// The patient dialog bears the main window's title: the main window, locked
// behind it, is found first, but what comes to the front is the window that
// takes input, the dialog, or the box over it, each above its host.
TEST_F(InstanceLockTest, SecondCopyBringsTheModalWindowThatTakesInputToTheFront) {
  auto hold = InstanceLock::TryAcquire(L"RivoInstance");
  ASSERT_NE(hold, nullptr);
  auto main = Shown(L"Rivo");
  auto dialog = Shown(L"Rivo");
  const InputHold dialogHold(dialog->Id());
  auto other = Shown(L"Inne okno");
  auto ask = [] { return AskRunningCopyToShow(L"RivoInstance", kTitles, 2000) ? 1 : 0; };
  EXPECT_EQ(RunSecondCopy(*hold, ask), 1);
  EXPECT_EQ(GetActiveWindow(), dialog->Id());
  {
    auto box = Shown(L"Rivo Msg");
    const InputHold boxHold(box->Id());
    other->Activate();
    ProcessMessages();
    EXPECT_EQ(RunSecondCopy(*hold, ask), 1);
    EXPECT_EQ(GetActiveWindow(), box->Id());
  }
  // The box gone, the dialog holds input again.
  other->Activate();
  ProcessMessages();
  EXPECT_EQ(RunSecondCopy(*hold, ask), 1);
  EXPECT_EQ(GetActiveWindow(), dialog->Id());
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
