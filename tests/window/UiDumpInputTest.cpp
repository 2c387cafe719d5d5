// The dump as the real-window tests wait on it: each key or button event
// handled is counted and written even when nothing repaints, a window that
// went is gone from it even when nothing repaints, and the log keeps every
// state shown, once, with the time the program showed it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/UiDump.h"
#include "platform/forms/Form.h"
#include "platform/window/Headless.h"
#include "tests/support/TempDir.h"
#include "tests/window/RecordingWindow.h"

using namespace platform;
using rivo::test::HeadlessTest;
using rivo::test::ReadWholeFile;
using rivo::test::RecordingWindow;
using rivo::test::TempDir;

namespace {

class UiDumpInput : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ::setenv("RIVO_UI_DUMP", dump.c_str(), 1);
    ::setenv("RIVO_UI_DUMP_LOG", log.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("RIVO_UI_DUMP");
    ::unsetenv("RIVO_UI_DUMP_LOG");
  }
  // The dump's count of handled events; -1 without a dump.
  long Inputs() const {
    std::istringstream lines(ReadWholeFile(dump));
    std::string line;
    while (std::getline(lines, line))
      if (line.rfind("input\t", 0) == 0) return std::stol(line.substr(6));
    return -1;
  }
  size_t LoggedStates() const {
    std::istringstream lines(ReadWholeFile(log));
    std::string line;
    size_t states = 0;
    while (std::getline(lines, line)) states += line.rfind("seq\t", 0) == 0;
    return states;
  }

  TempDir folder;
  std::string dump = (folder.Path() / "ui.dump").string();
  std::string log = (folder.Path() / "ui.log").string();
};

TEST_F(UiDumpInput, EveryPressAndReleaseIsCountedAndWrittenWithoutARepaint) {
  RecordingWindow w;
  headless::MouseMove(w.Id(), 5, 5);
  ProcessMessages();
  EXPECT_EQ(Inputs(), -1) << "a pointer move is no press";
  headless::Click(w.Id(), 10, 10);
  ProcessMessages();
  const long afterClick = Inputs();
  ASSERT_GE(afterClick, 2);
  headless::PressKey(w.Id(), 'A');
  ProcessMessages();
  EXPECT_EQ(Inputs(), afterClick + 2);
}

TEST_F(UiDumpInput, TheLogKeepsEachStateOnceInTheOrderShown) {
  RecordingWindow w;
  headless::Click(w.Id(), 10, 10);
  ProcessMessages();
  EXPECT_EQ(LoggedStates(), 1u);
  headless::PressKey(w.Id(), 'A');
  ProcessMessages();
  EXPECT_EQ(LoggedStates(), 1u) << "the same windows again are not logged";
  headless::AdvanceClock(1500);
  w->SetTitle(L"drugi");
  headless::PressKey(w.Id(), 'A');
  ProcessMessages();
  EXPECT_EQ(LoggedStates(), 2u);
  const std::string text = ReadWholeFile(log);
  EXPECT_LT(text.find("\ttest\t"), text.find("\tdrugi\t"));
  // Each state with the program's clock: the second came 1.5 s after the first.
  std::vector<uint64_t> times;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("seq\t", 0) == 0) times.push_back(std::stoull(line.substr(line.find('\t', 4) + 1)));
  ASSERT_EQ(times.size(), 2u);
  EXPECT_GE(times[1] - times[0], 1500u);
  EXPECT_LT(times[1] - times[0], 1600u);
}

// A window that goes leaves nothing to repaint: the dump is written again
// all the same once the loop is idle, without it (the window beneath does
// not repaint when it was shown all along).
TEST_F(UiDumpInput, AWindowHiddenOrDestroyedIsGoneFromTheDumpWithoutARepaint) {
  RecordingWindow beneath;
  RecordingWindow above;
  above->SetTitle(L"nad");
  // Each paints as a form does, writing the dump after its paint.
  for (RecordingWindow* w : {&beneath, &above})
    w->onMessage = [](const Message& m) {
      if (m.message == WM_PAINT) UiDumpAfterPaint();
    };
  headless::Click(above.Id(), 10, 10);
  ProcessMessages();
  ASSERT_NE(ReadWholeFile(dump).find("\tnad\t"), std::string::npos);
  above->Hide();
  ProcessMessages();
  EXPECT_EQ(ReadWholeFile(dump).find("\tnad\t"), std::string::npos);
  EXPECT_NE(ReadWholeFile(dump).find("\ttest\t"), std::string::npos);
  above->Show();
  headless::Click(above.Id(), 10, 10);
  ProcessMessages();
  ASSERT_NE(ReadWholeFile(dump).find("\tnad\t"), std::string::npos);
  above.Destroy();
  ProcessMessages();
  EXPECT_EQ(ReadWholeFile(dump).find("\tnad\t"), std::string::npos);
}

// A handler that repaints before its change is done (a box that closes
// repaints the darkened window under it at once, and only then does the
// caller act on the answer): what that paint shows is no state of the dump,
// so a test never reads a row where it stood before the change.
TEST_F(UiDumpInput, APaintInTheMiddleOfAHandlersChangeIsNoStateOfTheDump) {
  TForm form(WindowOptions{L"przed", {0, 0, 100, 100}, false});
  form.Show();
  ProcessMessages();
  form.OnMouseDown = [&form](TObject*, TMouseButton, TShiftState, int, int) {
    form.Window().SetTitle(L"polowa");
    form.Repaint();
    form.Window().SetTitle(L"po");
    form.Invalidate();
  };
  headless::Click(form.Handle(), 10, 10);
  ProcessMessages();
  const std::string text = ReadWholeFile(log);
  EXPECT_NE(text.find("\tpo\t"), std::string::npos);
  EXPECT_EQ(text.find("polowa"), std::string::npos) << text;
  EXPECT_NE(ReadWholeFile(dump).find("\tpo\t"), std::string::npos);
}

}  // namespace
