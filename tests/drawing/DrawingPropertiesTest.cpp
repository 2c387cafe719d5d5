// Properties of many seeded draws on generated libraries.
#include <map>
#include <set>

#include "shared/drawing/ENoFound.h"
#include "tests/drawing/DrawerFixture.h"
#include "tests/support/GeneratedLibrary.h"

namespace rivo::test {
namespace {

// Checks rules that must hold for any library, by drawing from generated ones, one per seed, with
// the seed also driving the module's random numbers so that a failure can be repeated. The tests
// cover complete draining without repeats, the order by count, the balance of counts over many
// drawers, the end of draws on open pairs and the odds between equal counts. Most loops run until
// DrawWord gives null; those on open pairs also accept ENoFound, as a type walk may fail from its
// start.
constexpr int kSeeds = 40;

// The fixed pairs of the library's index that list words.
std::vector<TPoint> FixedPairs(const THmParyTypowSlowa& index) {
  std::vector<TPoint> pairs;
  for (const auto& [a, inner] : index) {
    for (const auto& [b, words] : inner) {
      // Pushed with the inner key first, the reverse of the index's own order, so the drawer has
      // to find the larger type itself.
      if (!words.empty()) pairs.push_back({b, a});
    }
  }
  return pairs;
}

TEST(DrawingProperties, DrainingReturnsEveryWordOfThePairsOnce) {
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    GeneratedLibrary lib(seed, {.words = 30 + static_cast<int32_t>(seed)});
    TDrawingModule module{{}, nullptr, TRandomGenerator(seed)};
    lib.FillModule(module);
    std::vector<TPoint> pairs = FixedPairs(module.wordIndex);
    // One pair alone, then all pairs together.
    for (const std::vector<TPoint>& chosen : {std::vector<TPoint>{pairs[seed % pairs.size()]}, pairs}) {
      // A word with items of several types is listed under several pairs; the set holds it once,
      // as the drawer should hand it out once.
      std::set<CSlowoExtended*> expected;
      for (const TPoint& p : chosen) {
        for (const auto& [w, n] : module.wordIndex[std::max(p.X, p.Y)][std::min(p.X, p.Y)]) expected.insert(w);
      }
      // Each run gets a new drawer, because the words used up by the single pair would otherwise
      // be missing from the run over all pairs.
      CRandomSlowa drawer(module, chosen, {1, 2, 3}, {}, nullptr, kPatient);
      // A multiset keeps repeats, so the size check below notices a word drawn twice, which the
      // comparison of sets would hide.
      std::multiset<CSlowoExtended*> drawn;
      int32_t a = 0, b = 0;
      while (CSlowoExtended* w = drawer.DrawWord(&a, &b, 1, false, false)) {
        ASSERT_TRUE(module.wordIndex[a][b].contains(w)) << seed;
        drawn.insert(w);
      }
      EXPECT_EQ(std::set<CSlowoExtended*>(drawn.begin(), drawn.end()), expected) << seed;
      EXPECT_EQ(drawn.size(), expected.size()) << seed;
    }
  }
}

TEST(DrawingProperties, LeastShownComesBeforeMoreShown) {
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    GeneratedLibrary lib(seed, {.words = 40, .types = {1, 2}, .maxItems = 3, .maxCount = 4});
    TDrawingModule module{{}, nullptr, TRandomGenerator(seed)};
    lib.FillModule(module);
    for (const TPoint& pair : FixedPairs(module.wordIndex)) {
      CRandomSlowa drawer(module, {pair}, {1, 2}, {}, nullptr, kPatient);
      // Starting at -1 lets a first word with count 0 pass.
      int32_t a = 0, b = 0, last = -1;
      while (CSlowoExtended* w = drawer.DrawWord(&a, &b, 1, false, false)) {
        const int32_t count = OccurrenceCount(w);
        // Counting is off, so the counts stand still during the run. maxCount is 4, below the
        // threshold of 5 above which a set starts over at 1 and the order would break.
        EXPECT_GE(count, last) << seed;
        last = count;
      }
    }
  }
}

TEST(DrawingProperties, FreshDrawersKeepCountsWithinOne) {
  for (uint32_t seed = 1; seed <= kSeeds / 4; ++seed) {
    GeneratedLibrary lib(seed, {.words = 25, .types = {1}, .maxItems = 1, .maxCount = 0});
    TDrawingModule module{{}, nullptr, TRandomGenerator(seed)};
    lib.FillModule(module);
    // With 25 words starting at 0, 150 draws bring each to 6; the next draw resets them to 1 and
    // raises one to 2. Another 125 draws lead to a second reset, so 300 draws pass through two of
    // them.
    for (int draw = 0; draw < 300; ++draw) {
      CRandomSlowa drawer(module, {{1, 1}}, {1}, {}, nullptr, kPatient);
      int32_t a = 0, b = 0;
      ASSERT_NE(drawer.DrawWord(&a, &b, 1, true, false), nullptr);
      int32_t low = INT32_MAX, high = 0;
      for (CSlowoExtended* w : lib.words) {
        low = std::min(low, OccurrenceCount(w));
        high = std::max(high, OccurrenceCount(w));
      }
      ASSERT_LE(high - low, 1) << seed << " " << draw;
      // A least count of 5 is not yet above the threshold, so such a word is still raised, to 6 at
      // most.
      ASSERT_LE(high, CRandomSlowa::kResetThreshold + 1);
    }
  }
}

