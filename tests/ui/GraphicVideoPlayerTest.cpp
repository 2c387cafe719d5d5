// The video player on a headless form: the first frame in the back buffer,
// playback paced by the form's timer on the controllable clock, the state
// machine with its closures, a second open closing the first, and a player
// destroyed while it plays.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/Paths.h"
#include "shared/db/DataEncryption.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/VideoManager.h"
#include "tests/support/SharedFixtures.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoClip.h"
#include "tests/ui/ControlsFixture.h"
#include "tests/ui/UiFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::PathToWide;
using rivo::test::ClipFrameColour;
using rivo::test::ColourDistance;

class GraphicVideoPlayerTest : public rivo::test::UiTest {
 protected:
  // The clips are made once per build (ffmpeg takes a while, and ctest runs
  // each case in a process of its own), again when this program changes.
  static void SetUpTestSuite() {
    clips_ = rivo::test::VideoPlayerClips();
    ASSERT_FALSE(clips_.empty());
  }
  static UnicodeString Clip(const char* name) { return PathToWide(clips_) + L"\\" + platform::Utf8ToWide(name); }

  void SetUp() override {
    UiTest::SetUp();
    player = new CGraphicVideoPlayer(form.get());
    player->SetBounds(20, 20, 100, 80);
    player->SetBorderWidth(2);
    player->SetBackgroundColor(clWhite);
    player->OnStateChange = [this](int previous) { log.push_back("state(" + std::to_string(previous) + ")"); };
    player->OnChange = [this](TObject*) { log.push_back("change"); };
    player->OnPlayEnd = [this](TObject*) { log.push_back("end"); };
    Show();
  }
  // The colour in the middle of the video, after the window painted.
  TColor Middle() {
    Run();
    return Buffer(70, 60);
  }
  // The frame (from 0) the player shows is the one it reports.
  void ExpectShowsItsPosition() {
    EXPECT_LE(ColourDistance(Middle(), ClipFrameColour(player->Position() - 1)), 24) << player->Position();
  }

  static inline fs::path clips_;
  CGraphicVideoPlayer* player = nullptr;  // owned by the form
};

TEST_F(GraphicVideoPlayerTest, OpenShowsTheFirstFrameStretchedInsideTheBorder) {
  player->SetFrameColor(clRed);
  player->Open(Clip("kot.MPG"));  // encoded, read through the manager
  EXPECT_EQ(log, (rivo::test::Log{"state(0)"}));
  EXPECT_EQ(player->State(), 1);
  EXPECT_EQ(player->Position(), 1);
  EXPECT_EQ(player->Length(), 25);
  EXPECT_TRUE(player->VideoShown());
  EXPECT_LE(ColourDistance(Middle(), ClipFrameColour(0)), 24);
  // The 64 × 48 clip covers the whole inner area; the border stays.
  EXPECT_LE(ColourDistance(Buffer(23, 23), ClipFrameColour(0)), 24);
  EXPECT_LE(ColourDistance(Buffer(116, 96), ClipFrameColour(0)), 24);
  EXPECT_EQ(Buffer(20, 20), clRed);
  EXPECT_EQ(Buffer(119, 99), clRed);
  EXPECT_EQ(Buffer(19, 50), form->BackgroundColor());
}

TEST_F(GraphicVideoPlayerTest, PlaysOnTheClockAndTheEndFiresItsClosures) {
  player->Open(Clip("Kot.mpg"));
  player->Play();
  player->Play();  // already playing: nothing
  EXPECT_EQ(player->State(), 2);
  EXPECT_EQ(log, (rivo::test::Log{"state(0)", "state(1)"}));
  platform::headless::RunFor(400);
  EXPECT_GT(player->Position(), 5);
  EXPECT_LT(player->Position(), 15);
  ExpectShowsItsPosition();
  platform::headless::RunFor(1500);
  EXPECT_EQ(log, (rivo::test::Log{"state(0)", "state(1)", "state(2)", "change", "end"}));
  EXPECT_EQ(player->State(), 1);
  EXPECT_EQ(player->Position(), 25);
  ExpectShowsItsPosition();
  // From the end, playing starts again at frame 1.
  player->Play();
  EXPECT_EQ(player->Position(), 1);
  EXPECT_EQ(player->State(), 2);
  platform::headless::RunFor(200);
  EXPECT_GT(player->Position(), 1);
}

