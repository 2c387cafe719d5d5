// The show's steps on the headless clock (a window timer fires at least
// every 10 ms): the automatic timer through an entry (boxes for the
// configured seconds, sounds to their end, the empty steps at once),
// pausing by a click on a box and at the last entry, the moves, pause and
// exit during a sound's wait, the manual mode's presses and sound buttons,
// and the timer held while a box is up.
#include "platform/forms/Timer.h"
#include "tests/plugins/showcase/ShowcaseFixture.h"

namespace rivo::test {
namespace {

using Steps = ShowTest;

std::vector<std::string> Kinds(const std::vector<OpenedBox>& boxes) {
  std::vector<std::string> kinds;
  for (const OpenedBox& b : boxes) kinds.push_back(b.kind);
  return kinds;
}

// Runs what at ms on the clock, inside whatever loop runs then.
class At {
 public:
  At(unsigned ms, std::function<void()> what) : what_(std::move(what)) {
    timer_.SetInterval(ms);
    timer_.OnTimer = [this](TObject*) {
      timer_.SetEnabled(false);
      what_();
    };
    timer_.SetEnabled(true);
  }

 private:
  TTimer timer_;
  std::function<void()> what_;
};

TEST_F(Steps, APhotoAndANarratorEntryShowsThePhotoThenPlaysTheNarratorToItsEnd) {
  Word(1, {2, 4});
  Word(2, {1});
  sound.defaultMs = 1500;
  TPForm& f = Launch();
  EXPECT_TRUE(f.PauseButton()->Visible());
  EXPECT_FALSE(f.StartButton()->Visible());
  int32_t wordDuringSound = -1;
  At probe(1000, [&] { wordDuringSound = f.WordIndex(); });
  Run(2000);
  ASSERT_EQ(Kinds(opened), (std::vector<std::string>{"picture", "picture"}));
  EXPECT_EQ(opened[0].ms, 1000);
  EXPECT_EQ(sound.started, (std::vector<UnicodeString>{L"data\\lek\\101.+wav"}));
  EXPECT_EQ(wordDuringSound, 0) << "the narrator plays to its end first";
  EXPECT_GE(opened[1].at - opened[0].at, 1500u);
  EXPECT_LE(opened[1].at - opened[0].at, 1500u + 100u + 5 * 10u) << "the letter and end steps pass at once";
  EXPECT_EQ(f.WordIndex(), 1);
}

// A right press opens a picture box while the show's timer waits to step:
// the timer is held under the box, so no step runs behind it, and it goes
// on once the box has closed; when the show ends under a box it stays off.
TEST_F(Steps, TheShowsTimerIsHeldWhileABoxIsUp) {
  Word(1, {1, 2});
  Word(2, {1});
  TPForm& f = Launch();
  ASSERT_TRUE(f.ShowTimer().Enabled());
  int depth = 0;
  bool heldUnderBox = false;
  size_t openedUnderBox = 0;
  f.boxes.picture = [&](CTransBitmap*, bool, int ms) {
    opened.push_back({"picture", L"", ms, platform::TickCount()});
    if (depth++ == 0) {
      heldUnderBox = !f.ShowTimer().Enabled();
      Run(500);  // the box stays up
      openedUnderBox = opened.size();
    }
    --depth;
    return 0;
  };
  f.OnPictureMouseDown(TPForm::kPicture, mbRight);
  EXPECT_TRUE(heldUnderBox);
  EXPECT_EQ(openedUnderBox, 1u) << "no step ran behind the box";
  EXPECT_EQ(f.StepNumber(), 0);
  EXPECT_TRUE(f.ShowTimer().Enabled());

  f.boxes.picture = [&](CTransBitmap*, bool, int) {
    f.EndShow();  // Esc in the box
    return 0;
  };
  f.OnPictureMouseDown(TPForm::kPicture, mbRight);
  EXPECT_FALSE(f.ShowTimer().Enabled());
  Run(600);
  EXPECT_FALSE(f.Visible());
}

TEST_F(Steps, AnEntryWithNothingShownTakesTwelveTicks) {
  Word(1, {7});
  Word(2, {7});
  TPForm& f = Launch();
  Run(115);
  EXPECT_EQ(f.WordIndex(), 0);
  EXPECT_EQ(f.StepNumber(), 11);
  Run(10);
  EXPECT_EQ(f.WordIndex(), 1);
  EXPECT_EQ(f.StepNumber(), 0);
  EXPECT_TRUE(opened.empty());
}

TEST_F(Steps, TheCaptionBoxStaysTheConfiguredSeconds) {
  settings->seconds = 3;
  Word(1, {13}, L"żaba");
  Word(2, {13});
  Launch();
  Run(15);
  ASSERT_EQ(Kinds(opened), (std::vector<std::string>{"text"}));
  EXPECT_EQ(opened[0].ms, 3000);
  EXPECT_EQ(opened[0].shown, L"ŻABA");
}

TEST_F(Steps, AClickOnABoxPausesAndTheLastEntryPausesWithStepZero) {
  Word(1, {1, 2});
  answers = {110};
  TPForm& f = Launch();
  Run(100);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(f.StartButton()->Visible());
  EXPECT_FALSE(f.PauseButton()->Visible());
  EXPECT_FALSE(f.ShowTimer().Enabled());
  f.ResumeShow();  // on with the photo, then the end of the last entry
  Run(300);
  EXPECT_EQ(Kinds(opened), (std::vector<std::string>{"picture", "picture"}));
  EXPECT_TRUE(f.StartButton()->Visible());
  EXPECT_FALSE(f.ShowTimer().Enabled());
  EXPECT_EQ(f.StepNumber(), 0);
  EXPECT_EQ(f.EntryIndex(), 0);
}

// What a click during the wait for a sound leaves behind.
struct DuringWait {
  const char* name;
  void (*press)(TPForm&);
  bool showGoesOn;
};

class SoundWait : public Steps, public ::testing::WithParamInterface<DuringWait> {};

TEST_P(SoundWait, LeavesTheTimerAsThePressWants) {
  Word(1, {4});
  Word(2, {4});
  Word(3, {4});
  sound.defaultMs = 1000;
  TPForm& f = Launch();
  bool waited = false, nestedTick = true;
  At press(500, [&] {
    waited = f.WaitingForSound();
    GetParam().press(f);
    nestedTick = f.ShowTimer().Enabled();
  });
  Run(1500);
  EXPECT_TRUE(waited);
  EXPECT_FALSE(nestedTick) << "no tick starts inside the wait";
  EXPECT_FALSE(f.WaitingForSound());
  EXPECT_EQ(sound.started.size() > 1, GetParam().showGoesOn);
  if (GetParam().showGoesOn) EXPECT_EQ(sound.started[1], L"data\\lek\\200.+wav") << "on from the new position";
  else
    EXPECT_FALSE(f.ShowTimer().Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, SoundWait,
    ::testing::Values(DuringWait{"Exit", [](TPForm& f) { f.EndShow(); }, false},
                      DuringWait{"Pause", [](TPForm& f) { f.PauseShow(); }, false},
                      DuringWait{"Next", [](TPForm& f) { f.NextEntry(); }, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Steps, ManualPressesOnlyTheRightButtonOpensABoxWithoutAutoClose) {
  Manual();
  Word(1, {1, 13, 4});
  TPForm& f = Launch();
  Run(100);
  EXPECT_TRUE(opened.empty()) << "the manual show has no timer";
  EXPECT_FALSE(f.StartButton()->Visible() || f.PauseButton()->Visible());
  f.OnPictureMouseDown(TPForm::kPicture, mbLeft);
  f.OnCaptionMouseDown(mbLeft);
  EXPECT_TRUE(opened.empty());
  f.OnPictureMouseDown(TPForm::kPicture, mbRight);
  f.OnCaptionMouseDown(mbRight);
  ASSERT_EQ(Kinds(opened), (std::vector<std::string>{"picture", "text"}));
  EXPECT_EQ(opened[0].ms, -1);
  EXPECT_EQ(opened[1].ms, -1);
  EXPECT_EQ(opened[1].shown, L"KOT");
  f.SoundButtons()[TPForm::kNarrator]->OnClick(f.SoundButtons()[TPForm::kNarrator]);
  EXPECT_EQ(sound.started, (std::vector<UnicodeString>{L"data\\lek\\102.+wav"}));
  EXPECT_FALSE(f.SoundButtons()[TPForm::kSurroundings]->Enabled());
}

TEST_F(Steps, ARecordingThatCannotStartSaysSoAndTheStepGoesOn) {
  Word(1, {4});
  Word(2, {7});
  TPForm& f = Launch();
  CShowingMultimedia* e = f.CurrentEntry();
  ASSERT_NE(e, nullptr);
  e->narrator->uri.SetString(L"../poza.+wav");  // not a plain file name: missing
  Run(200);
  ASSERT_EQ(Kinds(opened), (std::vector<std::string>{"message"}));
  EXPECT_EQ(opened[0].shown, L"Plik nieistnieje: Próba otwarcia pliku niepowiodła się, brak zasobu");
  EXPECT_TRUE(sound.started.empty());
  EXPECT_EQ(f.WordIndex(), 1);
}

}  // namespace
}  // namespace rivo::test
