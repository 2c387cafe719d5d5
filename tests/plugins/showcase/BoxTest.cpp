// The multimedia box on the headless clock: each element for the element
// time, a sound holding its step (checked every 2000 ms), 111 past the last
// word with the position back at the start and the window paused, 110 on a
// click with the position written back, and 112 before the box is set up.
#include "platform/forms/Timer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/plugins/showcase/ShowcaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/VideoClip.h"

namespace rivo::test {
namespace {

class Box : public ShowTest {
 protected:
  void SetUp() override {
    ShowTest::SetUp();
    settings->menuMode = 1;
  }
};

// The window's screen sets its box up lightly on the window at once, for
// the whole screen; a launch without the host's skin keeps it so.
TEST_F(Box, TheWindowsScreenSetsItsBoxUp) {
  PokazModule().screen = ScreenOf(1024, 768, 1);
  Word(1, {1});
  TPForm& f = Form();
  ShowMessagesExtended& box = *f.Messages();
  EXPECT_EQ(box.GetInitLevel(), 2);
  EXPECT_EQ(box.HostForm(), &f);
  EXPECT_EQ(box.HostGraphicForm(), f.GraphicForm());
  EXPECT_EQ(box.BoxGraphicForm()->BackgroundColor(), static_cast<TColor>(0xF6CF6D));
  EXPECT_EQ(box.Scanning(), nullptr);
  EXPECT_EQ(box.BoxForm()->Width(), 160);
  EXPECT_EQ(box.BoxForm()->Height(), 150);
  EXPECT_EQ(box.MaxMediaWidth, 1024);
  EXPECT_EQ(box.MaxMediaHeight, 768);
  Launch();
  EXPECT_EQ(box.GetInitLevel(), 2);
}

TEST_F(Box, BeforeItsSetUpTheBoxSaysSoAndTheWindowStaysInPlace) {
  MessageRecorder plain;
  Word(1, {1});
  // A box never set up in place of the one the window's screen set up.
  ShowMessagesExtended bare;
  Form().UseMessages(&bare);
  TPForm& f = Launch();
  Run(1000);
  ASSERT_EQ(plain.Texts(), (std::vector<UnicodeString>{L"Brak inicjalizacji grafik"}));
  EXPECT_EQ(f.RunMultimediaBox(1000), kMsgResultNotSetUp);
  EXPECT_TRUE(f.PauseButton()->Visible()) << "nothing more happens";
  EXPECT_FALSE(f.ShowTimer().Enabled());
}

TEST_F(Box, TheBoxWalksEveryWordAndEndsWith111AtTheStart) {
  Word(1, {1, 4, 1});
  Word(2, {2});
  sound.defaultMs = 1500;
  TPForm& f = Launch();
  const uint64_t start = platform::TickCount();
  Run(1000);  // the start delay, then the whole box
  const uint64_t took = platform::TickCount() - start;
  EXPECT_EQ(sound.started, (std::vector<UnicodeString>{L"data\\lek\\101.+wav"}));
  // Picture 1 (1000), the speaker while the narrator plays (1000, then one
  // re-check of 2000), picture 2 (1000), the photo (1000).
  EXPECT_GE(took, 1000u + 1000u + 3000u + 1000u + 1000u);
  EXPECT_LE(took, 1000u + 1000u + 3000u + 1000u + 1000u + 100u);
  EXPECT_EQ(f.WordIndex(), 0);
  EXPECT_EQ(f.EntryIndex(), 0);
  EXPECT_EQ(f.StepNumber(), 0);
  EXPECT_TRUE(f.StartButton()->Visible()) << "paused on the first entry";
  EXPECT_FALSE(f.ShowTimer().Enabled());
  EXPECT_FALSE(f.Messages()->BoxForm()->Visible());
}

TEST_F(Box, AClickOnTheShownPictureEndsTheBoxWith110WhereItStopped) {
  Word(1, {1, 1});
  Word(2, {2});
  TPForm& f = Launch();
  // 2500 ms in: the second picture of the first word is up.
  TTimer click;
  click.SetInterval(2500);
  click.OnTimer = [&click, &f](TObject*) {
    click.SetEnabled(false);
    TForm* box = f.Messages()->BoxForm();
    platform::headless::MouseMove(box->Handle(), box->Width() / 2, box->Height() / 2);
    platform::headless::MouseDown(box->Handle(), box->Width() / 2, box->Height() / 2, platform::MouseButton::Right);
    platform::headless::MouseUp(box->Handle(), box->Width() / 2, box->Height() / 2, platform::MouseButton::Right);
  };
  click.SetEnabled(true);
  Run(4000);
  EXPECT_FALSE(f.Messages()->BoxForm()->Visible());
  EXPECT_EQ(f.WordIndex(), 0);
  EXPECT_EQ(f.EntryIndex(), 1);
  EXPECT_EQ(f.StepNumber(), TPForm::kPictureStep);
  EXPECT_TRUE(f.StartButton()->Visible());
  EXPECT_TRUE(f.Pictures()[TPForm::kPicture]->Visible()) << "the window shows where the box stopped";
}

TEST_F(Box, APlayingVideoHoldsItsStepPastTheElementTime) {
  // A three-second scene video (made once in the program folder).
  const std::filesystem::path clip = std::filesystem::current_path() / "data" / "sce" / "clip3s.mpg";
  std::filesystem::create_directories(clip.parent_path());
  if (!std::filesystem::exists(clip)) {
    ASSERT_TRUE(MakeColourClip(clip, 75, false));
  }
  CSlowoExtended* w = Word(1, {12});
  w->mediaItems.front()->uri.SetString(L"clip3s.mpg");
  Word(2, {1});
  TPForm& f = Launch();
  const uint64_t start = platform::TickCount();
  Run(1000);
  const uint64_t took = platform::TickCount() - start;
  // The start delay, the video (re-checked at 1000 and then every 2000 ms
  // until it has ended), then the picture's 1000 ms.
  EXPECT_GE(took, 1000u + 3000u + 1000u);
  EXPECT_LE(took, 1000u + 5000u + 1000u + 100u);
  EXPECT_EQ(f.WordIndex(), 0);
  EXPECT_TRUE(f.StartButton()->Visible());
}

bool AllBlack(const platform::PixelView& shown) {
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x)
      if ((shown.At(x, y) & 0xFFFFFFu) != 0) return false;
  return true;
}

// The window goes black behind a caption box; the moment the box closes it
// shows the entry again, before the show works on (loads the next picture).
TEST_F(Box, TheWindowShowsTheEntryAgainAsSoonAsTheBoxCloses) {
  settings->menuMode = 0;
  Manual();
  Word(1, {1});
  TPForm& f = Launch();
  f.boxes.text = nullptr;  // the module's own box
  Run(1000);
  ASSERT_FALSE(AllBlack(f.Window().Surface()));
  bool blackBehind = false;
  TTimer during;
  during.SetInterval(500);
  during.OnTimer = [&](TObject*) {
    during.SetEnabled(false);
    blackBehind = AllBlack(f.Window().Surface());
  };
  during.SetEnabled(true);
  const uint64_t start = platform::TickCount();
  EXPECT_EQ(f.ShowCaptionBox(1000), kMsgResultCancel);
  EXPECT_GE(platform::TickCount() - start, 1000u);
  EXPECT_TRUE(blackBehind);
  EXPECT_FALSE(AllBlack(f.Window().Surface())) << "the dark picture stayed after the box";
}

TEST_F(Box, ABoxAlreadyUpAnswers110AtOnce) {
  Word(1, {1});
  TPForm& f = Launch();
  int nested = -1;
  TTimer again;
  again.SetInterval(1500);
  again.OnTimer = [&](TObject*) {
    again.SetEnabled(false);
    nested = f.RunMultimediaBox(1000);
  };
  again.SetEnabled(true);
  Run(3000);
  EXPECT_EQ(nested, kMsgResultMedia);
}

}  // namespace
}  // namespace rivo::test