TEST_F(GraphicVideoPlayerTest, PauseStopAndPositionFollowTheStateTable) {
  player->Play();  // closed: nothing
  player->Stop();
  player->Pause();
  player->SetPosition(5);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(player->Close());
  EXPECT_TRUE(log.empty());

  player->Open(Clip("Kot.mpg"));
  log.clear();
  player->Pause();  // halted: nothing
  player->Stop();   // halted: back to frame 1, no closures
  EXPECT_TRUE(log.empty());

  player->Play();
  platform::headless::RunFor(200);
  player->Pause();
  EXPECT_EQ(log, (rivo::test::Log{"state(1)", "state(2)", "change"}));
  const int paused = player->Position();
  EXPECT_GT(paused, 1);
  platform::headless::RunFor(400);  // the timer stopped with it
  EXPECT_EQ(player->Position(), paused);
  ExpectShowsItsPosition();

  log.clear();
  player->Play();
  platform::headless::RunFor(200);
  player->Stop();
  EXPECT_EQ(log, (rivo::test::Log{"state(1)", "state(2)", "change"}));
  EXPECT_EQ(player->State(), 1);
  EXPECT_EQ(player->Position(), 1);
  ExpectShowsItsPosition();

  log.clear();
  player->Play();
  player->SetPosition(18);  // pauses first
  EXPECT_EQ(log, (rivo::test::Log{"state(1)", "state(2)", "change"}));
  EXPECT_EQ(player->State(), 1);
  EXPECT_EQ(player->Position(), 18);
  ExpectShowsItsPosition();
  log.clear();
  player->SetPosition(99);
  EXPECT_EQ(player->Position(), 25);
  player->SetPosition(-3);
  EXPECT_EQ(player->Position(), 1);
  EXPECT_TRUE(log.empty());

  EXPECT_TRUE(player->Close());
  EXPECT_EQ(log, (rivo::test::Log{"state(1)", "change"}));
  EXPECT_EQ(player->State(), 0);
  EXPECT_FALSE(player->VideoShown());
  EXPECT_EQ(Middle(), clBlack);  // the fill where no video is
}

TEST_F(GraphicVideoPlayerTest, OpeningASecondFileClosesTheFirst) {
  player->Open(Clip("Kot.mpg"));
  const UnicodeString first = MakeVideoFileKey(Clip("Kot.mpg"));
  EXPECT_NE(GetVideoManager().FindOpenedFile(first), -1);
  player->Play();
  platform::headless::RunFor(200);
  log.clear();
  player->Open(Clip("pies.mpg"));
  EXPECT_EQ(log, (rivo::test::Log{"state(2)", "change", "state(0)"}));
  EXPECT_EQ(GetVideoManager().FindOpenedFile(first), -1);
  EXPECT_EQ(player->State(), 1);
  EXPECT_EQ(player->Position(), 1);
  EXPECT_EQ(player->Length(), 15);
  EXPECT_EQ(player->FileName(), Clip("pies.mpg"));
  ExpectShowsItsPosition();
  player->Close();
  EXPECT_EQ(GetVideoManager().FindOpenedFile(MakeVideoFileKey(Clip("pies.mpg"))), -1);
}

TEST_F(GraphicVideoPlayerTest, FailedOpenLeavesItClosedAndTheManagerClean) {
  player->Open(Clip("Kot.mpg"));
  log.clear();
  EXPECT_THROW(player->Open(Clip("brak.mpg")), Exception);
  EXPECT_EQ(log, (rivo::test::Log{"state(1)", "change"}));
  EXPECT_EQ(player->State(), 0);
  EXPECT_EQ(GetVideoManager().FindOpenedFile(MakeVideoFileKey(Clip("Kot.mpg"))), -1);

  // A file the decoder refuses: the manager's entry goes again.
  const rivo::test::TempDir junkDir;
  const fs::path junk = junkDir.Path() / "zepsuty.mpg";
  { std::ofstream(junk, std::ios::binary) << std::string(1, '\0') << "to nie jest film"; }
  EXPECT_THROW(player->Open(PathToWide(junk)), EMCIDeviceError);
  EXPECT_EQ(player->State(), 0);
  EXPECT_EQ(GetVideoManager().FindOpenedFile(MakeVideoFileKey(PathToWide(junk))), -1);
  fs::remove(junk);

  // Reopen takes the stored name.
  player->SetFileName(Clip("pies.mpg"));
  player->Reopen();
  EXPECT_EQ(player->Length(), 15);
}

