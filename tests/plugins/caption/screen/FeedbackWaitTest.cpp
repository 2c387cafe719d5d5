// The caption window's timings and turns that are easy to get one off: the
// next word comes when the whole 3000 ms feedback wait is spent (a praise
// sound shorter than it does not cut it short), the cursor wraps from the
// last tile to the first whether or not that one is empty, and a wrong row
// costs one error more at every later showing of its word, silently.
#include "tests/plugins/caption/screen/WindowFixture.h"

namespace rivo::test {
namespace {

using FeedbackWait = CaptionWindowTest;

TEST_F(FeedbackWait, TheNextWordComesWhenTheWholeWaitIsSpent) {
  struct Case {
    const char* name;
    bool soundPraise;
  } const cases[] = {
      // The 1200 ms sound starts at 500 ms and ends long before 3000 ms.
      {"a short praise sound", true},
      {"no praise sound", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings->shownItems.clear();
    sound.started.clear();
    settings->praiseBox->SetChecked(1);
    settings->autoAdvanceBox->SetChecked(1);
    main.praiseSound->SetChecked(c.soundPraise ? 1 : 0);
    Word(1, L"ul");
    Word(2, L"kot");
    TPoForm& f = Show();
    Click(Tile(L'u'));
    Click(Tile(L'l'));
    ASSERT_TRUE(State().solved);
    Run(2999);
    EXPECT_EQ(f.Run().currentWord, 0u);
    EXPECT_EQ(sound.started.size(), c.soundPraise ? 1u : 0u);
    Run(2);
    EXPECT_EQ(f.Run().currentWord, 1u);
  }
}

TEST_F(FeedbackWait, TheCursorWrapsFromTheLastTileToTheFirstEvenWhenItIsFilled) {
  Word(1, L"kot");
  TPoForm& f = Show();
  Click(Tile(L'k'));
  ASSERT_EQ(State().cursor, 1);
  Click(f.Tiles().answers[2].image);
  ASSERT_EQ(State().cursor, 2);
  Click(Tile(L't'));
  // The middle slot is still empty, yet the cursor goes to the first tile.
  EXPECT_EQ(State().cursor, 0);
  EXPECT_EQ(f.Tiles().answers[0].image->OverlayBitmap(), f.Tiles().answerTileBitmaps[1].get());
  EXPECT_EQ(f.Tiles().answers[2].image->OverlayBitmap(), f.Tiles().answerTileBitmaps[0].get());
  EXPECT_FALSE(State().completed);
  // The letter there is replaced, and the cursor moves on to the gap.
  Click(Tile(L'k'));
  EXPECT_EQ(State().cursor, 1);
  Click(Tile(L'o'));
  EXPECT_TRUE(State().solved);
  EXPECT_EQ(State().errors, 0);
}

TEST_F(FeedbackWait, AWrongRowCostsAnErrorMoreAtEachShowingWithoutFeedback) {
  settings->praiseBox->SetChecked(1);
  settings->autoAdvanceBox->SetChecked(1);
  main.praiseSound->SetChecked(1);
  Word(1, L"ul");
  Word(2, L"as");
  TPoForm& f = Show();
  Click(Tile(L'u'));
  Click(Tile(L'k'));
  ASSERT_EQ(State().errors, 1);
  Run(5000);
  ASSERT_EQ(sound.started.size(), 1u) << "the first verdict is announced";
  ASSERT_FALSE(f.FeedbackPending());
  auto showAgain = [&f](size_t word) {
    f.ClearWordScreen();
    f.Run().currentWord = word;
    f.ShowWord(word);
  };
  for (int32_t expected : {2, 3}) {
    SCOPED_TRACE(expected);
    showAgain(1);
    showAgain(0);
    EXPECT_EQ(State().errors, expected);
    EXPECT_TRUE(State().completed);
    EXPECT_FALSE(State().solved);
    EXPECT_FALSE(f.FeedbackPending());
    Run(5000);
    EXPECT_EQ(sound.started.size(), 1u);
    EXPECT_EQ(f.Run().currentWord, 0u);
  }
  // A right row shown again stays right and costs nothing (no advance past
  // the last word here).
  settings->autoAdvanceBox->SetChecked(0);
  showAgain(1);
  Click(Tile(L'a'));
  Click(Tile(L's'));
  ASSERT_TRUE(State().solved);
  Run(5000);
  const size_t sounds = sound.started.size();
  showAgain(0);
  showAgain(1);
  EXPECT_TRUE(State().solved);
  EXPECT_EQ(State().errors, 0);
  EXPECT_FALSE(f.FeedbackPending());
  EXPECT_EQ(sound.started.size(), sounds);
}

}  // namespace
}  // namespace rivo::test
