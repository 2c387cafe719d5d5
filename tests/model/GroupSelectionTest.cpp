// Check states of groups: counted from their member words and subgroups,
// travelling up the tree at once, and the linking of words into the tree.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/ui/GraphicListCell.h"
#include "tests/support/LibraryBuilder.h"
#include "tests/support/MessageRecorder.h"

namespace {

using rivo::test::MemoryLibrary;

// R > M > {L1 (words a, b), L2 (word c)}; each word has one picture; a cell
// shows each group.
struct Tree {
  // Members are initialised in the order they are declared, so lib must stand before the groups
  // made from it, and each parent before its children.
  MemoryLibrary lib;
  CGrupaExtended* R = lib.Group(1);
  CGrupaExtended* M = lib.Group(2, R);
  CGrupaExtended* L1 = lib.Group(3, M);
  CGrupaExtended* L2 = lib.Group(4, M);
  // Holds each group's cell, so a test can compare the state the cell shows with the state the
  // group reports.
  std::map<CGrupaExtended*, CGraphicListCellCheck*> cells;
  Tree() {
    // Words and pictures share one running id: L1 gets 1 and 2, L2 gets 3.
    int id = 0;
    for (auto [group, count] : {std::pair{L1, 2}, std::pair{L2, 1}}) {
      for (int i = 0; i < count; ++i) {
        ++id;
        CSlowoExtended* w = lib.Word(id);
        lib.Link(w, lib.Media(id, 1)).Member(w, group);
      }
    }
    for (CGrupaExtended* g : {R, M, L1, L2}) {
      cells[g] = lib.CheckCell(g);
      g->AddCell(cells[g]);
    }
  }
};

// The rows run on one tree and each starts from the state the row before left, so their order
// matters. The second row gives R and M 1 only because the first has already checked L1; on a
// fresh tree, checking L2 alone would leave them at 2.
TEST(GroupSelection, StatesTravelUpAThreeLevelTree) {
  Tree t;
  struct Row {
    // A pointer to member lets the table name a group without holding the address of one in a
    // particular tree; it is resolved against t in the loop.
    CGrupaExtended* Tree::*group;
    uint8_t state;
    uint8_t r, m, l1, l2;
  };
  const Row rows[] = {
      {&Tree::L1, 1, 2, 2, 1, 0},  // a leaf checked: its parents partly
      {&Tree::L2, 1, 1, 1, 1, 1},  // both leaves: all checked
      {&Tree::L1, 0, 2, 2, 0, 1},  // one leaf back to 0: mixed
      {&Tree::L2, 0, 0, 0, 0, 0},
      {&Tree::M, 1, 1, 1, 1, 1},
      {&Tree::R, 0, 0, 0, 0, 0},
      {&Tree::R, 1, 1, 1, 1, 1},
  };
  for (const Row& row : rows) {
    CGrupaExtended* g = t.*row.group;
    SCOPED_TRACE("group " + std::to_string(g->idGrupy.AsInteger()) + " to " + std::to_string(row.state));
    g->SetCheckState(row.state);
    const std::pair<CGrupaExtended*, uint8_t> expected[] = {{t.R, row.r}, {t.M, row.m}, {t.L1, row.l1}, {t.L2, row.l2}};
    for (auto [group, state] : expected) {
      EXPECT_EQ(group->GetCheckState(), state) << group->idGrupy.AsInteger();
      // Nothing refreshes the cells in between, so SetCheckState itself has to bring the cells of
      // the changed group, its ancestors and its descendants up to date.
      EXPECT_EQ(t.cells[group]->state, state) << "cell of " << group->idGrupy.AsInteger();
    }
  }
}

TEST(GroupSelection, AWordCheckedThroughItsItemsRaisesItsGroups) {
  Tree t;
  CSlowoExtended* a = t.L1->directWords[0];
  // The word has a single picture, so this checks the whole word. L1 then has one of its two words
  // checked, which makes it 2, and the partial state climbs through M to R.
  a->mediaItems[0]->SetChecked(1, a);
  EXPECT_EQ(t.L1->GetCheckState(), 2);
  EXPECT_EQ(t.R->GetCheckState(), 2);
  a->mediaItems[0]->SetChecked(0, a);
  EXPECT_EQ(t.L1->GetCheckState(), 0);
  EXPECT_EQ(t.R->GetCheckState(), 0);
}

// The leaf has no words to count, so its state has to be kept in another way and still reach the
// parent. With one of two subgroups checked and the only word unchecked, the parent shows 2.
TEST(GroupSelection, EmptyLeafGroupsAreSelectedByTheirCounters) {
  MemoryLibrary lib;
  CGrupaExtended* parent = lib.Group(1);
  CGrupaExtended* leaf = lib.Group(2, parent);
  CGrupaExtended* other = lib.Group(3, parent);
  CSlowoExtended* w = lib.Word(1);
  lib.Link(w, lib.Media(1, 1)).Member(w, other);
  EXPECT_EQ(leaf->GetCheckState(), 0);
  leaf->SetCheckState(1);
  EXPECT_EQ(leaf->GetCheckState(), 1);
  EXPECT_EQ(parent->checkedSubgroups, 1);
  EXPECT_EQ(parent->GetCheckState(), 2);
  leaf->SetCheckState(0);
  EXPECT_EQ(leaf->GetCheckState(), 0);
  EXPECT_EQ(parent->checkedSubgroups, 0);
  EXPECT_EQ(parent->GetCheckState(), 0);
  parent->SetCheckState(1);  // holds words: the empty leaf is set too
  EXPECT_EQ(leaf->GetCheckState(), 1);
  EXPECT_EQ(parent->GetCheckState(), 1);
}

TEST(GroupSelection, StateTwoSelectsOnlyTheGroupsOwnWords) {
  MemoryLibrary lib;
  CGrupaExtended* g = lib.Group(1);
  CGrupaExtended* sub = lib.Group(2, g);
  CSlowoExtended* own = lib.Word(1);
  CSlowoExtended* below = lib.Word(2);
  CSlowoExtended* both = lib.Word(3);
  for (CSlowoExtended* w : {own, below, both}) lib.Link(w, lib.Media(w->idSlowa.AsInteger(), 1));
  // The last word reaches g twice, first upwards from sub and then as a direct member, so the
  // second arrival must not list it again.
  lib.Member(own, g).Member(below, sub).Member(both, sub).Member(both, g);
  EXPECT_EQ(g->allWords.size(), 3u) << "a word of a group and of its parent is listed once";
  CGraphicListCellCheck* cell = lib.CheckCell(g);
  g->AddCell(cell);
  // Everything is checked first so that state 2 has something to clear: from 0, the word that is
  // only in the subgroup would be unchecked anyway.
  g->SetCheckState(1);
  g->SetCheckState(2);
  EXPECT_EQ(own->GetCheckState(), 1);
  EXPECT_EQ(both->GetCheckState(), 1);
  EXPECT_EQ(below->GetCheckState(), 0);
  EXPECT_EQ(cell->state, 2);
}

TEST(GroupSelection, AddingACheckedWordIsRefusedWithAMessage) {
  MemoryLibrary lib;
  CGrupaExtended* g = lib.Group(1);
  CSlowoExtended* w = lib.Word(1);
  lib.Link(w, lib.Media(1, 1));
  w->SetCheckState(1);
  const UnicodeString text = L"Można dodawać tylko słowa z stanem odznaczonym";
  {
    // This recorder ends with its block, before the next one starts, so each is expected to hold
    // exactly one text.
    rivo::test::MessageRecorder recorder;
    try {
      g->AddWord(w);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), text);
      EXPECT_EQ(e.ClassName(), L"Exception");
    }
    EXPECT_EQ(recorder.Texts(), std::vector<UnicodeString>{text}) << "the plain box while the host sets none";
  }
  rivo::test::MessageRecorder shown;
  EXPECT_THROW(g->AddWord(w), Exception);
  EXPECT_EQ(shown.Texts(), std::vector<UnicodeString>{text});
  // The refusal must leave the group as it was, with the word in none of its lists.
  EXPECT_TRUE(g->directWords.empty());
  EXPECT_TRUE(g->allWords.empty());
  EXPECT_TRUE(g->wordIndex.empty());
}

