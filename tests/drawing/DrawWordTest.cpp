// The drawer's construction, DrawWord and DrawOtherWord on hand-made indexes.
#include <set>

#include "shared/drawing/ENoFound.h"
#include "tests/drawing/DrawerFixture.h"

namespace rivo::test {
namespace {

using DrawWordTest = DrawerFixture;

// Exercises word drawing on small indexes whose counts and pairs are known in advance. A drawer
// looks up each candidate pair in the module's word index, picks an unused word with the lowest
// count, files it as used and, if asked, raises its count. Used words belong to one drawer, while
// counts live in the words' records and outlast it, so several tests build a second drawer to
// start again with the counts kept. DrawWord answers null once no candidate pair has enough words
// left.
TEST_F(DrawWordTest, ConstructionNeedsAWordIndexAndKeepsItsOwnLists) {
  try {
    Drawer({{1, 1}});
    FAIL() << "constructed";
  } catch (const ENoFound&) {
    // This handler stands before the general one because handlers are tried in order, and the
    // general one would otherwise take an ENoFound too.
    FAIL() << "the general exception is expected";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), L"Nie mogę dorwać słów");
  }
  Pair(2, 1, {0});
  std::vector<TPoint> pairs = {{1, 2}};
  CRandomSlowa drawer(module, pairs, {1, 2}, {}, nullptr, kPatient);
  // Emptying the caller's list shows that the drawer works on its own copy.
  pairs.clear();
  EXPECT_EQ(drawer.candidatePairs.size(), 1u);
  EXPECT_EQ(drawer.availableWordCount, 0);
}

// {1, 2} leads to [2][1], whose single word is below the minimum of 2 asked for in the second
// draw, and {3, 3} has no words at all.
TEST_F(DrawWordTest, NoUsablePairGivesNullAndLeavesTheOutputs) {
  Pair(2, 1, {0});
  int32_t a = -1, b = -1;
  EXPECT_EQ(Drawer({})->DrawWord(&a, &b, 1, true, false), nullptr);
  auto drawer = Drawer({{1, 2}, {3, 3}});
  EXPECT_EQ(drawer->DrawWord(&a, &b, 2, true, false), nullptr);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(drawer->availableWordCount, 0);
}

TEST_F(DrawWordTest, PairIsReportedLargerFirstAndKeptAsGiven) {
  Pair(5, 2, {0, 0});
  auto drawer = Drawer({{2, 5}, {4, 4}});
  int32_t a = 0, b = 0;
  ASSERT_NE(drawer->DrawWord(&a, &b, 1, true, false), nullptr);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 2);
  // (4, 4) offered nothing and is gone; (2, 5) stays as given.
  ASSERT_EQ(drawer->candidatePairs.size(), 1u);
  EXPECT_EQ(drawer->candidatePairs[0], (TPoint{2, 5}));
  // The number is taken before the pick, so it still includes the word just handed out.
  EXPECT_EQ(drawer->availableWordCount, 2);
}

TEST_F(DrawWordTest, LeastShownFirstAndNeverTwice) {
  auto words = Pair(2, 1, {3, 1, 4, 1});
  auto drawer = Drawer({{2, 1}});
  int32_t a = 0, b = 0;
  std::vector<CSlowoExtended*> drawn;
  while (CSlowoExtended* w = drawer->DrawWord(&a, &b, 1, false, false)) drawn.push_back(w);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(std::set<CSlowoExtended*>(drawn.begin(), drawn.end()).size(), 4u);
  // The two words with count 1 may come in either order, so only their counts are compared; the
  // words with 3 and 4 have fixed places.
  EXPECT_EQ(OccurrenceCount(drawn[0]), 1);
  EXPECT_EQ(OccurrenceCount(drawn[1]), 1);
  EXPECT_EQ(drawn[2], words[0]);
  EXPECT_EQ(drawn[3], words[2]);
  // Counting off: the counts stay, the words are still filed as used.
  EXPECT_EQ(OccurrenceCount(words[2]), 4);
  EXPECT_EQ(drawer->usedWords[2][1].size(), 4u);
}

TEST_F(DrawWordTest, CountingRaisesInMemoryAndWithoutAPatientNothing) {
  auto words = Pair(2, 1, {0});
  int32_t a = 0, b = 0;
  Drawer({{2, 1}})->DrawWord(&a, &b, 1, true, false);
  EXPECT_EQ(OccurrenceCount(words[0]), 1);
  // A new drawer has no used words, so the same word can be drawn again. Patient 0 turns counting
  // off although both flags are true, and the count stays at 1.
  Drawer({{2, 1}}, {1, 2}, nullptr, 0)->DrawWord(&a, &b, 1, true, true);
  EXPECT_EQ(OccurrenceCount(words[0]), 1);
}

