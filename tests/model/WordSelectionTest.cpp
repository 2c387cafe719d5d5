// Check states of words: derived from their checked media items, shown in
// their cells, counted by the selection counter, and listed in selection order.
#include <gtest/gtest.h>

#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/ui/GraphicListCell.h"
#include "tests/support/LibraryBuilder.h"

namespace {

using rivo::test::MemoryLibrary;
using Words = std::vector<CSlowoExtended*>;

// A word's state is 0 with no item checked, 1 with all of them and 2 in between.
TEST(WordSelection, StateFollowsTheCheckedItemsAndTheWordLeavesTheListAtZero) {
  MemoryLibrary lib;
  CSlowoExtended* w = lib.Word(1);
  CMultimediaExtended* items[] = {lib.Media(1, 1), lib.Media(2, 1), lib.Media(3, 4)};
  for (CMultimediaExtended* item : items) lib.Link(w, item);
  CGraphicListCellCheck* cell = lib.CheckCell(w);
  w->AddCell(cell);
  // The same cell is added twice on purpose: counter1 must still count the word once.
  w->AddCell(cell);

  struct Row {
    int item;
    uint8_t state;
    uint8_t wordState;
    int32_t counter;
    bool listed;
  };
  // The rows run in sequence on one word. The third checks the last of three items and gives state
  // 1; the fifth checks item 2 a second time and leaves the counter at 2; the last unchecks the
  // only item left, which takes the word off the list.
  const Row rows[] = {
      {0, 1, 2, 1, true}, {1, 1, 2, 2, true}, {2, 1, 1, 3, true},
      {1, 0, 2, 2, true}, {2, 1, 2, 2, true}, {2, 0, 2, 1, true}, {0, 0, 0, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("item " + std::to_string(r.item) + " to " + std::to_string(r.state));
    items[r.item]->SetChecked(r.state, w);
    EXPECT_EQ(w->GetCheckState(), r.wordState);
    EXPECT_EQ(w->checkedMedia, r.counter);
    EXPECT_EQ(cell->state, r.wordState);
    EXPECT_EQ(CSlowoExtended::GetSelectedWords(), r.listed ? Words{w} : Words{});
    EXPECT_EQ(lib.selectionCounter.counter3, r.listed ? 1 : 0);
    EXPECT_EQ(lib.selectionCounter.counter1, r.listed ? 1 : 0) << "the word is shown in a list";
  }
}

TEST(WordSelection, TheListKeepsTheOrderOfSelection) {
  MemoryLibrary lib;
  CSlowoExtended* A = lib.Word(1, L"A");
  CSlowoExtended* B = lib.Word(2, L"B");
  CSlowoExtended* C = lib.Word(3, L"C");
  // Each word needs an item of its own, because a word without items is not listed when checked.
  for (CSlowoExtended* w : {A, B, C}) lib.Link(w, lib.Media(w->idSlowa.AsInteger(), 1));
  for (CSlowoExtended* w : {A, B, C}) w->SetCheckState(1);

  struct Row {
    CSlowoExtended* word;
    uint8_t state;
    Words expected;
  };
  // A word checked again joins at the tail instead of returning to its old place: A, C without B
  // becomes C, then C, B, then C, B, A.
  const Row rows[] = {
      {B, 0, {A, C}}, {A, 0, {C}}, {B, 1, {C, B}}, {A, 1, {C, B, A}}, {A, 0, {C, B}}, {C, 0, {B}}, {B, 0, {}},
  };
  for (const Row& r : rows) {
    r.word->SetCheckState(r.state);
    EXPECT_EQ(CSlowoExtended::GetSelectedWords(), r.expected);
    // Both ends are null for an empty list; the emptiness test also keeps front() and back() from
    // being called on an empty vector.
    EXPECT_EQ(CSlowoExtended::selectionHead, r.expected.empty() ? nullptr : r.expected.front());
    EXPECT_EQ(CSlowoExtended::selectionTail, r.expected.empty() ? nullptr : r.expected.back());
  }
  EXPECT_EQ(lib.selectionCounter.counter3, 0);
}

TEST(WordSelection, MovesAWordNextToAnotherOne) {
  MemoryLibrary lib;
  Words w;
  for (int i = 1; i <= 4; ++i) {
    w.push_back(lib.Word(i));
    lib.Link(w.back(), lib.Media(i, 1));
    w.back()->SetCheckState(1);
  }
  CSlowoExtended* unlisted = lib.Word(9);
  struct Row {
    // Direction -1 puts the word before the target and 1 puts it after.
    int word, target, direction;
    std::vector<int> expected;  // indexes into w
  };
  // Every row starts from the order the previous one left. In the fourth, word 0 is taken out of
  // 0, 1, 2, 3 and put back after 2, giving 1, 2, 0, 3.
  const Row rows[] = {
      {3, 0, -1, {3, 0, 1, 2}},  // the tail before the head: the new head
      {3, 2, 1, {0, 1, 2, 3}},   // the head after the tail: the new tail
      {1, 2, 0, {0, 1, 2, 3}},   // already there
      {0, 2, 1, {1, 2, 0, 3}},   // into the middle
      {2, 2, 1, {1, 2, 0, 3}},   // a word next to itself: nothing
  };
  for (const Row& r : rows) {
    CSlowoExtended::MoveInSelection(w[r.word], w[r.target], r.direction);
    Words expected;
    for (int i : r.expected) expected.push_back(w[i]);
    EXPECT_EQ(CSlowoExtended::GetSelectedWords(), expected);
    // Head and tail are checked apart from the order, since a move at either end has to update
    // them as well.
    EXPECT_EQ(CSlowoExtended::selectionHead, expected.front());
    EXPECT_EQ(CSlowoExtended::selectionTail, expected.back());
  }
  CSlowoExtended::MoveInSelection(unlisted, w[0], 1);
  EXPECT_EQ(CSlowoExtended::GetSelectedWords().size(), 4u) << "a word that is not listed is not moved in";
}

TEST(WordSelection, ForcedPartlyStateAndWordsWithoutItems) {
  MemoryLibrary lib;
  CGrupaExtended* g = lib.Group(1);
  CSlowoExtended* forced = lib.Word(1);
  CSlowoExtended* bare = lib.Word(2);
  CMultimediaExtended* item = lib.Media(1, 1);
  lib.Link(forced, item).Link(forced, lib.Media(2, 1));
  lib.Member(forced, g).Member(bare, g);

  // Forcing state 2 stores -1 in checkedMedia in place of a count, and GetCheckState reports that
  // as 2. The selection counter includes the word although the list does not.
  forced->SetCheckState(2);
  EXPECT_EQ(forced->checkedMedia, -1);
  EXPECT_EQ(forced->GetCheckState(), 2);
  EXPECT_EQ(lib.selectionCounter.counter3, 1);
  EXPECT_TRUE(CSlowoExtended::GetSelectedWords().empty()) << "forcing lists nothing";
  // Checking one of the two items leaves the -1 standing; unchecking it again ends the forced
  // state, with a count of 0 and the word off the counter.
  item->SetChecked(1, forced);
  EXPECT_EQ(forced->checkedMedia, -1);
  item->SetChecked(0, forced);
  EXPECT_EQ(forced->checkedMedia, 0);
  EXPECT_EQ(forced->GetCheckState(), 0);
  EXPECT_EQ(lib.selectionCounter.counter3, 0);

  // With no items to check, the word stays at state 0 and unlisted, yet its group counts it as
  // checked until it is unchecked.
  bare->SetCheckState(1);
  EXPECT_EQ(bare->GetCheckState(), 0);
  EXPECT_TRUE(CSlowoExtended::GetSelectedWords().empty());
  EXPECT_EQ(g->checkedWords, 1);
  bare->SetCheckState(0);
  EXPECT_EQ(g->checkedWords, 0);
  // A state outside 0 to 2 leaves the word's count at 0.
  bare->SetCheckState(7);
  EXPECT_EQ(bare->checkedMedia, 0);
}

TEST(WordSelection, SelectionCounterCountsShownWordsApart) {
  MemoryLibrary lib;
  CSlowoExtended* shown = lib.Word(1);
  CSlowoExtended* hidden = lib.Word(2);
  for (CSlowoExtended* w : {shown, hidden}) lib.Link(w, lib.Media(w->idSlowa.AsInteger(), 1));
  shown->AddCell(lib.CheckCell(shown));
  // A null cell must not disturb the count of shown words, which is still 1 below.
  shown->AddCell(nullptr);
  shown->SetCheckState(1);
  hidden->SetCheckState(1);
  // counter1 takes in selected words that have a cell, counter3 all selected words, so the hidden
  // word makes them differ: 1 and 2.
  EXPECT_EQ(lib.selectionCounter.counter1, 1);
  EXPECT_EQ(lib.selectionCounter.counter3, 2);
  shown->SetCheckState(0);
  hidden->SetCheckState(0);
  EXPECT_EQ(lib.selectionCounter.counter1, 0);
  EXPECT_EQ(lib.selectionCounter.counter3, 0);
}

}  // namespace
