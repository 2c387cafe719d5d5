// How the exercise window looks on awkward data, at both screen sizes: the
// box that says a continued task's material is gone, drawn in the host's
// skin like the program's other boxes, and captions that carry invisible
// marks or run longer than their tile. Each case keeps its screenshot in
// the review folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/ShowMessages.h"
#include "tests/plugins/exercise/WindowFixture.h"
#include "tests/support/BoxLook.h"
#include "tests/support/PngFile.h"
#include "tests/support/ScreenShot.h"

namespace rivo::test {
namespace {

struct Size {
  int width, height, resolutionClass;
  std::string name;
};
const Size kSizes[] = {{1280, 1024, 2, "1280"}, {1024, 768, 1, "1024"}};

class CwLook : public CwWindowTest {
 protected:
  void TearDown() override {
    form.reset();
    hostSkin.reset();
    CwWindowTest::TearDown();
  }
  // The panel at the size, with the host's skin as the launch hands it over.
  void At(const Size& size) {
    form.reset();
    platform::headless::SetMonitors({TRect{0, 0, size.width, size.height}});
    PanelAt(0, size.width, size.height, size.resolutionClass);
    hostSkin = std::make_unique<CAppBitmaps>(&settings->screen);
    hostSkin->Load();
    settings->skin = hostSkin.get();
  }
  std::unique_ptr<CAppBitmaps> hostSkin;
};

// The missing-material box is the program's own box: the skin's paper and
// frame, its caption and text, its button, not a bare white rectangle,
// centred on the drill's darkened screen.
TEST_F(CwLook, TheMissingMaterialBoxIsTheProgramsBox) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    At(size);
    Words(3);
    Launch();
    StoreTask(0, {{1, {{1, 1}, {9, 0}}}});  // word 9 is gone from the library
    TForm caller(platform::WindowOptions{L"Rivo", TRect{0, 0, size.width, size.height}, false});
    caller.Show();
    settings->caller = &caller;
    form = std::make_unique<TCwForm>(nullptr, 0, [this](int32_t n) { return draws(n); });
    bool seen = false;
    platform::PostCall(0, {}, [&] {
      platform::ProcessMessages();
      ShowMessages& box = *form->Messages();
      ASSERT_TRUE(box.Showing());
      seen = true;
      EXPECT_TRUE(BoxStandsOnItsWindow(box, form.get(), form->GraphicForm()));
      box.BoxGraphicForm()->RepaintNow();
      SavePng(*ScreenShot(size.width, size.height, {&caller, form.get(), box.BoxForm()}),
              ReviewFolder() / ("exercise-missing-material-" + size.name + ".png"));
      // The skin's paper is cream in a blue rim; its corners lie on the
      // window's darkened picture. A box on a picture never painted was
      // white from edge to edge.
      const platform::PixelView shown = box.BoxForm()->Window().Surface();
      int white = 0;
      for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) white += (shown.At(x, y) & 0xFFFFFFu) == 0xFFFFFFu ? 1 : 0;
      EXPECT_LT(white, shown.width * shown.height / 10);
      EXPECT_NE(shown.At(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
      box.CloseMessage(kMsgResultOk);
    });
    form->Run().PrepareRun(settings.get());
    form->SwitchToExercise();
    EXPECT_TRUE(seen);
    form.reset();
  }
}

// Captions as a therapist may have typed or pasted them: direction and
// zero-width marks take no room and draw nothing, and a caption longer than
// its place shows its beginning, cut at the end.
TEST_F(CwLook, CaptionsWithInvisibleMarksAndLongNames) {
  const wchar_t* const words[] = {
      L"konstantynopolitańczykowianeczka z bardzo długim dopiskiem, który nie mieści się w żadnym polu",
      L"\u200Fkot\u200E", L"pi\u200Bes", L"\uFEFFżółw\u2066\u2069"};
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    At(size);
    for (int32_t i = 1; i <= 4; ++i) {
      CSlowoExtended* w = library->Word(i, words[i - 1]);
      for (int32_t type : {1, 13}) {
        CMultimediaExtended* item = library->Media(i * 10 + type, type);
        library->Link(w, item);
        item->SetChecked(1, w);
      }
    }
    for (int32_t question : {13, 1}) {
      left[0] = Combo({0, 1, 13});
      right[0] = Combo({0, 1, 13});
      Rows({{question, 13}});
      advance->SetChecked(0);
      praise->SetChecked(0);
      Launch();
      TCwForm& w = Form(0);
      platform::headless::RunFor(50);
      w.GraphicForm()->DisplayManager()->RepaintWindow();
      SavePng(*w.GraphicForm()->DisplayManager()->BackBuffer(),
              ReviewFolder() /
                  ("exercise-captions-" + std::string(question == 13 ? "question-" : "answers-") + size.name + ".png"));
    }
    library = std::make_unique<MemoryLibrary>();
  }
}

}  // namespace
}  // namespace rivo::test