// A parent chain that returns to where it began (as the linking never leaves
// it) still ends every walk up the tree.
TEST(GroupSelection, WalksStopWhereTheParentChainClosesACycle) {
  MemoryLibrary lib;
  CGrupaExtended* a = lib.Group(1);
  CGrupaExtended* b = lib.Group(2, a);
  // The group b already has a as its parent, so these two lines close the ring by hand, both
  // upwards and downwards.
  a->parentGroup = b;
  b->subgroups.push_back(a);
  CSlowoExtended* w = lib.Word(1);
  // The word is added after the ring is closed, so the linking itself has to walk it: b receives
  // the word from a once, and the walk ends there.
  lib.Link(w, lib.Media(1, 1)).Member(w, a);
  EXPECT_EQ(b->allWords.size(), 1u);
  w->SetCheckState(1);
  // Only a state other than 0 is required here; whether the ring gives 1 or 2 is left open.
  EXPECT_NE(a->GetCheckState(), 0);
  w->SetCheckState(0);
  // The word belongs directly to a, so b reaches it only through the subgroup link added above.
  b->SetCheckState(1);
  EXPECT_EQ(w->GetCheckState(), 1);
  b->SetCheckState(0);
  EXPECT_EQ(w->GetCheckState(), 0);
  EXPECT_EQ(a->GetCheckState(), 0);
  EXPECT_EQ(b->GetCheckState(), 0);
}

}  // namespace
