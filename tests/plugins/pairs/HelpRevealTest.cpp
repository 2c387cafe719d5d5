// How long the memory game's help shows what it reveals: the whole 2000 ms,
// no less, both for the first pair in board order and for the partner of
// the one open card, which itself stays face up.
#include "tests/plugins/pairs/PairsFixture.h"

namespace rivo::test {
namespace {

using HelpReveal = PairsTest;

TEST_F(HelpReveal, TheRevealLastsTheWhole2000Ms) {
  Words(3);
  TMForm& f = Launch();
  CCard* first = Cards().front();
  f.HelpClick();
  EXPECT_EQ(first->state, CCard::kFaceShown);
  EXPECT_EQ(first->partner->state, CCard::kFaceShown);
  Run(1999);
  EXPECT_EQ(first->state, CCard::kFaceShown);
  EXPECT_EQ(first->partner->state, CCard::kFaceShown);
  Run(2);
  EXPECT_EQ(first->state, CCard::kBackShown);
  EXPECT_EQ(first->partner->state, CCard::kBackShown);

  // One card open and settled: its partner is shown for as long.
  CCard* open = PairCard(1);
  Press(open);
  Run(4100);
  ASSERT_EQ(f.FirstCard(), open);
  f.HelpClick();
  EXPECT_EQ(open->partner->state, CCard::kFaceShown);
  Run(1999);
  EXPECT_EQ(open->partner->state, CCard::kFaceShown);
  Run(2);
  EXPECT_EQ(open->partner->state, CCard::kBackShown);
  EXPECT_EQ(open->state, CCard::kFaceShown);
}

}  // namespace
}  // namespace rivo::test
