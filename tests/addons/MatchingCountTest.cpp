// The count of usable material over the matching-type rows: the worked
// cases in a table, and a property check against an oracle that knows
// nothing of the boxes: the order of the rows and repeated rows change
// nothing, and no box without a selection leaves a -1 key in the index.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/shell/MatchingRows.h"
#include "app/shell/MatchingTypeCount.h"
#include "platform/forms/Form.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/STypyDopasowan.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"

namespace {

using shell::MatchingRows;

// A side of a row: an entry index of its box, -1 for none.
struct Row {
  // Entries follow the box, not the type ids: where "wszystkie" is entry 0, entry 1 is type 1 and
  // entry 2 is type 4.
  int left;
  int right;
};

struct Case {
  const char* name;
  bool rightSide;
  int rowCount;  // the row-count box's entry index + 1, 0 for none selected
  std::vector<Row> rows;
  // (a, b, word, count)
  std::vector<std::tuple<int, int, int, int>> index;
  int combinations;
  int words;
};

// Builds the rows on a headless window without the main window. The index is a member, and gtest
// makes a new fixture for each test, so nothing carries over.
class MatchingCount : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    screen = std::make_unique<CScreen>();
    skin = std::make_unique<CAppBitmaps>(screen.get());
    host = std::make_unique<TForm>(platform::WindowOptions{L"test", {0, 0, 640, 480}, false});
    form = std::make_unique<CGraphicForm>(host.get());
    group = new CGraphicGroup(form.get());
    for (int id : {1, 2, 4, 5}) {
      auto type =
          std::make_unique<CTypMultimediaExtended>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
      type->idTypu.SetInteger(id);
      type->nazwaWyswietlana.SetString(L"typ " + std::to_wstring(id));
      types[id] = std::move(type);
    }
    rows = std::make_unique<MatchingRows>(&types, *skin, *screen, index);
    for (auto& w : wordStore) w = std::make_unique<CSlowoExtended>();
  }
  void TearDown() override {
    // The rows go before the form that holds their controls, and the form before its host window.
    // The skin and screen they were built with are members and outlive all three.
    rows.reset();
    form.reset();
    host.reset();
  }
  // Both sides offer "wszystkie" (entry 0), then the types 1 and 4
  // (entries 1 and 2); without the right side that box has no "wszystkie".
  STypyDopasowan& Build(bool rightSide) {
    // Each setting sits on the heap, so the reference returned stays valid when a later call grows
    // the vector; the property test holds two at once.
    auto& s = *settings.emplace_back(std::make_unique<STypyDopasowan>());
    s.SetLabelParent(group);
    s.rightSideShown = rightSide;
    rows->BuildMatchingRows(s, true, {1, 4}, {1, 4}, rightSide);
    return s;
  }
  CSlowoExtended* Word(int i) { return wordStore[static_cast<size_t>(i)].get(); }
  void Apply(STypyDopasowan& s, int rowCount, const std::vector<Row>& chosen) {
    // A row count of 0 becomes index -1, no selection. Only the boxes of the rows passed in are
    // set; further rows keep their earlier entries. Setting an index is not a user's pick, so the
    // caller recounts itself.
    s.rowCountBox->SetItemIndex(rowCount - 1);
    for (size_t i = 0; i < chosen.size(); ++i) {
      s.leftBoxes[i]->SetItemIndex(chosen[i].left);
      s.rightBoxes[i]->SetItemIndex(chosen[i].right);
    }
  }
  bool HasNegativeKey() const {
    for (const auto& [a, inner] : index) {
      if (a < 0) return true;
      for (const auto& [b, words] : inner)
        if (b < 0) return true;
    }
    return false;
  }

  std::unique_ptr<CScreen> screen;
  std::unique_ptr<CAppBitmaps> skin;
  std::unique_ptr<TForm> host;
  std::unique_ptr<CGraphicForm> form;
  CGraphicGroup* group = nullptr;
  THmTypyMultimediowExt types;
  THmParyTypowSlowa index;
  std::unique_ptr<MatchingRows> rows;
  std::vector<std::unique_ptr<STypyDopasowan>> settings;
  std::array<std::unique_ptr<CSlowoExtended>, 8> wordStore;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Word A (0): 2 pictures, 1 narrator; word B (1): 1 picture, 3 narrators.
const std::vector<std::tuple<int, int, int, int>> kAB = {{4, 1, 0, 2}, {4, 1, 1, 3}, {1, 1, 0, 3},
                                                         {1, 1, 1, 1}, {4, 4, 0, 1}, {4, 4, 1, 6}};

// The sums follow from kAB. Keys have the larger type first, so picture with narrator is 4/1: 2 +
// 3 = 5, and swapping the sides adds nothing. Pairs within one type count n(n + 1) / 2, so three
// items give 6. In the hidden right box entry 1 is type 4, yet both types count: 1/1 gives 3 + 1
// and 4/1 gives 2 + 3, together 9.
const Case kCases[] = {
    {"OneRowPictureNarrator", true, 1, {{1, 2}}, kAB, 5, 2},
    {"BothOrdersCountOnce", true, 2, {{1, 2}, {2, 1}}, kAB, 5, 2},
    {"AllTypesTwice", true, 2, {{0, 0}, {0, 0}}, kAB, 2 + 3 + 3 + 1 + 1 + 6, 2},
    {"ThreeItemsOfOneType", true, 1, {{1, 1}}, {{1, 1, 2, 6}}, 6, 1},
    {"UnselectedSideAddsNothing", true, 2, {{-1, 2}, {2, 2}}, kAB, 7, 2},
    {"RowTwoIgnored", true, 1, {{2, 2}, {1, 2}}, kAB, 7, 2},
    {"HiddenRightBoxOffersItsTypes", false, 1, {{1, 1}}, kAB, 3 + 1 + 2 + 3, 2},
    {"EmptyIndex", true, 2, {{0, 0}, {1, 2}}, {}, 0, 0},
    {"NoRowCount", true, 0, {{1, 2}}, kAB, 0, 0},
};

