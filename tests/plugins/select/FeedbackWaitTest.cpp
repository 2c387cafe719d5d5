// With feedback on, a clicked tile holds the board for the whole 3000 ms of
// its feedback: every click before then is ignored, the first one after it
// counts. And the limit of the next round: a last draw of one candidate ends
// the task even where the words would make another board.
#include "tests/plugins/select/SelectFixture.h"

namespace rivo::test {
namespace {

using SelectFeedbackWait = SelectTest;

TEST_F(SelectFeedbackWait, ClicksDuringThe3000MsFeedbackAreIgnored) {
  Words(6);
  On(settings->praiseBox);
  TChForm& f = Launch();
  CCard* wrong = OrdinaryTile(0);
  CCard* next = OrdinaryTile(1);
  ASSERT_TRUE(wrong && next);
  Click(wrong);
  ASSERT_EQ(Module().errors, 1);
  ASSERT_EQ(f.SelectedTile(), wrong);
  Run(2999);
  Click(next);
  EXPECT_EQ(Module().errors, 1);
  EXPECT_EQ(f.SelectedTile(), wrong);
  Run(2);
  EXPECT_EQ(f.SelectedTile(), nullptr);
  Click(next);
  EXPECT_EQ(Module().errors, 2);
  EXPECT_EQ(f.SelectedTile(), next);
}

TEST_F(SelectFeedbackWait, OneCandidateAtTheLastDrawEndsTheTaskThoughWordsRemain) {
  Words(8);
  TChForm& f = Launch();
  f.Drawer()->availableWordCount = 1;
  Click(OddTile());
  Run(3100);
  EXPECT_EQ(Module().rounds, 1);
  EXPECT_TRUE(f.ResultsGroup()->Visible());
  EXPECT_FALSE(f.BoardGroup()->Visible());
}

}  // namespace
}  // namespace rivo::test