TEST_F(GraphicVideoPlayerTest, VideoManagerFlagCannotChangeWhileOpen) {
  player->Open(Clip("pies.mpg"));
  player->UseVideoManagerAndFileEncryptio(true);  // the same value: nothing
  try {
    player->UseVideoManagerAndFileEncryptio(false);
    FAIL() << "no error";
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), L"CGraphicVideoPlayer::UseVideoManagerAndFileEncryptio - Niemożliwa zmiana gdy otwarty plik!");
  }
  EXPECT_TRUE(player->UsesVideoManager());
  player->Close();
  // Without the manager a plain file is opened as it is.
  player->UseVideoManagerAndFileEncryptio(false);
  player->Open(Clip("pies.mpg"));
  EXPECT_EQ(GetVideoManager().FindOpenedFile(MakeVideoFileKey(Clip("pies.mpg"))), -1);
  EXPECT_LE(ColourDistance(Middle(), ClipFrameColour(0)), 24);
}

TEST_F(GraphicVideoPlayerTest, WheelStepsFramesAndWraps) {
  bool handled = false;
  player->MouseWheel({}, -120, {}, handled);  // closed: nothing
  EXPECT_FALSE(handled);
  player->Open(Clip("pies.mpg"));
  player->MouseWheel({}, 120, {}, handled);  // back from frame 1 stays there
  EXPECT_TRUE(handled);
  EXPECT_EQ(player->Position(), 1);
  player->MouseWheel({}, -120, {}, handled);
  EXPECT_EQ(player->Position(), 2);
  player->SetPosition(player->Length() - 1);
  player->MouseWheel({}, -120, {}, handled);
  EXPECT_EQ(player->Position(), 1);
  player->MouseWheel({}, -120, {}, handled);
  player->MouseWheel({}, 120, {}, handled);
  EXPECT_EQ(player->Position(), 1);
}

TEST_F(GraphicVideoPlayerTest, HidingAndSizeDecideWhetherTheVideoIsShown) {
  player->Open(Clip("pies.mpg"));
  EXPECT_TRUE(player->GetKeepHoverOutside());
  player->SetVisible(false);
  EXPECT_FALSE(player->VideoShown());
  EXPECT_FALSE(player->GetKeepHoverOutside());
  player->SetBounds(kKeepCoordinate, kKeepCoordinate, 4, 4);  // nothing inside the border
  player->SetVisible(true);
  EXPECT_FALSE(player->VideoShown());
  player->SetBounds(kKeepCoordinate, kKeepCoordinate, 100, 80);
  EXPECT_TRUE(player->VideoShown());
  ExpectShowsItsPosition();
}

TEST_F(GraphicVideoPlayerTest, ClickOnTheVideoReachesThePlayerAndHoverIsOnce) {
  player->Open(Clip("Kot.mpg"));
  int enters = 0;
  player->OnMouseEnter = [&](TObject*) { ++enters; };
  player->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
    log.push_back("down(" + std::to_string(x) + "," + std::to_string(y) + ")");
  };
  log.clear();
  Press(70, 60);
  EXPECT_EQ(log, (rivo::test::Log{"down(50,40)"}));
  player->MouseEnter();  // repeated: ignored
  EXPECT_EQ(enters, 1);
}

TEST_F(GraphicVideoPlayerTest, ClosedWithoutFillShowsOnlyItsBackground) {
  player->SetFillColor(-1);
  EXPECT_EQ(Middle(), clWhite);
  player->SetFillColor(clBlue);
  EXPECT_EQ(Middle(), clBlue);
}

TEST_F(GraphicVideoPlayerTest, CornerRadiusRoundsTheFillAndTheVideo) {
  player->SetFrameColor(clRed);
  Run();
  EXPECT_EQ(Buffer(22, 22), clBlack);  // square corners: the fill reaches them
  EXPECT_EQ(Buffer(21, 50), clRed);
  EXPECT_EQ(Buffer(118, 50), clRed);
  EXPECT_EQ(Buffer(50, 98), clRed);
  player->SetCornerRadius(10);
  Run();
  EXPECT_EQ(Buffer(22, 22), clWhite);  // the background shows in the corner
  EXPECT_EQ(Buffer(70, 22), clBlack);
  player->Open(Clip("Kot.mpg"));
  Run();
  EXPECT_EQ(Buffer(22, 22), clWhite);
  EXPECT_LE(ColourDistance(Buffer(70, 22), ClipFrameColour(0)), 24);
}

TEST_F(GraphicVideoPlayerTest, WaitTextReachesTheWindowAtOnceBelowTheMiddle) {
  player->SetFillColor(clWhite);
  Run();
  auto inked = [this](int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 22; x < 118; ++x) n += Shown(x, y) != clWhite;
    return n;
  };
  ASSERT_EQ(inked(22, 98), 0);
  player->ShowWaitText();  // no message handled: the window shows it already
  EXPECT_EQ(inked(22, 60), 0);
  EXPECT_GT(inked(60, 98), 0);
}