class MatchingCountTable : public MatchingCount, public ::testing::WithParamInterface<Case> {};

TEST_P(MatchingCountTable, CountsCombinationsAndDistinctWords) {
  const Case& c = GetParam();
  for (const auto& [a, b, word, n] : c.index) index[a][b][Word(word)] = n;
  STypyDopasowan& s = Build(c.rightSide);
  Apply(s, c.rowCount, c.rows);
  shell::RecountMatchingTypes(s, index);
  EXPECT_EQ(s.GetChosenCombinations(), c.combinations);
  EXPECT_EQ(s.GetChosenWords(), c.words);
  EXPECT_FALSE(HasNegativeKey());
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchingCountTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The recount's lookup inserts, so asking for 4/1 in an empty index leaves an empty map behind. A
// pair's presence in the index is therefore no sign of material.
TEST_F(MatchingCount, ALookedUpPairStaysAsAnEmptyMap) {
  STypyDopasowan& s = Build(true);
  Apply(s, 1, {{1, 2}});
  shell::RecountMatchingTypes(s, index);
  ASSERT_TRUE(index.contains(4));
  EXPECT_TRUE(index[4].contains(1));
  EXPECT_TRUE(index[4][1].empty());
  EXPECT_EQ(s.GetChosenCombinations(), 0);
}

// The oracle: the types a side names, read from what the boxes were built
// with, never from the boxes themselves.
std::vector<int> SideTypes(int entry, bool offersAll) {
  const std::vector<int> listed = {1, 4};
  if (entry < 0) return {};
  if (offersAll) return entry == 0 ? listed : std::vector<int>{listed[static_cast<size_t>(entry - 1)]};
  return {listed[static_cast<size_t>(entry)]};
}

TEST_F(MatchingCount, OrderAndRepeatedRowsChangeNothing) {
  STypyDopasowan& withRight = Build(true);
  STypyDopasowan& withoutRight = Build(false);
  std::mt19937 random(20261215);
  for (int round = 0; round < 200; ++round) {
    index.clear();
    std::uniform_int_distribution<int> count(1, 6);
    // Type 5 has material but no box offers it, so it must not reach the sum. Keys with b above a
    // are left out because the index stores a pair under its larger type.
    for (int a : {1, 4, 5})
      for (int b : {1, 4, 5})
        if (b <= a)
          for (int w = 0; w < 8; ++w)
            if (random() % 3 == 0) index[a][b][Word(w)] = count(random);
    // The recount can add empty maps to the index, so the oracle reads a copy taken before it.
    const THmParyTypowSlowa before = index;
    const bool rightSide = random() % 2 == 0;
    const int rowCount = 1 + static_cast<int>(random() % 4);
    std::vector<Row> chosen(4);
    // The cast comes before the subtraction so that -1 stays negative. The range is -1 to 2, or -1
    // to 1 on a right box without "wszystkie", whose last entry is 1.
    for (Row& r : chosen)
      r = {static_cast<int>(random() % 4) - 1, static_cast<int>(random() % (rightSide ? 4 : 3)) - 1};

    // Oracle over the used rows.
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < rowCount; ++i) {
      const std::vector<int> lefts = SideTypes(chosen[static_cast<size_t>(i)].left, true);
      // A hidden right side stands for both types whatever its box has selected, even for nothing.
      const std::vector<int> rights =
          rightSide ? SideTypes(chosen[static_cast<size_t>(i)].right, true) : std::vector<int>{1, 4};
      for (int x : lefts)
        for (int y : rights) pairs.insert({std::max(x, y), std::min(x, y)});
    }
    int sum = 0;
    std::set<const CSlowoExtended*> words;
    // The set has already merged pairs named by several rows or in both orders, so each is summed
    // once. A word found under several pairs still counts as one.
    for (const auto& [a, b] : pairs) {
      auto outer = before.find(a);
      if (outer == before.end()) continue;
      auto inner = outer->second.find(b);
      if (inner == outer->second.end()) continue;
      for (const auto& [word, n] : inner->second) {
        sum += n;
        words.insert(word);
      }
    }

    // Just the used rows are shuffled: moving one past rowCount would change the result.
    std::vector<Row> shuffled(chosen.begin(), chosen.begin() + rowCount);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    std::vector<Row> repeated = shuffled;
    repeated.resize(4, shuffled.front());
    for (const std::vector<Row>& variant : {chosen, shuffled, repeated}) {
      STypyDopasowan& s = rightSide ? withRight : withoutRight;
      // When a variant has fewer than four rows, the unused boxes keep the entries of the variant
      // before, which must not count.
      Apply(s, rowCount, variant);
      shell::RecountMatchingTypes(s, index);
      ASSERT_EQ(s.GetChosenCombinations(), sum) << "round " << round;
      ASSERT_EQ(s.GetChosenWords(), static_cast<int>(words.size())) << "round " << round;
      ASSERT_FALSE(HasNegativeKey()) << "round " << round;
    }
  }
}

}  // namespace
