// The show window: the hand-over with the caller on the headless clock, the
// scan list with and without the control buttons, Esc ending the show also
// while scanning hooks the screen and while one of its boxes is up, the
// module's identifier and its skin as rivo-admin draws it for the three
// classes.
#include <dlfcn.h>

#include "platform/Paths.h"
#include "plugins/common/ExternTab.h"
#include "plugins/showcase/PokazBitmaps.h"
#include "shared/skin/PokazSkinSet.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/plugins/ScanRestart.h"
#include "tests/plugins/showcase/ShowcaseFixture.h"

namespace rivo::test {
namespace {

using Window = ShowTest;

TEST_F(Window, TheShowTakesOverAndGivesTheScreenBack) {
  Manual();
  Word(1, {1});
  host->Show();
  TPForm& f = Launch();
  EXPECT_EQ(settings->caller, host.get());
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(host->Visible()) << "the caller goes 500 ms later";
  Run(499);
  EXPECT_TRUE(host->Visible());
  Run(2);
  EXPECT_FALSE(host->Visible());
  f.EndShow();
  EXPECT_TRUE(host->Visible());
  EXPECT_TRUE(f.Visible());
  Run(501);
  EXPECT_FALSE(f.Visible());
}

TEST_F(Window, TheScanListFollowsZss) {
  Manual();
  Word(1, {1});
  mainParams.scanning->SetChecked(1);
  mainParams.scanningMode2->SetChecked(1);
  for (bool zss : {false, true}) {
    (zss ? mainParams.scanVariantB : mainParams.scanVariantA)->SetChecked(1);
    TPForm& f = Launch();
    std::vector<const CGraphicComponent*> expected;
    if (zss)
      for (const CGraphicComponent* c :
           {static_cast<CGraphicComponent*>(f.StartButton()), static_cast<CGraphicComponent*>(f.PauseButton()),
            static_cast<CGraphicComponent*>(f.PreviousButton()), static_cast<CGraphicComponent*>(f.NextButton()),
            static_cast<CGraphicComponent*>(f.ExitButton())})
        expected.push_back(c);
    expected.push_back(f.CaptionLabel());
    for (size_t i = 0; i < TPForm::kLetters; ++i) expected.push_back(f.Pictures()[i]);
    for (auto& set : f.VideoButtons())
      for (CGraphicButton* b : set) expected.push_back(b);
    for (CGraphicButton* b : f.SoundButtons()) expected.push_back(b);
    expected.push_back(f.Pictures()[TPForm::kLetters]);
    ASSERT_EQ(f.Scanner()->Count(), static_cast<int>(expected.size())) << zss;
    for (int i = 0; i < f.Scanner()->Count(); ++i)
      EXPECT_EQ(f.Scanner()->Item(i), expected[static_cast<size_t>(i)]) << i;
    f.EndShow();
    Run(600);
  }
}

TEST_F(Window, EscEndsTheShowAlsoWhileScanningHooksTheScreen) {
  Word(1, {1});
  mainParams.scanning->SetChecked(1);
  mainParams.scanningMode2->SetChecked(1);
  host->Show();
  TPForm& f = Launch();
  ASSERT_EQ(f.Scanner()->HookedForm(), f.GraphicForm());
  Run(600);
  ASSERT_FALSE(host->Visible());
  platform::headless::Focus(f.Handle());
  platform::headless::PressKey(f.Handle(), 27);
  Run(1);
  EXPECT_TRUE(host->Visible());
  EXPECT_FALSE(f.ShowTimer().Enabled());
  Run(600);
  EXPECT_FALSE(f.Visible());
}

// Scanning stopped by the pointer and started again with its button: Esc
// still ends the show.
TEST_F(Window, EscEndsTheShowAfterScanningIsStartedAgainByItsButton) {
  Word(1, {1});
  mainParams.scanning->SetChecked(1);
  mainParams.scanningMode2->SetChecked(1);
  host->Show();
  TPForm& f = Launch();
  Run(600);
  ASSERT_NO_FATAL_FAILURE(RestartScanningByItsButton(*f.Scanner(), f.StartScanButton(), f.GraphicForm()));
  platform::headless::Focus(f.Handle());
  platform::headless::PressKey(f.Handle(), 27);
  Run(1);
  EXPECT_TRUE(host->Visible());
  Run(600);
  EXPECT_FALSE(f.Visible());
}

// In the automatic show a box stands over the window nearly all the time,
// and the box has the keyboard: Esc on a caption or picture box closes it
// and ends the show, the timer staying off.
TEST_F(Window, EscOnABoxOfTheAutomaticShowEndsTheShow) {
  for (int32_t type : {13, 1}) {
    SCOPED_TRACE(type);
    Word(type, {type});
    host->Show();
    TPForm& f = Launch();
    f.boxes.text = nullptr;
    f.boxes.picture = nullptr;
    bool pressed = false;
    TTimer esc;
    esc.SetInterval(100);
    esc.OnTimer = [&](TObject*) {
      if (pressed || !messages->Showing()) return;
      pressed = true;
      platform::headless::PressKey(messages->BoxForm()->Handle(), 27);
    };
    esc.SetEnabled(true);
    Run(700);
    ASSERT_TRUE(pressed) << "no box came up";
    EXPECT_FALSE(messages->Showing());
    EXPECT_TRUE(host->Visible());
    EXPECT_FALSE(f.ShowTimer().Enabled());
    Run(600);
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(messages->BoxForm()->Visible());
    settings->words.clear();
  }
}

IExternTab* keptPlugin = nullptr;

// The module as the host loads it: "POKAZ.1", and a registration that
// needs no database.
TEST(ShowModule, NamesItselfAndRegistersWithoutTheDatabase) {
  void* module = dlopen(SHOWCASE_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  using Version = wchar_t* (*)(wchar_t*, std::size_t);
  using Interface = IExternTab* (*)();
  auto version = reinterpret_cast<Version>(dlsym(module, "getDllVersion"));
  auto make = reinterpret_cast<Interface>(dlsym(module, "getInterface"));
  ASSERT_TRUE(version && make);
  wchar_t id[32] = {};
  EXPECT_STREQ(version(id, 32), L"POKAZ.1");
  IExternTab* plugin = make();
  ASSERT_NE(plugin, nullptr);
  EXPECT_FALSE(plugin->IsDatabaseReady());
  EXPECT_EQ(plugin->RegisterTask(nullptr), 1);
  EXPECT_TRUE(plugin->IsDatabaseReady());
  // The object and the library stay to the end of the process, as in the host.
  keptPlugin = plugin;
}

TEST_F(Window, EveryFileOfTheSkinIsThere) {
  for (const PokazSkinEntry& e : PokazSkinSet()) {
    for (const auto& [prefix, full] : {std::pair{L"1024_", L"1024_"}, std::pair{L"1280_", L"1280_"},
                                       std::pair{L"1280_", L"1600_"}}) {
      const UnicodeString name = SkinFileName(e.file, prefix, full, false);
      EXPECT_TRUE(std::filesystem::exists(platform::ResolveProgramPath(name))) << name;
    }
  }
}

// Which background and buttons each screen takes.
TEST_F(Window, TheSkinTakesTheBackgroundOfItsClassResampledWhenTheScreenDiffers) {
  struct Case {
    int w, h, cls;
    bool resampled;
  } const cases[] = {{1280, 1024, 2, false}, {1366, 768, 1, true}, {1600, 1200, 3, false}};
  for (const Case& c : cases) {
    CPokazBitmaps skin;
    const CScreen s = ScreenOf(c.w, c.h, c.cls);
    skin.Load(s);
    EXPECT_EQ(skin.background->Width(), c.w) << c.w;
    EXPECT_EQ(skin.background->Height(), c.h) << c.w;
    EXPECT_EQ(skin.insets[2], 27);
    EXPECT_EQ(skin.borderWidth, 10);
    CPokazBitmaps big;
    big.Load(ScreenOf(1280, 1024, 2));
    if (c.cls == 3) {
      EXPECT_EQ(PictureSize(skin.ButtonState(CPokazBitmaps::kNext, 0)).cx,
                PictureSize(big.ButtonState(CPokazBitmaps::kNext, 0)).cx)
          << "class 3 takes the 1280 buttons";
    }
  }
}

}  // namespace
}  // namespace rivo::test
