// The index of selected media combinations as checks and unchecks of media
// items keep it, and the property that unchecking everything leaves nothing.
#include <gtest/gtest.h>

#include <random>

#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SelectionIndex.h"
#include "shared/model/SlowoExtended.h"
#include "shared/ui/Counter.h"
#include "shared/ui/GraphicListCell.h"
#include "tests/support/LibraryBuilder.h"

namespace {

using rivo::test::IndexEntry;
using rivo::test::MemoryLibrary;
using rivo::test::SelectionIndexEntries;
using Entries = std::vector<IndexEntry>;

// One SetChecked call and the whole index expected after it. Steps build on each other, so
// changing or removing one shifts what the later ones must expect.
struct Step {
  const char* item;
  const char* word;
  uint8_t state;
  // Entries read larger type, smaller type, word id, count. With P1, P2 and S checked for W, {1,
  // 1, 1, 3} counts P1, P2 and their pair, {4, 1, 1, 2} counts S with either picture, and {4, 4,
  // 1, 1} counts S by itself.
  Entries expected;
};

// Words W (1) and V (2); pictures P1, P2 (type 1) and a sound S (type 4),
// all shown by both words.
struct TwoWords {
  // Must stay the first member: the pointers below are initialised in declaration order by calls
  // on it.
  MemoryLibrary lib;
  CSlowoExtended* W = lib.Word(1);
  CSlowoExtended* V = lib.Word(2);
  CMultimediaExtended* P1 = lib.Media(11, 1);
  CMultimediaExtended* P2 = lib.Media(12, 1);
  CMultimediaExtended* S = lib.Media(13, 4);
  TwoWords() {
    for (CSlowoExtended* w : {W, V}) lib.Link(w, P1).Link(w, P2).Link(w, S);
  }
  // Any name other than P1 and P2 gives S, just as Word gives V for anything but W.
  CMultimediaExtended* Item(const std::string& n) { return n == "P1" ? P1 : n == "P2" ? P2 : S; }
  CSlowoExtended* Word(const std::string& n) { return n == "W" ? W : V; }

  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(s.state ? "check " : "uncheck ") + s.item + " for " + s.word);
      Item(s.item)->SetChecked(s.state, Word(s.word));
      // Compares the complete index, so an entry wrongly left or added for the other word fails
      // the step too.
      EXPECT_EQ(SelectionIndexEntries(), s.expected);
    }
  }
};

TEST(SelectionIndex, CountsCombinationsOfTheItemsCheckedForEachWord) {
  struct Scenario {
    const char* name;
    std::vector<Step> steps;
  };
  // For n items of one type checked for a word the count is n(n+1)/2, and for two different types
  // it is the product of their numbers. Unchecking P1 in the first scenario takes 1/1 from 3 to 1
  // and 4/1 from 2 to 1, while 4/4 stays at 1.
  const std::vector<Scenario> scenarios = {
      {"two pictures and a sound of one word",
       {{"P1", "W", 1, {{1, 1, 1, 1}}},
        {"P2", "W", 1, {{1, 1, 1, 3}}},
        {"S", "W", 1, {{1, 1, 1, 3}, {4, 1, 1, 2}, {4, 4, 1, 1}}},
        {"P1", "W", 0, {{1, 1, 1, 1}, {4, 1, 1, 1}, {4, 4, 1, 1}}},
        {"P2", "W", 0, {{4, 4, 1, 1}}},
        {"S", "W", 0, {}}}},
      {"checking twice changes nothing; unchecking what is not checked neither",
       {{"P1", "W", 1, {{1, 1, 1, 1}}},
        {"P1", "W", 1, {{1, 1, 1, 1}}},
        {"S", "W", 0, {{1, 1, 1, 1}}}}},
      {"a partner checked only for another word does not count",
       {{"P2", "V", 1, {{1, 1, 2, 1}}},
        {"P1", "W", 1, {{1, 1, 1, 1}, {1, 1, 2, 1}}},
        {"P2", "V", 0, {{1, 1, 1, 1}}},
        {"P1", "W", 0, {}}}},
      {"a shared item checked for two words, then unchecked for one",
       {{"P1", "W", 1, {{1, 1, 1, 1}}},
        {"S", "V", 1, {{1, 1, 1, 1}, {4, 4, 2, 1}}},
        {"P1", "V", 1, {{1, 1, 1, 1}, {1, 1, 2, 1}, {4, 1, 2, 1}, {4, 4, 2, 1}}},
        {"P1", "W", 0, {{1, 1, 2, 1}, {4, 1, 2, 1}, {4, 4, 2, 1}}}}},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    // A fresh library for each scenario. The second scenario ends with P1 still checked and the
    // third expects no trace of it, so the global index has to start empty with every new library.
    TwoWords lib;
    lib.Run(scenario.steps);
  }
}

