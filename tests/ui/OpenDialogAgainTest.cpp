// The file chooser shown again: one chooser kept by its caller (as the word
// editor keeps it) is executed several times, each time on a window of its
// own, and chooses what is typed each time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Paths.h"
#include "platform/forms/Form.h"
#include "platform/window/Headless.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/OpenDialog.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(OpenDialogAgainTest, OneChooserChoosesAgainAndAgain) {
  platform::StartWindowSystem(platform::WindowBackend::Headless);
  rivo::test::TempDir dir;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) std::ofstream(dir.Path() / name) << "x";
  TOpenDialog::startFolder = [&dir] { return dir.Path(); };
  CScreen screen;
  screen.scaleX = screen.scaleY = 1.0f;
  screen.screenWidth = 1280;
  screen.screenHeight = 1024;
  TForm host(platform::WindowOptions{L"host", {0, 0, 1280, 1024}, false});
  CGraphicForm hostForm(&host);
  host.Show();
  platform::ProcessMessages();

  TOpenDialog dialog(&host, &hostForm, screen);
  dialog.Filter = L"*jpg|*jpg";
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
    SCOPED_TRACE(name);
    platform::PostCall(0, {}, [&] {
      platform::ProcessMessages();
      ASSERT_NE(dialog.Window(), nullptr);
      // The typed path starts empty each time and the entries are shown.
      EXPECT_EQ(dialog.PathField()->GetText(), L"");
      EXPECT_EQ(dialog.Entries().size(), 4u);
      platform::headless::Type(dialog.Window()->Handle(), platform::PathToWide(dir.Path() / name));
      platform::headless::PressKey(dialog.Window()->Handle(), platform::VK_RETURN);
      platform::ProcessMessages();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(platform::WideToPath(dialog.FileName), dir.Path() / name);
    platform::ProcessMessages();
  }
  TOpenDialog::startFolder = nullptr;
}

}  // namespace
