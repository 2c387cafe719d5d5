// The drawer's candidate search: the type walks, the counts of what a pair
// still offers and the least-count search with its reset.
#include "shared/drawing/ENoFound.h"
#include "shared/drawing/LeastOccurrences.h"
#include "tests/drawing/DrawerFixture.h"

namespace rivo::test {
namespace {

using CandidateSearchTest = DrawerFixture;

std::wstring MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ENoFound& e) {
    return e.Message();
  }
  return L"(nothing raised)";
}

TEST_F(CandidateSearchTest, PartnerOfAllowedPairIsTheStartItself) {
  Pair(4, 2, {0});
  auto drawer = Drawer({{2, 0}});
  EXPECT_EQ(drawer->FindPartnerType(2, 4, 4), 4);
  // The fixed type twice looks at [b][b] first.
  Pair(2, 2, {0});
  EXPECT_EQ(drawer->FindPartnerType(2, 2, 2), 2);
}

TEST_F(CandidateSearchTest, PartnerSearchMessages) {
  Pair(1, 1, {0});
  auto drawer = Drawer({{5, 0}}, {3, 5});
  // [5][3] is created, the walk comes back to 3 at once.
  EXPECT_EQ(MessageOf([&] { drawer->FindPartnerType(5, 3, 3); }), L"Przeszukano wszystko ! nie umie znaleźć typu");
  EXPECT_TRUE(module.wordIndex[5].contains(3));
  EXPECT_TRUE(module.wordIndex[5][3].empty());
  // 2 is not allowed and no key of [5]: the exact spelling is kept.
  EXPECT_EQ(MessageOf([&] { drawer->FindPartnerType(5, 2, 2); }), L"Nie moge znaleść typu");
  EXPECT_EQ(MessageOf([&] { drawer->PickTypePair(1, 2, 1); }), L"Nie znaleziono słowa");
}

TEST_F(CandidateSearchTest, PickTypePairMovesToTheNextFirstType) {
  Pair(3, 1, {0});
  auto drawer = Drawer({{0, 0}}, {1, 3});
  // 2 is not allowed: its search fails and the next outer key, 3, is tried.
  EXPECT_EQ(drawer->PickTypePair(2, 1, 2), (CRandomSlowa::TTypePair{3, 1}));
}

TEST_F(CandidateSearchTest, CountsLeaveOutUsedWordsButPartnersStay) {
  auto words = Pair(4, 2, {0, 0});
  Pair(2, 1, {0});
  Pair(9, 9, {0, 0, 0});
  auto drawer = Drawer({{2, 0}});
  EXPECT_EQ(drawer->CountAllPairWords(), 6);
  const int32_t first = module.wordIndex.begin()->first;
  // The walk over the outer keys never meets 1, a key below 2.
  EXPECT_EQ(drawer->CountPartnerWords(2, first, first), 2);
  drawer->usedWords[4][2][words[0]] = 1;
  drawer->usedWords[4][2][words[1]] = 1;
  EXPECT_EQ(drawer->CountAllPairWords(), 4);
  EXPECT_EQ(drawer->CountPartnerWords(2, module.wordIndex.begin()->first, module.wordIndex.begin()->first), 0);
  EXPECT_EQ(drawer->FindPartnerType(2, 4, 4), 4);
  EXPECT_TRUE(drawer->IsWordUsed(words[0]));
  EXPECT_FALSE(drawer->IsWordUsed(Word()));
}

TEST_F(CandidateSearchTest, AllowedTypeDrawNeverEndlessNorOutside) {
  Pair(2, 1, {0});
  auto drawer = Drawer({{0, 0}}, {2, 6});
  for (int i = 0; i < 50; ++i) {
    const int32_t t = drawer->DrawAllowedType();
    EXPECT_TRUE(t == 2 || t == 6);
  }
  auto none = Drawer({{0, 0}}, {42});
  EXPECT_EQ(MessageOf([&] { none->DrawAllowedType(); }), L"Nie moge znaleść typu");
}

TEST_F(CandidateSearchTest, WordWithoutARecordIsCountedOnlyInTheTable) {
  CSlowoExtended* w = Word(-1);
  module.wordIndex[1][1][w] = 1;
  Drawer({{1, 1}})->IncrementOccurrence(w, false);
  EXPECT_EQ(w->occurrence, nullptr);
}

struct LeastCase {
  std::vector<int32_t> counts;
  std::vector<bool> skipped;
  int32_t least, number;
  bool reset;
};

TEST_F(CandidateSearchTest, LeastOccurrences) {
  const LeastCase cases[] = {
      {{3, 1, 1, 7}, {}, 1, 2, false},
      {{6, 9, 7}, {}, 1, 3, true},
      {{6, 5, 9}, {}, 5, 1, false},
      {{1, 4, 2}, {true, false, false}, 2, 1, false},
      {{9, 4}, {false, true}, 9, 1, false},
      {{}, {}, 1, 0, true},
  };
  for (const LeastCase& c : cases) {
    TSlowoExt1Wymiar set;
    std::vector<CSlowoExtended*> skip;
    for (size_t i = 0; i < c.counts.size(); ++i) {
      CSlowoExtended* w = Word(c.counts[i]);
      set[w] = 1;
      if (i < c.skipped.size() && c.skipped[i]) skip.push_back(w);
    }
    bool resetCalled = false;
    auto [least, number] = FindLeastOccurrences(
        set, [&](const CSlowoExtended* w) { return std::find(skip.begin(), skip.end(), w) != skip.end(); },
        CRandomSlowa::kResetThreshold, [&](const TSlowoExt1Wymiar&, int32_t v) {
          resetCalled = true;
          EXPECT_EQ(v, CRandomSlowa::kResetValue);
        });
    EXPECT_EQ(least, c.least) << c.counts.size();
    EXPECT_EQ(number, c.number) << c.counts.size();
    EXPECT_EQ(resetCalled, c.reset) << c.counts.size();
  }
}

}  // namespace
}  // namespace rivo::test
