// The empty reserved group (125) left out of the loaded groups while "guzy"
// is off, with nothing left pointing at it; a group that has held something
// switches "guzy" on and stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/shell/ReservedGroup.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MainParams.h"
#include "shared/model/SlowoExtended.h"
#include "tests/support/LibraryBuilder.h"

namespace {

template <class T>
bool Holds(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Groups 1 → 2 → 125 (and 125's possible subgroup 7), one word.
struct Library : rivo::test::MemoryLibrary {
  CGrupaExtended* top = Group(1);
  CGrupaExtended* parent = Group(2, top);
  CGrupaExtended* reserved = Group(shell::kReservedGroupId, parent);
  CSlowoExtended* word = Word(10);
};

TEST(ReservedGroupTest, AnEmptyGroupIsUnlinkedAndDroppedWhileGuzyIsOff) {
  Library l;
  // A word that still lists the group (its membership ended meanwhile).
  l.word->groups = {l.parent, l.reserved};
  CMainParams settings;
  shell::DropEmptyReservedGroup(l.groups, l.words, settings);
  EXPECT_EQ(l.groups.count(shell::kReservedGroupId), 0u);
  EXPECT_EQ(l.parent->subgroups.size(), 0u);
  EXPECT_EQ(l.top->descendants, std::vector<CGrupaExtended*>{l.parent});
  EXPECT_TRUE(l.parent->descendants.empty());
  EXPECT_EQ(l.word->groups, std::vector<CGrupaExtended*>{l.parent});
  EXPECT_EQ(settings.reservedGroupShown, 0);
}

TEST(ReservedGroupTest, AGroupThatHoldsSomethingSwitchesGuzyOnAndStays) {
  enum Content { kDirectWord, kWordOfASubgroup, kSubgroup };
  for (Content content : {kDirectWord, kWordOfASubgroup, kSubgroup}) {
    SCOPED_TRACE(content);
    Library l;
    if (content == kDirectWord) l.reserved->directWords = {l.word};
    if (content == kWordOfASubgroup) l.reserved->allWords = {l.word};
    if (content == kSubgroup) l.Group(7, l.reserved);
    CMainParams settings;
    shell::DropEmptyReservedGroup(l.groups, l.words, settings);
    EXPECT_EQ(l.groups.count(shell::kReservedGroupId), 1u);
    EXPECT_TRUE(Holds(l.parent->subgroups, l.reserved));
    EXPECT_EQ(settings.reservedGroupShown, 1);
  }
}

TEST(ReservedGroupTest, NothingHappensWithGuzyOnOrWithoutTheGroup) {
  Library on;
  CMainParams shown;
  shown.reservedGroupShown = 1;
  shell::DropEmptyReservedGroup(on.groups, on.words, shown);
  EXPECT_EQ(on.groups.count(shell::kReservedGroupId), 1u);

  Library without;
  without.parent->subgroups.clear();
  without.groups.erase(shell::kReservedGroupId);
  CMainParams hidden;
  shell::DropEmptyReservedGroup(without.groups, without.words, hidden);
  EXPECT_EQ(without.groups.size(), 2u);
  EXPECT_EQ(hidden.reservedGroupShown, 0);
}

}  // namespace
