// The word's media view on the headless clock: what the pointer on it and
// off it does for each kind (the video plays muted with its highlighted
// frame and stops back at its first frame, the volume coming back), and the
// right button's enlarged views in the module's message box: a sign video
// muted and a scene video with its sound, the picture fitted, the caption
// in capitals, the letter pictures as wide as the screen.
#include <functional>

#include "platform/window/WindowSystem.h"
#include "plugins/common/DrillMessages.h"
#include "shared/db/SystemUtilities.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicVideoPlayer.h"
#include "shared/ui/ShowMessages.h"
#include "tests/plugins/caption/screen/WindowFixture.h"

namespace rivo::test {
namespace {

// A level the mixer's word gives back exactly as read.
constexpr int32_t kRunVolume = 40;

class MediaView : public CaptionWindowTest {
 protected:
  // The word's screen as the run start leaves it: the volume read, the
  // module's box set up on the window, the deferred video opening done.
  TPoForm& ShowKind(int32_t type, const UnicodeString& napis = L"kot") {
    Word(1, napis, type);
    TPoForm& f = Show();
    EXPECT_TRUE(SetWaveVolume(kRunVolume));
    f.SetSavedVolume(kRunVolume);
    plugin::InitDrillMessages(CaptionMessages(), &f, f.GraphicForm(), &f.ScreenRecord(), *hostSkin);
    Run(20);
    return f;
  }
  static int32_t Volume() {
    int32_t v = -1;
    EXPECT_TRUE(GetWaveVolume(v));
    return v;
  }
  // A right press on the media view, `whileUp` run inside the box's modal
  // loop once it is up (a timer: posted calls run while a video box still
  // builds its player); the box is then closed.
  void RightPressWhileUp(const std::function<void(ShowMessages&)>& whileUp) {
    ShowMessages& box = CaptionMessages();
    bool seen = false;
    const uintptr_t timer = platform::SetSystemTimer(10, [&](uintptr_t id) {
      platform::KillSystemTimer(id);
      platform::ProcessMessages();
      seen = box.Showing();
      if (seen) whileUp(box);
      box.CloseMessage(0);
    });
    form->Tiles().mediaView->OnMouseDown(form->Tiles().mediaView, mbRight, {}, 5, 5);
    platform::KillSystemTimer(timer);
    EXPECT_TRUE(seen) << "no box came up";
    EXPECT_FALSE(form->MediaBusy());
  }
  void TearDown() override {
    if (form && CaptionMessages().HostForm() == form.get()) CaptionMessages().Release();
    SetWaveVolume(100);
    CaptionWindowTest::TearDown();
  }
};

TEST_F(MediaView, AVideoPlaysMutedWhileThePointerIsOnItAndStopsAtItsFirstFrame) {
  TPoForm& f = ShowKind(3);
  ASSERT_EQ(f.CurrentMediaKind(), plugin::kMediaVideo);
  auto* player = static_cast<CGraphicVideoPlayer*>(f.Tiles().mediaView);
  // Opened just after the screen was built, not yet playing.
  ASSERT_EQ(player->State(), 1);
  EXPECT_EQ(player->OverlayBitmap(), f.Tiles().mediaFrameBitmaps[0].get());
  player->OnMouseEnter(player);
  EXPECT_EQ(player->State(), 2);
  EXPECT_EQ(player->OverlayBitmap(), f.Tiles().mediaFrameBitmaps[1].get()) << "the highlighted frame while it plays";
  EXPECT_EQ(Volume(), 0);
  Run(200);
  EXPECT_GT(player->Position(), 1);
  player->OnMouseLeave(player);
  EXPECT_EQ(player->State(), 1);
  EXPECT_EQ(player->Position(), 1);
  EXPECT_EQ(player->OverlayBitmap(), f.Tiles().mediaFrameBitmaps[0].get());
  EXPECT_EQ(Volume(), kRunVolume) << "the stop gives the volume back";
  // Played to its end under the pointer: the volume comes back as well.
  player->OnMouseEnter(player);
  EXPECT_EQ(Volume(), 0);
  Run(1500);
  EXPECT_EQ(player->State(), 1);
  EXPECT_EQ(Volume(), kRunVolume);
  // While an enlarged view is up the pointer does nothing.
  player->OnMouseLeave(player);
  f.SetMediaBusy(true);
  player->OnMouseEnter(player);
  EXPECT_EQ(player->State(), 1);
  EXPECT_EQ(player->OverlayBitmap(), f.Tiles().mediaFrameBitmaps[0].get());
  Shot("video-word-1280");
}

TEST_F(MediaView, ThePointerLeavesPicturesCaptionsAndLetterPicturesAsTheyAre) {
  for (const int32_t type : {2, 13, 9}) {
    SCOPED_TRACE(type);
    settings->shownItems.clear();
    TPoForm& f = ShowKind(type);
    CGraphicImage* image = dynamic_cast<CGraphicImage*>(f.Tiles().mediaView);
    const CTransBitmap* shown = image ? image->Bitmap() : nullptr;
    const CTransBitmap* overlay = image ? image->OverlayBitmap() : nullptr;
    f.Tiles().mediaView->OnMouseEnter(f.Tiles().mediaView);
    if (image) {
      EXPECT_EQ(image->Bitmap(), shown);
      EXPECT_EQ(image->OverlayBitmap(), overlay);
    }
    f.Tiles().mediaView->OnMouseLeave(f.Tiles().mediaView);
    EXPECT_TRUE(sound.started.empty());
    EXPECT_EQ(Volume(), kRunVolume);
    // The left button opens nothing.
    bool boxUp = false;
    platform::PostCall(0, {}, [&] {
      boxUp = CaptionMessages().Showing();
      if (boxUp) CaptionMessages().CloseMessage(0);
    });
    f.Tiles().mediaView->OnMouseDown(f.Tiles().mediaView, mbLeft, {}, 5, 5);
    platform::ProcessMessages();
    EXPECT_FALSE(boxUp);
    form.reset();
  }
}

// A sign video plays muted in the box and a scene video with its sound;
// both give the volume back when the box closes and show their own video
// again, also after the pointer had started them playing.
TEST_F(MediaView, ARightPressOpensTheVideoInTheBoxMutedUnlessItIsAScene) {
  const struct {
    int32_t type;
    int32_t volumeInBox;
  } cases[] = {{3, 0}, {12, kRunVolume}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    settings->shownItems.clear();
    TPoForm& f = ShowKind(c.type);
    auto* player = static_cast<CGraphicVideoPlayer*>(f.Tiles().mediaView);
    player->OnMouseEnter(player);
    ASSERT_EQ(player->State(), 2);
    RightPressWhileUp([&](ShowMessages& box) {
      ASSERT_NE(box.Video(), nullptr);
      EXPECT_EQ(Volume(), c.volumeInBox);
      EXPECT_EQ(player->State(), 1) << "the word's video stopped";
      EXPECT_FALSE(player->VideoVisible());
      EXPECT_TRUE(f.MediaBusy());
      // The pointer on the word's view does nothing meanwhile.
      player->OnMouseEnter(player);
      EXPECT_EQ(player->State(), 1);
    });
    EXPECT_EQ(Volume(), kRunVolume);
    EXPECT_TRUE(player->VideoVisible());
    form.reset();
  }
}

TEST_F(MediaView, ARightPressShowsThePictureFittedTheCaptionInCapitalsAndTheLetterPicturesWide) {
  {
    TPoForm& f = ShowKind(2);
    RightPressWhileUp([&](ShowMessages& box) {
      ASSERT_NE(box.Picture(), nullptr);
      // The 400 × 300 picture fitted to the screen, proportions kept.
      EXPECT_EQ(box.Picture()->Width(), 1280);
      EXPECT_EQ(box.Picture()->Height(), 960);
    });
    EXPECT_EQ(f.CurrentMediaKind(), plugin::kMediaPicture);
    form.reset();
  }
  {
    settings->shownItems.clear();
    ShowKind(13, L"żółw");
    RightPressWhileUp([&](ShowMessages& box) {
      ASSERT_NE(box.TextLabel(), nullptr);
      EXPECT_EQ(box.TextLabel()->Text, L"ŻÓŁW");
      EXPECT_LE(box.TextLabel()->Width(), 1280);
    });
    form.reset();
  }
  {
    settings->shownItems.clear();
    ShowKind(9);
    RightPressWhileUp([&](ShowMessages& box) {
      // Composed within a box as wide as the screen and 4/5 as high.
      ASSERT_NE(box.Picture(), nullptr);
      EXPECT_GT(box.Picture()->Width(), 1280 / 2);
      EXPECT_LE(box.Picture()->Width(), 1280);
      EXPECT_LE(box.Picture()->Height(), 1024 * 4 / 5);
      box.BoxGraphicForm()->RepaintNow();
      SavePng(*box.BoxGraphicForm()->DisplayManager()->BackBuffer(), ReviewFolder() / "caption-letters-box-1280.png");
    });
  }
}

}  // namespace
}  // namespace rivo::test
