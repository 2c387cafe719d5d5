// The empty special group (125) left out of the loaded groups while "guzy"
// is off, with nothing left pointing at it; a group that has held something
// switches "guzy" on and stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/shell/SpecialGroup.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MainParams.h"
#include "shared/model/SlowoExtended.h"

namespace {

template <class T>
bool Holds(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// A group with every column NULL.
template <size_t... I>
std::unique_ptr<CGrupaExtended> NewGroup(std::index_sequence<I...>) {
  // The index values are thrown away by the comma operator; the pack only repeats the typed null,
  // giving the constructor one null TField pointer per column. With three columns it would pass
  // three nulls.
  return std::make_unique<CGrupaExtended>(((void)I, static_cast<const TField*>(nullptr))...);
}
std::unique_ptr<CGrupaExtended> NewGroup() { return NewGroup(std::make_index_sequence<CGrupa::kColumnCount>{}); }

// Groups 1 → 2 → 125 (and 125's possible subgroup 7), one word.
struct Library {
  // The maps own the groups and words, while the pointers below only borrow them. Once 125 is
  // erased from the map, special must not be dereferenced.
  THmGrupyExt groups;
  THmSlowaExt words;
  CGrupaExtended* top = nullptr;
  CGrupaExtended* parent = nullptr;
  CGrupaExtended* special = nullptr;
  CSlowoExtended* word = nullptr;

  Library() {
    top = (groups[1] = NewGroup()).get();
    parent = (groups[2] = NewGroup()).get();
    special = (groups[shell::kSpecialGroupId] = NewGroup()).get();
    word = (words[10] = std::make_unique<CSlowoExtended>()).get();
    parent->parentGroup = top;
    top->subgroups = {parent};
    special->parentGroup = parent;
    parent->subgroups = {special};
    // Descendants reach through all levels, subgroups only one: group 1 has the single subgroup 2
    // but the descendants 2 and 125. A dropped group therefore has to be taken out of both
    // ancestors.
    top->descendants = {parent, special};
    parent->descendants = {special};
  }
};

TEST(SpecialGroupTest, AnEmptyGroupIsUnlinkedAndDroppedWhileGuzyIsOff) {
  Library l;
  // A word that still lists the group (its membership ended meanwhile).
  l.word->groups = {l.parent, l.special};
  // Relies on a new CMainParams having the setting off.
  CMainParams settings;
  shell::DropEmptySpecialGroup(l.groups, l.words, settings);
  EXPECT_EQ(l.groups.count(shell::kSpecialGroupId), 0u);
  EXPECT_EQ(l.parent->subgroups.size(), 0u);
  EXPECT_EQ(l.top->descendants, std::vector<CGrupaExtended*>{l.parent});
  EXPECT_TRUE(l.parent->descendants.empty());
  EXPECT_EQ(l.word->groups, std::vector<CGrupaExtended*>{l.parent});
  EXPECT_EQ(settings.specialGroupShown, 0);
}

TEST(SpecialGroupTest, AGroupThatHoldsSomethingSwitchesGuzyOnAndStays) {
  enum Content { kDirectWord, kWordOfASubgroup, kSubgroup };
  for (Content content : {kDirectWord, kWordOfASubgroup, kSubgroup}) {
    SCOPED_TRACE(content);
    Library l;
    std::unique_ptr<CGrupaExtended> sub = NewGroup();
    if (content == kDirectWord) l.special->directWords = {l.word};
    // Here directWords stays empty, so a check of the direct words alone would wrongly drop the
    // group.
    if (content == kWordOfASubgroup) l.special->allWords = {l.word};
    if (content == kSubgroup) l.special->subgroups = {sub.get()};
    CMainParams settings;
    shell::DropEmptySpecialGroup(l.groups, l.words, settings);
    EXPECT_EQ(l.groups.count(shell::kSpecialGroupId), 1u);
    EXPECT_TRUE(Holds(l.parent->subgroups, l.special));
    EXPECT_EQ(settings.specialGroupShown, 1);
    // The test owns sub, not the library, and sub is destroyed before l, so the link is cut while
    // both still exist.
    l.special->subgroups.clear();
  }
}

TEST(SpecialGroupTest, NothingHappensWithGuzyOnOrWithoutTheGroup) {
  Library on;
  CMainParams shown;
  shown.specialGroupShown = 1;
  shell::DropEmptySpecialGroup(on.groups, on.words, shown);
  // The same empty group is dropped in the first test; only the setting differs.
  EXPECT_EQ(on.groups.count(shell::kSpecialGroupId), 1u);

  Library without;
  without.parent->subgroups.clear();
  without.groups.erase(shell::kSpecialGroupId);
  CMainParams hidden;
  shell::DropEmptySpecialGroup(without.groups, without.words, hidden);
  // Groups 1 and 2 remain. A lookup by groups[125] would have inserted an empty entry and made it
  // three.
  EXPECT_EQ(without.groups.size(), 2u);
  EXPECT_EQ(hidden.specialGroupShown, 0);
}

}  // namespace
