// The periodic call: its timing, counts, replacement and a destroyed target.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/ui/Pariodicalfunctionexecute.h"

using namespace platform;

namespace {

// A held scroll-bar button as the scroll bar drives it: the first call after
// 350 ms restarts the periodic call at 70 ms until it is stopped.
struct HeldButton {
  std::vector<uint64_t> steps;
  LifeToken token;

  static void Step(void* object, int argument) {
    auto* self = static_cast<HeldButton*>(object);
    self->steps.push_back(TickCount());
    if (argument == 1) StartPeriodicCall(70, -1, 2, self, &Step, self->token.Watch());
  }
  void Press() { StartPeriodicCall(350, 1, 1, this, &Step, token.Watch()); }
};

class PeriodicCall : public ::testing::Test {
 protected:
  void SetUp() override {
    StartWindowSystem(WindowBackend::Headless);
    StopPeriodicCall();
  }
  void TearDown() override { StopPeriodicCall(); }
};

TEST_F(PeriodicCall, FirstStepAfter350ThenEvery70UntilStopped) {
  HeldButton button;
  button.Press();
  headless::RunFor(349);
  EXPECT_TRUE(button.steps.empty());
  headless::RunFor(1 + 70 * 3);
  EXPECT_EQ(button.steps, (std::vector<uint64_t>{350, 420, 490, 560}));
  EXPECT_TRUE(StopPeriodicCall());
  EXPECT_FALSE(StopPeriodicCall());
  headless::RunFor(1000);
  EXPECT_EQ(button.steps.size(), 4u);
}

TEST_F(PeriodicCall, CountGivesThatManyCallsAndZeroOnlyStops) {
  struct Case {
    int count;
    size_t calls;
  };
  for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 0}}) {
    HeldButton counter;
    StartPeriodicCall(100, c.count, 9, &counter, &HeldButton::Step, counter.token.Watch());
    headless::RunFor(1000);
    EXPECT_EQ(counter.steps.size(), c.calls) << c.count;
    EXPECT_FALSE(StopPeriodicCall()) << c.count;
  }
}

TEST_F(PeriodicCall, StartingAnotherStopsTheFirst) {
  HeldButton first, second;
  StartPeriodicCall(50, -1, 9, &first, &HeldButton::Step);
  headless::RunFor(120);
  StartPeriodicCall(50, -1, 9, &second, &HeldButton::Step);
  headless::RunFor(120);
  EXPECT_EQ(first.steps, (std::vector<uint64_t>{50, 100}));
  EXPECT_EQ(second.steps, (std::vector<uint64_t>{170, 220}));
}

TEST_F(PeriodicCall, ADestroyedTargetIsNeverCalledAndTheCallStops) {
  std::vector<uint64_t> survivor;
  {
    auto button = std::make_unique<HeldButton>();
    button->Press();
    headless::RunFor(400);
    ASSERT_EQ(button->steps.size(), 1u);
  }  // the list was cleared while the button was held
  headless::RunFor(200);  // ASan would catch a call on the freed button
  EXPECT_FALSE(StopPeriodicCall());
}

}  // namespace