TEST(SelectionIndex, KeepsEmptiedMapsAndNeverFilesASmallerTypeFirst) {
  TwoWords lib;
  lib.P1->SetChecked(1, lib.W);
  lib.S->SetChecked(1, lib.W);
  // A picture with a sound is filed under [4][1], larger type first. The contains test comes first
  // so that operator[] is reached only for a key that exists.
  EXPECT_FALSE(SelectionIndex.contains(1) && SelectionIndex[1].contains(4));
  lib.S->SetChecked(0, lib.W);
  lib.P1->SetChecked(0, lib.W);
  // Unchecking removes the word's entry but leaves the maps around it. This has to be an ASSERT,
  // because the next line would otherwise index a key that was not found.
  ASSERT_TRUE(SelectionIndex.contains(4) && SelectionIndex[4].contains(1));
  EXPECT_TRUE(SelectionIndex[4][1].empty());
  EXPECT_TRUE(SelectionIndex[1][1].empty());
}

TEST(SelectionIndex, WordsKeepTheOrderTheyWereEnteredInAndCopiesKeepIt) {
  MemoryLibrary lib;
  std::vector<CSlowoExtended*> order;
  // Ids and addresses in an order unlike the order of checking.
  for (int id : {7, 3, 9, 1, 5, 8, 2}) {
    CSlowoExtended* w = lib.Word(id);
    lib.Link(w, lib.Media(100 + id, 1));
    order.push_back(w);
  }
  // The fixed seed repeats the same order on every run.
  std::shuffle(order.begin(), order.end(), std::mt19937(42));
  for (CSlowoExtended* w : order) w->SetCheckState(1);
  // Unchecking drops the word's entry and checking enters it anew at the end. The rotate below
  // does the same to the expected order: a b c d e f g becomes a b d e f g c.
  order[2]->SetCheckState(0);
  order[2]->SetCheckState(1);
  std::rotate(order.begin() + 2, order.begin() + 3, order.end());

  // Copy construction and copy assignment are both exercised, since either could lose the order of
  // entry.
  const THmParyTypowSlowa copy = SelectionIndex;
  THmParyTypowSlowa assigned;
  assigned = copy;
  for (const THmParyTypowSlowa* index : std::vector<const THmParyTypowSlowa*>{&SelectionIndex, &copy, &assigned}) {
    std::vector<CSlowoExtended*> seen;
    for (const auto& [word, count] : index->at(1).at(1)) seen.push_back(word);
    EXPECT_EQ(seen, order);
  }
  EXPECT_TRUE(copy == SelectionIndex);
  // Word 7 leaves the live index after the copy was taken, so the copy must still hold all seven
  // words.
  lib.words.at(7)->SetCheckState(0);
  EXPECT_EQ(copy.at(1).at(1).size(), order.size()) << "a copy is independent";
}

