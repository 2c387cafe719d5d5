// How the odd-one-out's boxes of a launch look at both screen sizes, drawn
// with the generated skin: a box raised while the launch still sets up its
// round (a missing file, too little material) stands on the drill's own
// screen, darkened behind it, in the host skin's paper. The pictures go to
// the review folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/window/WindowSystem.h"
#include "shared/skin/AppBitmaps.h"
#include "plugins/select/ChooseModule.h"
#include "shared/ui/GraphicForm.h"
#include "tests/plugins/select/SelectFixture.h"
#include "tests/support/BoxLook.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScreenShot.h"
#include "tests/support/SharedFixtures.h"

namespace rivo::test {
namespace {

struct Size {
  int width, height, resolutionClass;
};
const Size kSizes[] = {{1280, 1024, 2}, {1024, 768, 1}};

class SelectLook : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    setenv("RIVO_HOME", SkinOnlyFolder().c_str(), 1);
  }
  void TearDown() override {
    form.reset();
    hostSkin.reset();
    unsetenv("RIVO_HOME");
    SelectTest::TearDown();
  }
  // The window at the size with the generated skin and the host's, on an
  // empty library.
  void At(const Size& size) {
    form.reset();
    // A library of its own: the selection goes first.
    SelectionIndex.clear();
    library = std::make_unique<MemoryLibrary>();
    settings->mediaTypeMap = &library->types;
    missingMedia.clear();
    platform::headless::SetMonitors({TRect{0, 0, size.width, size.height}});
    Screen(size.width, size.height, size.resolutionClass);
    hostSkin = std::make_unique<CAppBitmaps>(&settings->screen);
    hostSkin->Load();
    settings->skin = hostSkin.get();
    host = std::make_unique<TForm>(platform::WindowOptions{L"Rivo", TRect{0, 0, size.width, size.height}, false});
    host->Show();
    settings->caller = host.get();
    form = std::make_unique<TChForm>(nullptr, ChooseModule().screen, true);
    form->BuildScreen();
    form->FitToScreen();
  }
  // Starts the launch; each box it raises is shown, looked at once it is
  // up and closed.
  int LaunchLookingAtBoxes(const std::string& name, const Size& size) {
    int boxes = 0;
    form->Ask = [&](const UnicodeString& caption, const UnicodeString& text, int buttons) {
      ShowMessages& box = ChooseMessages();
      platform::PostCall(0, {}, [&] {
        platform::ProcessMessages();
        ++boxes;
        EXPECT_TRUE(BoxStandsOnItsWindow(box, form.get(), form->GraphicForm()));
        SavePng(*ScreenShot(size.width, size.height, {host.get(), form.get(), box.BoxForm()}),
                ReviewFolder() / ("select-" + name + "-" + std::to_string(size.width) + ".png"));
        box.CloseMessage(kMsgResultOk);
      });
      return box.ShowMessage(caption, text, buttons, 0);
    };
    ChooseModule().drawing.random = TRandomGenerator(1);
    settings->selectionIndex = SelectionIndex;
    form->Start(host.get(), settings.get());
    return boxes;
  }

  std::unique_ptr<CAppBitmaps> hostSkin;
};

TEST_F(SelectLook, TheBoxesOfALaunchStandOnTheDrillsOwnDarkenedScreen) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.width);
    // A word whose file is gone is left out with a box; the round goes on.
    At(size);
    Words(6);
    missingMedia = {10};
    EXPECT_GE(LaunchLookingAtBoxes("missing-file", size), 1);
    EXPECT_TRUE(form->Visible());
    // Too little material: the box, then the host keeps the screen.
    At(size);
    Words(1);
    EXPECT_EQ(LaunchLookingAtBoxes("too-little", size), 1);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(host->Visible());
  }
}

}  // namespace
}  // namespace rivo::test