TEST_F(DrawWordTest, AllAboveTheThresholdStartOverAtOne) {
  auto words = Pair(2, 1, {6, 9, 7});
  int32_t a = 0, b = 0;
  CSlowoExtended* w = Drawer({{2, 1}})->DrawWord(&a, &b, 1, true, false);
  ASSERT_NE(w, nullptr);
  // The reset sets 6, 9 and 7 to 1, and then the drawn word is raised to 2.
  for (CSlowoExtended* x : words) EXPECT_EQ(OccurrenceCount(x), x == w ? 2 : 1);
  // A count of 5 is not above the threshold: no reset.
  auto more = Pair(3, 3, {6, 5});
  Drawer({{3, 3}})->DrawWord(&a, &b, 1, false, false);
  EXPECT_EQ(OccurrenceCount(more[0]), 6);
}

TEST_F(DrawWordTest, MinWordsTwoNeverReturnsTheLastWord) {
  Pair(2, 1, {0, 0, 0});
  auto drawer = Drawer({{2, 1}});
  int32_t a = 0, b = 0;
  EXPECT_NE(drawer->DrawWord(&a, &b, 2, false, false), nullptr);
  EXPECT_NE(drawer->DrawWord(&a, &b, 2, false, false), nullptr);
  // The draws see 3, then 2, then 1 undrawn words; the last number is below the minimum of 2, so
  // the pair is dropped and one word stays undrawn.
  EXPECT_EQ(drawer->DrawWord(&a, &b, 2, false, false), nullptr);
  EXPECT_EQ(drawer->availableWordCount, 0);
}

TEST_F(DrawWordTest, WordsDrawnElsewhereAreSetAsideUntilThePairRunsOut) {
  // Both words of [2][1] were already handed out under [3][3].
  auto shared = Pair(3, 3, {0, 0});
  for (CSlowoExtended* w : shared) module.wordIndex[2][1][w] = 1;
  auto drawer = Drawer({{2, 1}, {3, 3}});
  // Filed by hand under [3][3] only, so [2][1] seems to offer two words until the drawer looks for
  // them among the used words of the other pairs.
  drawer->usedWords[3][3][shared[0]] = 1;
  drawer->usedWords[3][3][shared[1]] = 1;
  int32_t a = 0, b = 0;
  EXPECT_EQ(drawer->DrawWord(&a, &b, 1, false, false), nullptr);
  EXPECT_EQ(drawer->availableWordCount, 0);
}

TEST_F(DrawWordTest, OtherWordComesFromTheSamePairInEitherOrder) {
  auto words = Pair(7, 3, {2, 0});
  auto drawer = Drawer({{7, 3}});
  // Both argument orders reach [7][3]. The word with count 0 goes first and rises to 1, then the
  // one with 2 rises to 3.
  EXPECT_EQ(drawer->DrawOtherWord(3, 7, true, false), words[1]);
  EXPECT_EQ(drawer->DrawOtherWord(7, 3, true, false), words[0]);
  // Nothing undrawn is left: no endless search, no repeat.
  EXPECT_EQ(drawer->DrawOtherWord(7, 3, true, false), nullptr);
  EXPECT_EQ(OccurrenceCount(words[1]), 1);
  EXPECT_EQ(OccurrenceCount(words[0]), 3);
}

TEST_F(DrawWordTest, EmptyPairsRaiseNoFound) {
  Pair(2, 1, {0});
  auto drawer = Drawer({{2, 1}});
  try {
    // A pair without any words raises, unlike a pair whose words are all used, which gives null.
    drawer->DrawOtherWord(4, 4, true, false);
    FAIL();
  } catch (const ENoFound& e) {
    EXPECT_EQ(e.Message(), L"Nie znaleziono żadnego słowa");
  }
  EXPECT_TRUE(drawer->usedWords.empty());
}

TEST_F(DrawWordTest, OpenSidesResolveToAllowedTypes) {
  Pair(4, 2, {0, 0});
  Pair(9, 2, {0, 0});  // 9 is not allowed
  auto drawer = Drawer({{2, 0}}, {2, 4});
  for (int i = 0; i < 2; ++i) {
    int32_t a = 0, b = 0;
    // The 0 in {2, 0} is an open side, filled in by a type that has words together with 2; here
    // that can only be 4.
    ASSERT_NE(drawer->DrawWord(&a, &b, 1, false, false), nullptr);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 2);
  }
  // Only the pair with a type that is not allowed has words left: the draw
  // ends instead of searching for ever.
  int32_t a = 0, b = 0;
  EXPECT_EQ(drawer->DrawWord(&a, &b, 1, false, false), nullptr);
  EXPECT_EQ(drawer->availableWordCount, 0);
}

TEST_F(DrawWordTest, BothSidesOpen) {
  Pair(3, 1, {0});
  auto drawer = Drawer({{0, 0}}, {1, 3});
  // Some random starts find no partner and raise; the draw goes on.
  int drawn = 0;
  bool ended = false;
  // The limit keeps the test finite, as calls that raise use up turns too. The fixture's fixed
  // seed makes the run repeatable.
  for (int i = 0; i < 50 && !ended; ++i) {
    int32_t a = 0, b = 0;
    try {
      if (!drawer->DrawWord(&a, &b, 1, false, false)) {
        ended = true;
      } else {
        ++drawn;
        EXPECT_EQ(a, 3);
        EXPECT_EQ(b, 1);
      }
    } catch (const ENoFound&) {
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace rivo::test
