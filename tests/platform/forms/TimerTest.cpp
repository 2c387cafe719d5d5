// The timer object on the headless clock: made disabled, a full period from
// each enabling or new interval, and a handler that frees its own timer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/forms/Timer.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"

namespace {

using platform::headless::RunFor;

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    start = platform::TickCount();
  }
  // The clock times at which the timer fired.
  std::vector<uint64_t> fired;
  void Watch(TTimer& timer) {
    timer.OnTimer = [this, &timer](TObject* sender) {
      EXPECT_EQ(sender, &timer);
      fired.push_back(platform::TickCount() - start);
    };
  }
  uint64_t start = 0;
};

TEST_F(TimerTest, FiresEveryIntervalOnlyWhileEnabled) {
  TTimer timer;
  Watch(timer);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  RunFor(5000);
  EXPECT_TRUE(fired.empty());
  start = platform::TickCount();
  timer.SetInterval(300);
  timer.SetEnabled(true);
  RunFor(1000);
  EXPECT_EQ(fired, (std::vector<uint64_t>{300, 600, 900}));
  timer.SetEnabled(false);
  RunFor(1000);
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(TimerTest, ANewIntervalOrEnablingStartsAFullPeriod) {
  TTimer timer;
  Watch(timer);
  timer.SetInterval(500);
  timer.SetEnabled(true);
  RunFor(400);
  timer.SetInterval(1000);  // from now: 400 + 1000
  RunFor(1500);
  timer.SetEnabled(false);
  timer.SetEnabled(true);  // from 1900
  RunFor(1000);
  EXPECT_EQ(fired, (std::vector<uint64_t>{1400, 2900}));
  timer.SetInterval(0);  // stopped
  RunFor(5000);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerTest, AHandlerMayFreeItsOwnTimer) {
  auto timer = std::make_unique<TTimer>();
  int calls = 0;
  timer->OnTimer = [&](TObject*) {
    ++calls;
    timer.reset();
  };
  timer->SetInterval(100);
  timer->SetEnabled(true);
  RunFor(1000);
  EXPECT_EQ(calls, 1);
}

}  // namespace
