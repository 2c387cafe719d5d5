// CGrupaExtended: a group of words with its selection. A group's check state
// follows from four running counters of its direct members (checked and
// partly checked words, checked and partly checked subgroups); -1 marks a
// counter that was never counted and reads as 0. Every counter change
// compares the state before and after, tells the parent group and repaints
// the cells bound to the group, so a change travels up the tree at once.
// Walks up the tree stop where the parent chain closes a cycle.
//
// The plug-ins read groups in place, so the member order is fixed. A group
// owns only its containers.
#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "shared/model/BoundCells.h"
#include "shared/model/Forward.h"
#include "shared/model/Grupa.h"

class CGrupaExtended : public CGrupa {
 public:
  // The group loader's: one field of a `Grupy` row per column, in column order.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CGrupaExtended(F... fields) : CGrupa(fields...) {}
  ~CGrupaExtended() override;

  // Binds a list cell that shows this group; null is ignored.
  void AddCell(CGraphicListCell* cell);
  // Links a word to this group and, once each, to the word lists of the
  // group and its ancestors. A word whose state is not 0 is refused: the
  // therapist is told and Exception is raised, and nothing is linked.
  void AddWord(CSlowoExtended* word);
  uint8_t GetCheckState() const;
  // 1 selects the group's material, 0 deselects it, 2 selects the group's
  // own words and deselects those it holds only through subgroups.
  void SetCheckState(uint8_t state);

  // Each changes one counter, tells the parent when the state changed and
  // repaints the bound cells; each returns the counter's new value.
  int32_t IncrementCheckedWords();
  int32_t DecrementCheckedWords();
  int32_t IncrementPartlyWords();
  int32_t DecrementPartlyWords();
  int32_t IncrementCheckedSubgroups();
  int32_t DecrementCheckedSubgroups();
  int32_t IncrementPartlySubgroups();
  int32_t DecrementPartlySubgroups();
  // Sets every bound check cell to the group's state.
  void RefreshCells();

  int32_t checkedWords = -1;
  int32_t partlyWords = -1;
  int32_t checkedSubgroups = -1;
  int32_t partlySubgroups = -1;
  TBoundCells cells;
  // The tree, filled by the group-tree linking: the parent (null at the
  // top), the direct subgroups and every group below at any depth.
  CGrupaExtended* parentGroup = nullptr;
  std::vector<CGrupaExtended*> subgroups;
  std::vector<CGrupaExtended*> descendants;
  // The words linked to this group, in the order they were added; the words
  // of this group and of all groups below, each once; and those by idSlowa.
  std::vector<CSlowoExtended*> directWords;
  std::vector<CSlowoExtended*> allWords;
  std::unordered_map<int32_t, CSlowoExtended*> wordIndex;

 private:
  int32_t Increment(int32_t& counter, size_t limit);
  int32_t Decrement(int32_t& counter);
  // Tells the parent about a change of state after an increment or after
  // a decrement of a counter.
  void TellParentAfterIncrement(uint8_t before, uint8_t after);
  void TellParentAfterDecrement(uint8_t before, uint8_t after);
  // Calls `visit` with each ancestor from the parent up, stopping where the
  // chain returns. It runs for every word loaded, so it keeps no list: a
  // chain is a few groups long, and the groups already passed are searched
  // again instead.
  template <class Visit>
  void ForEachAncestor(Visit&& visit) {
    size_t depth = 0;
    for (CGrupaExtended* g = parentGroup; g && g != this; g = g->parentGroup, ++depth) {
      CGrupaExtended* earlier = parentGroup;
      size_t i = 0;
      while (i < depth && earlier != g) {
        earlier = earlier->parentGroup;
        ++i;
      }
      if (i < depth) return;
      visit(g);
    }
  }
  void IndexWord(CSlowoExtended* word, int32_t idSlowa);
};
