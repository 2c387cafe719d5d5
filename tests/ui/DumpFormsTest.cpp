// The toolkit's windows in the component-tree dump: a window is listed once
// it has shown its first picture, so a real-window test that photographs or
// clicks what the dump lists never meets a window still black on the screen
// (a box whose host repaints darkened before the box paints itself).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "platform/UiDump.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ControlsFixture.h"

namespace rivo::test {
namespace {

class DumpForms : public ControlsTest {
 protected:
  void SetUp() override {
    ::setenv("RIVO_UI_DUMP", (dir.Path() / "ui.dump").c_str(), 1);
    ControlsTest::SetUp();
  }
  void TearDown() override {
    box.reset();
    boxHost.reset();
    ControlsTest::TearDown();
    ::unsetenv("RIVO_UI_DUMP");
  }
  // Whether the dump has a window line with that title.
  bool Listed(const std::string& title) const {
    std::istringstream lines(ReadWholeFile(dir.Path() / "ui.dump"));
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("window\t", 0) == 0 && line.find("\t" + title + "\t") != std::string::npos) return true;
    return false;
  }

  TempDir dir;
  std::unique_ptr<TForm> boxHost;
  std::unique_ptr<CGraphicForm> box;
};

TEST_F(DumpForms, AWindowIsListedOnceItHasShownItsFirstPicture) {
  Show();
  boxHost = std::make_unique<TForm>(platform::WindowOptions{L"pudelko", {120, 60, 200, 120}, false});
  box = std::make_unique<CGraphicForm>(boxHost.get());
  box->SetBackgroundColor(clWhite);
  new Box(box.get(), "OK", nullptr, TRect{10, 10, 60, 30}, clGreen);
  boxHost->Show();
  // The window beneath repaints first (darkened behind the box) and writes
  // the dump while the box has not painted yet.
  platform::UiDumpAfterPaint();
  EXPECT_TRUE(Listed("test"));
  EXPECT_FALSE(Listed("pudelko")) << "a window black on the screen is listed";
  Run();
  EXPECT_TRUE(Listed("pudelko"));
  // Shown again after it was hidden: black until it has painted again.
  boxHost->Hide();
  Run();
  boxHost->Show();
  platform::UiDumpAfterPaint();
  EXPECT_FALSE(Listed("pudelko"));
  Run();
  EXPECT_TRUE(Listed("pudelko"));
}

}  // namespace
}  // namespace rivo::test