// Any sequence of checks and unchecks of items, words and groups, followed by
// unchecking every word, leaves no word in the index and every tally at 0.
TEST(SelectionIndex, UncheckingEverythingAfterAnySequenceLeavesNothing) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Gives 0 to n - 1. n must be at least 1, as n - 1 would wrap around for 0.
    auto pick = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    MemoryLibrary lib;
    std::vector<CCounter*> typeCounters;
    for (int t : {1, 2, 4}) typeCounters.push_back(&lib.TypeCounter(t));
    std::vector<CSlowoExtended*> words;
    std::vector<CMultimediaExtended*> items;
    for (int i = 1; i <= 12; ++i) items.push_back(lib.Media(i, std::vector<int>{1, 2, 4, 5}[pick(4)]));
    CGrupaExtended* root = lib.Group(1);
    // Three levels: 2 and 3 lie under the root and 4 lies under 2, so a change in group 4 has two
    // ancestors to reach.
    std::vector<CGrupaExtended*> groups = {root, lib.Group(2, root), lib.Group(3, root)};
    groups.push_back(lib.Group(4, groups[1]));
    for (int i = 1; i <= 8; ++i) {
      CSlowoExtended* w = lib.Word(i);
      // Every word has items and every group words, so each state comes from
      // the items below it.
      // (the linking never links an item to a word twice).
      std::vector<CMultimediaExtended*> mine = items;
      std::shuffle(mine.begin(), mine.end(), random);
      // Links one to four items, taken from distinct positions 4 down to 1 of the shuffled list.
      for (size_t n = 1 + pick(4); n > 0; --n) lib.Link(w, mine[n]);
      // Words 1 to 4 fill the four groups one by one, so no group depends on the random membership
      // below to have a word.
      if (i <= static_cast<int>(groups.size())) lib.Member(w, groups[i - 1]);
      if (pick(2)) lib.Member(w, groups[pick(groups.size())]);
      words.push_back(w);
      lib.CheckCell(w);
    }
    for (CSlowoExtended* w : words) {
      // Cells are attached at random, so shown and unshown words and items both pass through the
      // counters.
      if (pick(2)) w->AddCell(lib.CheckCell(w));
      for (CMultimediaExtended* item : w->mediaItems) {
        if (pick(2)) item->AddCell(lib.CheckCell(w));
      }
    }

    for (int op = 0; op < 200; ++op) {
      const auto state = static_cast<uint8_t>(pick(2));
      switch (pick(3)) {
        case 0: {
          CSlowoExtended* w = words[pick(words.size())];
          w->mediaItems[pick(w->mediaItems.size())]->SetChecked(state, w);
          break;
        }
        case 1:
          words[pick(words.size())]->SetCheckState(state);
          break;
        default:
          // Groups also receive state 2, the partly checked state, which the other two operations
          // do not pass.
          groups[pick(groups.size())]->SetCheckState(static_cast<uint8_t>(pick(3)));
          break;
      }
    }
    // Only words are unchecked here; the items, groups and counters tested below have to follow
    // from that.
    for (CSlowoExtended* w : words) w->SetCheckState(0);

    EXPECT_EQ(SelectionIndexEntries(), Entries{});
    EXPECT_EQ(CSlowoExtended::GetSelectedWords(), std::vector<CSlowoExtended*>{});
    EXPECT_EQ(lib.selectionCounter.counter1, 0);
    EXPECT_EQ(lib.selectionCounter.counter3, 0);
    for (CCounter* c : typeCounters) {
      EXPECT_EQ(c->counter1, 0);
      EXPECT_EQ(c->counter3, 0);
    }
    // Exactly 0 is required, so the -1 of a word forced to the partly state may not survive
    // either.
    for (CSlowoExtended* w : words) EXPECT_EQ(w->checkedMedia, 0);
    for (CMultimediaExtended* item : items) EXPECT_EQ(item->checkState, 0);
    for (CGrupaExtended* g : groups) {
      EXPECT_EQ(g->GetCheckState(), 0) << g->idGrupy.AsInteger();
      EXPECT_LE(std::max({g->checkedWords, g->partlyWords, g->checkedSubgroups, g->partlySubgroups}), 0);
    }
  }
}

}  // namespace