TEST_F(GraphicVideoPlayerTest, DestroyedWhilePlayingStopsItsTimer) {
  player->Open(Clip("Kot.mpg"));
  player->Play();
  platform::headless::RunFor(100);
  delete player;
  player = nullptr;
  platform::headless::RunFor(1500);  // a tick left behind would reach a freed player
  EXPECT_EQ(GetVideoManager().FindOpenedFile(MakeVideoFileKey(Clip("Kot.mpg"))), -1);
  // Its end is a state change, but no change notice.
  EXPECT_EQ(log, (rivo::test::Log{"state(0)", "state(1)", "state(2)"}));
}

TEST_F(GraphicVideoPlayerTest, AClosureAtTheEndMayDestroyThePlayer) {
  player->Open(Clip("pies.mpg"));
  player->OnChange = [this](TObject*) {
    log.push_back("change");
    delete player;
    player = nullptr;
  };
  player->Play();
  platform::headless::RunFor(1000);
  // The close of the destructor still reports its state change.
  EXPECT_EQ(log, (rivo::test::Log{"state(0)", "state(1)", "state(2)", "change", "state(1)"}));
  EXPECT_EQ(player, nullptr);
}

}  // namespace

// The frame picture: one of the player's exact size, shared, is shown as it
// is and never freed, also when replaced (the sanitizer would tell); any
// other size becomes an owned nine-sliced copy, reused by the next one; a
// taken picture of another size is freed once drawn.
TEST_F(GraphicVideoPlayerTest, OverlayOfTheExactSizeIsSharedAnyOtherBecomesAnOwnedFrame) {
  using rivo::test::Picture;
  const TRect centre{14, 14, 27, 27};
  auto same = Picture(100, 80, clRed, 255);
  player->SetOverlayBitmap(same.get(), centre, true, false);
  EXPECT_EQ(player->OverlayBitmap(), same.get());
  EXPECT_FALSE(player->OwnsOverlayBitmap());
  player->SetFillColor(-1);
  Run();
  EXPECT_EQ(Buffer(21, 21), clRed) << "drawn at the top-left corner over the background";

  auto frame = Picture(41, 41, clBlue, 255);
  frame->Color()->Canvas()->Brush.Color = clYellow;
  frame->Color()->Canvas()->FillRect(TRect{0, 0, 14, 14});
  player->SetOverlayBitmap(frame.get(), centre, true, false);
  CTransBitmap* fitted = player->OverlayBitmap();
  ASSERT_NE(fitted, nullptr);
  EXPECT_NE(fitted, same.get());
  EXPECT_NE(fitted, frame.get());
  EXPECT_TRUE(player->OwnsOverlayBitmap());
  EXPECT_EQ(PictureSize(fitted), (TSize{100, 80}));
  EXPECT_EQ(fitted->Color()->GetPixel(13, 13), clYellow);
  EXPECT_EQ(fitted->Color()->GetPixel(20, 20), clBlue) << "the corner keeps its size";
  EXPECT_EQ(same->Color()->GetPixel(13, 13), clRed) << "the shared picture is left unchanged";

  player->SetOverlayBitmap(Picture(30, 30, clGreen, 255).release(), TRect{10, 10, 20, 20}, false, true);
  EXPECT_EQ(player->OverlayBitmap(), fitted) << "the owned picture is drawn over again";
  EXPECT_EQ(fitted->Color()->GetPixel(5, 5), clGreen);

  player->SetOverlayBitmap(same.get(), centre, false, false);  // exact size, not shared: an owned copy
  EXPECT_NE(player->OverlayBitmap(), same.get());
  EXPECT_TRUE(player->OwnsOverlayBitmap());
  player->SetOverlayBitmap(nullptr, centre, false, false);
  EXPECT_EQ(player->OverlayBitmap(), nullptr);
}

// While its video is not visible the player paints its fill, not the
// video, so a view over it stays as drawn; allowed again, the video shows.
TEST_F(GraphicVideoPlayerTest, HiddenVideoPaintsTheFillUntilAllowedAgain) {
  player->SetFillColor(clBlue);
  player->Open(Clip("pies.mpg"));
  player->SetVideoVisible(false);
  EXPECT_FALSE(player->VideoShown());
  EXPECT_EQ(Middle(), clBlue);
  player->SetVideoVisible(true);
  EXPECT_TRUE(player->VideoShown());
  ExpectShowsItsPosition();
}