TEST(DrawingProperties, NoAllowedPairEndsAtOnce) {
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    GeneratedLibrary lib(seed, {.words = 20, .types = {1, 2, 3}});
    lib.library.Type(9);  // a media type that no word offers
    TDrawingModule module{{}, nullptr, TRandomGenerator(seed)};
    lib.FillModule(module);
    // Open pairs with allowed types that offer nothing, or none at all.
    for (std::vector<int32_t> allowed : {std::vector<int32_t>{8, 9}, std::vector<int32_t>{}}) {
      for (TPoint pair : {TPoint{0, 0}, TPoint{1, 0}, TPoint{0, 8}}) {
        CRandomSlowa drawer(module, {pair}, allowed, {}, nullptr, kPatient);
        int32_t a = 0, b = 0;
        try {
          EXPECT_EQ(drawer.DrawWord(&a, &b, 1, true, false), nullptr);
        } catch (const ENoFound&) {
        }
        // Stands after the handler so that it runs for null and for ENoFound alike. The six
        // drawers of a seed share one generator, so the limit covers their draws together.
        EXPECT_LT(module.random.Draws(), 100000u);
      }
    }
  }
}

TEST(DrawingProperties, OpenPairsNeverRepeatAndEnd) {
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    GeneratedLibrary lib(seed, {.words = 30, .types = {1, 2, 3, 4}});
    TDrawingModule module{{}, nullptr, TRandomGenerator(seed)};
    lib.FillModule(module);
    // 4 is not allowed: words only reachable through it stay undrawn.
    CRandomSlowa drawer(module, {{2, 0}, {0, 0}}, {1, 2, 3}, {}, nullptr, kPatient);
    std::set<CSlowoExtended*> drawn;
    bool ended = false;
    for (int call = 0; call < 500 && !ended; ++call) {
      int32_t a = 0, b = 0;
      try {
        CSlowoExtended* w = drawer.DrawWord(&a, &b, 1, false, false);
        if (!w) {
          ended = true;
          continue;
        }
        // insert reports false for a word already in the set, which would mean a repeat.
        EXPECT_TRUE(drawn.insert(w).second) << seed;
        EXPECT_NE(a, 4);
        EXPECT_NE(b, 4);
      } catch (const ENoFound&) {
        // The type walks of an open side may find nothing from a given start.
      }
    }
    EXPECT_TRUE(ended) << seed;
  }
}

using TieRule = DrawerFixture;

// Among N words with |L| of them least shown, the first of L in the set's
// order wins whenever the random candidate is not in L: (N - |L| + 1) / N.
TEST_F(TieRule, FavoursTheFirstLeastShownWord) {
  module.random = TRandomGenerator(2026);
  const std::vector<CSlowoExtended*> words = Pair(1, 1, {3, 1, 2, 1, 4, 3, 1, 2, 5, 3});  // least 1 at 2, 4, 7
  constexpr int kDraws = 20000;
  std::map<CSlowoExtended*, int> wins;
  for (int i = 0; i < kDraws; ++i) {
    int32_t a = 0, b = 0;
    // A new drawer with counting off finds the same counts and no used words each time, so the
    // draws are independent trials of one situation.
    ++wins[Drawer({{1, 1}}, {1})->DrawWord(&a, &b, 1, false, false)];
  }
  const double n = 10, least = 3;
  // words[1] wins when the candidate is itself or one of the 7 words not least shown: (10 - 3 + 1)
  // / 10 = 0.8. The other two win only as the candidate, 0.1 each. Over 20000 draws the standard
  // deviation is below 0.003, so 0.015 leaves ample room. This relies on the set's order putting
  // words[1] before words[3] and words[6].
  EXPECT_NEAR(wins[words[1]] / double(kDraws), (n - least + 1) / n, 0.015);
  EXPECT_NEAR(wins[words[3]] / double(kDraws), 1 / n, 0.015);
  EXPECT_NEAR(wins[words[6]] / double(kDraws), 1 / n, 0.015);
  // The three shares make up the total, so no word with a higher count ever won.
  EXPECT_EQ(wins[words[1]] + wins[words[3]] + wins[words[6]], kDraws);
}

}  // namespace
}  // namespace rivo::test
