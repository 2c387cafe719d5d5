// CCounter's tallies: clone and clear keep only those in use.
#include "shared/ui/Counter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Checks which tallies survive cloning and clearing; gathering the six fields in an array lets one
// comparison cover them all.
std::array<int, 6> Values(const CCounter& c) {
  return {c.counter1, c.counter2, c.counter3, c.counter4, c.counter5, c.counter6};
}

TEST(CounterTest, CloneAndClearKeepOnlyTheCountersInUse) {
  int owner = 0;
  // The mask 5 is binary 101, so the first and third counters are in use: of 7, 1, 9, 2, 3, 4 only
  // 7 and 9 remain.
  CCounter counter(5, 7, 1, 9, 2, 3, 4);
  counter.owner = &owner;
  counter.text1 = L"x";

  auto clone = counter.Clone();
  EXPECT_EQ(clone->mask, 5);
  EXPECT_EQ(Values(*clone), (std::array<int, 6>{7, 0, 9, 0, 0, 0}));
  EXPECT_EQ(clone->owner, nullptr);
  EXPECT_TRUE(clone->text1.empty());

  counter.ClearDisabled();
  EXPECT_EQ(Values(counter), (std::array<int, 6>{7, 0, 9, 0, 0, 0}));
  counter.ClearAll();
  EXPECT_EQ(Values(counter), (std::array<int, 6>{}));
  EXPECT_EQ(counter.owner, &owner);
}

}  // namespace
