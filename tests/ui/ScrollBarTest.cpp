// The scroll bar: the thumb, hit tests, held track and buttons repeating,
// dragging, clamping, hover and the disabled bar.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/window/Headless.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/Pariodicalfunctionexecute.h"
#include "tests/ui/ControlsFixture.h"

using namespace platform;
using rivo::test::Box;
using rivo::test::ControlsTest;
using rivo::test::Log;
using rivo::test::Picture;

namespace {

// Each of the six pictures has a colour of its own, so one pixel read from the buffer tells which
// part was drawn there and whether in its active form.
constexpr TColor kThumb = clRed, kThumbActive = clMaroon, kFirst = clBlue, kFirstActive = clNavy,
                 kSecond = clLime, kSecondActive = clGreen;

// A vertical bar 16 × 120 at (20, 10): buttons 16 long, a thumb 20 long and
// border 1 leave a free track of 66, so with the range 0 … 66 the thumb
// starts at 17 + position.
class ScrollBar : public ControlsTest {
 protected:
  // The periodic call is shared by the whole process, so one left over from another test is
  // stopped before the bar is made. The log is cleared last, which drops what showing the form
  // wrote into it.
  void SetUp() override {
    ControlsTest::SetUp();
    StopPeriodicCall();
    owner = new Box(form.get(), "owner", &log, TRect{0, 0, 100, 140});
    bar = Make(owner, 1, TRect{20, 10, 36, 130});
    Show();
    log.clear();
  }
  // The repeat is stopped before the base class takes the controls down, so it cannot fire during
  // that.
  void TearDown() override {
    StopPeriodicCall();
    ControlsTest::TearDown();
  }
  // Both orientations share one layout: `along` takes a length along the bar and one across it and
  // swaps them for a horizontal bar. The range is set before OnChange is attached, so this first
  // range is not recorded in `proposed`.
  CGraphicScrollBar* Make(CGraphicComponent* parent, uint8_t orientation, TRect bounds) {
    auto* b = new CGraphicScrollBar(parent, orientation);
    b->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    b->SetBackgroundColor(clSilver);
    b->SetFrameColor(clBlack);
    const bool vertical = orientation == 1;
    const auto along = [vertical](int a, int c) { return vertical ? TSize{c, a} : TSize{a, c}; };
    const TSize t = along(20, 16), button = along(16, 16);
    pictures.push_back(Picture(t.cx, t.cy, kThumb));
    pictures.push_back(Picture(t.cx, t.cy, kThumbActive));
    for (TColor c : {kFirst, kFirstActive, kSecond, kSecondActive}) pictures.push_back(Picture(button.cx, button.cy, c));
    const size_t n = pictures.size();
    // The last six entries are this bar's own, since a test may make a second bar. Growth of the
    // vector moves the unique_ptrs but not the bitmaps, so raw pointers given to an earlier bar
    // stay valid.
    b->SetBitmaps(pictures[n - 6].get(), pictures[n - 5].get(), pictures[n - 4].get(), pictures[n - 3].get(),
                  pictures[n - 2].get(), pictures[n - 1].get());
    b->SetRange(0, 66, 0);
    b->OnChange = [this](TObject*, int& p) { proposed.push_back(p); };
    return b;
  }
  // Form coordinates of a point of the bar.
  int X(int x) { return 20 + x; }
  // The owner stands at the form's origin, so adding the bar's place in its owner is enough.
  int Y(int y) { return 10 + y; }
  std::vector<std::unique_ptr<CTransBitmap>> pictures;
  // Positions offered to OnChange, in order. A quiet setter adds nothing here.
  std::vector<int> proposed;
  Box* owner = nullptr;
  CGraphicScrollBar* bar = nullptr;
};

TEST_F(ScrollBar, ThumbOffsetFollowsThePositionOrSitsInTheMiddle) {
  struct Case {
    int minimum, maximum, position;
    bool enabled;
    int offset;
  };
  // The offset is 17 + 66 * (position - minimum) / (maximum - minimum): for -100 … 32 at -34 that
  // is 17 + 66 * 66 / 132 = 50. An empty range has no such quotient, and it, like a disabled bar,
  // puts the thumb at 17 + 33 = 50.
  const Case cases[] = {
      {0, 66, 0, true, 17}, {0, 66, 66, true, 83}, {0, 66, 33, true, 50}, {-100, 32, -34, true, 50},
      {5, 5, 5, true, 50},  {0, 66, 0, false, 50},
  };
  for (const Case& c : cases) {
    bar->SetRange(c.minimum, c.maximum, c.position);
    bar->SetEnabled(c.enabled);
    EXPECT_EQ(bar->ThumbOffset(), c.offset) << c.minimum << " " << c.position << " " << c.enabled;
  }
  // A disabled bar draws no thumb but its buttons.
  Run();
  EXPECT_EQ(Find(kThumb, TRect{20, 10, 36, 130}), TRect{});
  EXPECT_EQ(Buffer(X(8), Y(8)), kFirst);
}

TEST_F(ScrollBar, HitTestOnBothOrientations) {
  auto* across = Make(owner, 0, TRect{0, 0, 120, 20});  // pictures 16 high, centred: rows 2 … 17
  // Along the vertical bar the first button covers 1 … 16, the thumb 17 … 36 and the second button
  // 103 … 118. The cases stand on both sides of these edges. The last number of a row picks the
  // bar.
  const int cases[][4] = {
      // vertical bar: x, y, part
      {8, 1, 2, 1}, {8, 16, 2, 1}, {8, 17, 1, 1}, {8, 36, 1, 1}, {8, 37, 5, 1}, {8, 103, 3, 1}, {8, 118, 3, 1},
      {8, 119, 5, 1}, {8, 0, 4, 1},
      // horizontal bar
      {5, 2, 2, 0}, {5, 1, 4, 0}, {5, 18, 4, 0}, {20, 10, 1, 0}, {110, 10, 3, 0}, {60, 10, 5, 0},
  };
  for (const auto& c : cases) {
    CGraphicScrollBar* b = c[3] ? bar : across;
    EXPECT_EQ(b->HitTest(c[0], c[1]), c[2]) << c[0] << "," << c[1] << (c[3] ? " vertical" : " horizontal");
  }
  // Too short for its pictures: nothing but the buttons.
  bar->SetBounds(kKeepCoordinate, kKeepCoordinate, 16, 20);
  // At length 20 the free track is 20 - 2 - 32 - 20 = -34, so the far end of the range puts the
  // thumb at 17 - 34 = -17. It would then reach over row 0, yet the hit test must not report it.
  bar->SetPositionQuiet(66);
  EXPECT_LT(bar->ThumbOffset(), 0);
  EXPECT_EQ(bar->HitTest(8, 0), 0);
}

TEST_F(ScrollBar, HeldTrackPagesAfter350ThenEvery70UntilTheThumbReachesThePress) {
  bar->Page = 10;
  // At position 50 the thumb covers 67 … 86, still short of 90, so one more page follows, to 60.
  Press(X(8), Y(90));
  EXPECT_EQ(bar->Position, 10);  // at once
  headless::RunFor(349);
  EXPECT_EQ(bar->Position, 10);
  headless::RunFor(1);
  EXPECT_EQ(bar->Position, 20);
  for (int expected : {30, 40, 50, 60}) {
    headless::RunFor(70);
    EXPECT_EQ(bar->Position, expected);
  }
  headless::RunFor(700);  // the thumb (77 … 96) covers the press point now
  EXPECT_EQ(bar->Position, 60);
  EXPECT_EQ(proposed, (std::vector<int>{10, 20, 30, 40, 50, 60}));
  Release(X(8), Y(90));
  EXPECT_FALSE(StopPeriodicCall());  // the release stopped it
  EXPECT_EQ(log, Log{});             // the owner saw nothing
}

TEST_F(ScrollBar, HeldButtonStepsUntilReleasedAndStopsAtTheEnd) {
  bar->Step = 3;
  bar->SetPositionQuiet(10);
  Press(X(8), Y(5));
  EXPECT_EQ(bar->Position, 7);
  EXPECT_EQ(bar->ActivePart(), CGraphicScrollBar::kFirstButton);
  Move(150, 140);  // held off the bar: the press point counts
  headless::RunFor(350 + 70);
  EXPECT_EQ(bar->Position, 1);
  // The first of these five calls would give 1 - 3 = -2 and is clamped to 0. The others change
  // nothing and so offer nothing, which is why `proposed` ends with a single 0.
  headless::RunFor(70 * 5);
  EXPECT_EQ(bar->Position, 0);
  Release(150, 140);
  headless::RunFor(500);
  EXPECT_EQ(proposed, (std::vector<int>{7, 4, 1, 0}));
}

TEST_F(ScrollBar, RepeatEndsWhenTheBarIsDestroyed) {
  // Row 110 lies in the second button, and the bar's untouched Step moves it by 1.
  Press(X(8), Y(110));
  EXPECT_EQ(bar->Position, 1);
  delete bar;
  bar = nullptr;
  headless::RunFor(1000);  // nothing runs on the freed bar
  EXPECT_FALSE(StopPeriodicCall());
}

TEST_F(ScrollBar, DraggingTheThumbIsPinnedAtBothEnds) {
  Press(X(8), Y(20));
  EXPECT_EQ(bar->ActivePart(), CGraphicScrollBar::kThumb);
  EXPECT_EQ(bar->Position, 0);  // pressing the thumb moves nothing
  // With 66 free pixels for 66 positions, one pixel is one step. The last move gives 10 straight
  // after -500 because the distance counts from the press, not from where the thumb was pinned.
  const std::pair<int, int> moves[] = {{33, 33}, {500, 66}, {-500, 0}, {10, 10}};
  for (auto [dy, position] : moves) {
    Move(X(8), Y(20) + dy);
    EXPECT_EQ(bar->Position, position) << dy;
  }
  Release(X(8), Y(30));  // on the thumb, now at 27
  EXPECT_EQ(Find(kThumbActive, TRect{20, 10, 36, 130}).Top, Y(17 + 10));
}

TEST_F(ScrollBar, ThumbFillingTheTrackOrNoPicturesAreHarmless) {
  // This length leaves a free track of exactly 0, so a drag has no pixels to turn into positions.
  bar->SetBounds(kKeepCoordinate, kKeepCoordinate, 16, 16 + 16 + 20 + 2);
  Press(X(8), Y(20));
  Move(X(8), Y(40));
  Release(X(8), Y(40));
  EXPECT_EQ(bar->Position, 0);
  auto* bare = new CGraphicScrollBar(owner, 1);
  bare->SetBounds(60, 10, 16, 100);
  bare->SetBackgroundColor(clAqua);
  Run();
  EXPECT_EQ(bare->HitTest(8, 50), 0);
  Press(68, 60);
  Release(68, 60);
  // 500 is the position of a bar whose range was never set; the press left it alone.
  EXPECT_EQ(bare->Position, 500);
  EXPECT_EQ(Buffer(68, 60), clAqua);
}

TEST_F(ScrollBar, PositionSettersClampAndOfferTheChange) {
  // A maximum below the minimum is raised to it, and the position then has only 0 left.
  bar->SetRange(0, -5, 3);
  EXPECT_EQ(bar->Minimum, 0);
  EXPECT_EQ(bar->Maximum, 0);
  EXPECT_EQ(bar->Position, 0);
  bar->SetRange(0, 66, 20);
  proposed.clear();
  bar->SetPosition(20);
  EXPECT_TRUE(proposed.empty());
  bar->SetPosition(100);
  EXPECT_EQ(proposed, std::vector<int>{66});
  // OnChange gets the position by reference and may replace it. The replacement is clamped too, so
  // -40 ends as 0.
  bar->OnChange = [](TObject*, int& p) { p = -40; };
  bar->SetPosition(30);
  EXPECT_EQ(bar->Position, 0);
  // Pictures go in pairs, normal and active. Each of these three calls gives one half of a pair
  // without the other: thumb, first button, then second button.
  EXPECT_THROW(bar->SetBitmaps(nullptr, pictures[1].get(), nullptr, nullptr, nullptr, nullptr), Exception);
  EXPECT_THROW(bar->SetBitmaps(pictures[0].get(), pictures[1].get(), pictures[2].get(), nullptr, nullptr, nullptr),
               Exception);
  EXPECT_THROW(bar->SetBitmaps(pictures[0].get(), pictures[1].get(), pictures[2].get(), pictures[3].get(),
                               pictures[4].get(), nullptr),
               Exception);
  bar->SetBorderWidth(5);
  EXPECT_EQ(bar->BorderWidth(), 1);
}

TEST_F(ScrollBar, HoverShowsTheActivePictureAndADisabledBarSwallowsPresses) {
  Move(X(8), Y(20));
  EXPECT_EQ(Buffer(X(8), Y(20)), kThumbActive);
  Move(X(8), Y(110));
  EXPECT_EQ(Buffer(X(8), Y(20)), kThumb);
  EXPECT_EQ(Buffer(X(8), Y(110)), kSecondActive);
  Move(150, 140);
  EXPECT_EQ(Buffer(X(8), Y(110)), kSecond);
  EXPECT_EQ(Buffer(X(0), Y(60)), clBlack);  // frame
  EXPECT_EQ(Buffer(X(1), Y(60)), clSilver);
  bar->SetEnabled(false);
  log.clear();
  Press(X(8), Y(110));
  Release(X(8), Y(110));
  EXPECT_EQ(bar->Position, 0);
  // Hover entries may be in the log; only a press handed on to the owner would be wrong.
  for (const std::string& e : log) EXPECT_EQ(e.find("owner:Down"), std::string::npos) << e;
}

}  // namespace
