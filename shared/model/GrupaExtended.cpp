// A group's check state from its counters, the propagation up the tree, and
// the linking of words into the tree.
#include "shared/model/GrupaExtended.h"

#include <algorithm>

#include "platform/Exception.h"
#include "platform/PlainMessage.h"
#include "shared/model/SlowoExtended.h"

namespace {

// The groups whose change is travelling up right now, or that are being set
// right now. A group already on its stack closes a cycle of the tree, and
// the walk stops there.
class TWalk {
 public:
  // Registration lasts as long as the object, so an early return or an exception also takes the
  // group off the stack. The destructor removes the last entry, whichever it is, so walks must end
  // in the reverse order of their start, as scoped locals do.
  TWalk(std::vector<const CGrupaExtended*>& stack, const CGrupaExtended* group) : stack_(stack) {
    stack_.push_back(group);
  }
  ~TWalk() { stack_.pop_back(); }
  TWalk(const TWalk&) = delete;
  TWalk& operator=(const TWalk&) = delete;

  static bool On(const std::vector<const CGrupaExtended*>& stack, const CGrupaExtended* group) {
    return std::find(stack.begin(), stack.end(), group) != stack.end();
  }

 private:
  std::vector<const CGrupaExtended*>& stack_;
};

// One stack serves all groups, because a nested call on another group must see who is already on
// the way. It is separate from Setting(): a group being set still has to pass on the counter
// changes its subgroups cause.
std::vector<const CGrupaExtended*>& Propagating() {
  static std::vector<const CGrupaExtended*> stack;
  return stack;
}

std::vector<const CGrupaExtended*>& Setting() {
  static std::vector<const CGrupaExtended*> stack;
  return stack;
}

bool Counted(int32_t counter) { return counter != 0 && counter != -1; }

}  // namespace

CGrupaExtended::~CGrupaExtended() = default;

void CGrupaExtended::AddCell(CGraphicListCell* cell) { model::BindCell(cells, cell); }

// The new word raises directWords.size() but no word counter, which fits only a word in state 0.
// With 2 of 2 words checked and no subgroups the group reads 1; a third word makes 2 >= 3 false
// and the state becomes 2.
void CGrupaExtended::AddWord(CSlowoExtended* word) {
  if (word->GetCheckState() != 0) {
    const UnicodeString text = L"Można dodawać tylko słowa z stanem odznaczonym";
    platform::ShowPlainMessage(L"Rivo", text, platform::kMbOk | platform::kMbIconError);
    throw Exception(text);
  }
  const int32_t idSlowa = word->idSlowa.AsInteger();
  directWords.push_back(word);
  IndexWord(word, idSlowa);
  ForEachAncestor([this, word, idSlowa](CGrupaExtended* ancestor) {
    ancestor->DecrementCheckedSubgroups();
    if (GetCheckState() == 2) ancestor->IncrementPartlySubgroups();
    // Ancestors list the word in allWords and wordIndex only; their directWords, whose size caps
    // their word counters, stays as it is.
    ancestor->IndexWord(word, idSlowa);
  });
}

// Counters are measured against the direct members, so 0 and -1 differ in a group that has none:
// four zeros pass 0 >= 0 and give 1, while four times -1 gives 0. The tests for 1 precede those
// for 2, since a full count is usually nonzero too.
uint8_t CGrupaExtended::GetCheckState() const {
  const auto nW = static_cast<int32_t>(directWords.size());
  const auto nG = static_cast<int32_t>(subgroups.size());
  if (checkedWords == -1 && partlyWords == -1 && checkedSubgroups == -1 && partlySubgroups == -1) return 0;
  if (checkedWords >= nW && checkedSubgroups >= nG) return 1;
  // A group without words may still hold -1 in checkedWords, which fails the test above; with 2 of
  // 2 subgroups checked, this line gives 1.
  if (nW == 0 && checkedSubgroups >= nG) return 1;
  if (nG == 0 && checkedWords >= nW) return 1;
  if (Counted(checkedWords) || Counted(partlyWords)) return 2;
  if (Counted(checkedSubgroups) || Counted(partlySubgroups)) return 2;
  return 0;
}

void CGrupaExtended::SetCheckState(uint8_t state) {
  if (state > 2) return;
  TWalk walk(Setting(), this);
  // Sets the direct subgroups of a group that holds no word, skipping one
  // that closes a cycle.
  auto setSubgroups = [this](uint8_t value) {
    for (CGrupaExtended* sub : subgroups) {
      if (!TWalk::On(Setting(), sub)) sub->SetCheckState(value);
    }
  };
  // Sets the descendants that hold no word and have no subgroups: their
  // counters stand for their state.
  auto setEmptyLeaves = [this](uint8_t value) {
    for (CGrupaExtended* group : descendants) {
      if (group->allWords.empty() && group->subgroups.empty() && !TWalk::On(Setting(), group))
        group->SetCheckState(value);
    }
  };

  if (state == 1) {
    if (allWords.empty()) {
      if (directWords.empty()) checkedWords = partlyWords = 0;
      if (subgroups.empty()) {
        // The counters are written here without Increment, so the parent has to be told explicitly
        // below.
        checkedSubgroups = partlySubgroups = 0;
        model::SetCheckCells(cells, 1);
        if (parentGroup) parentGroup->IncrementCheckedSubgroups();
      } else {
        setSubgroups(1);
      }
      return;
    }
    // Indexed, so the loop stays valid should allWords grow while a word is being set.
    for (size_t i = 0; i < allWords.size(); ++i) allWords[i]->SetCheckState(1);
    setEmptyLeaves(1);
  } else if (state == 0) {
    if (allWords.empty()) {
      if (directWords.empty()) checkedWords = partlyWords = -1;
      if (subgroups.empty()) {
        checkedSubgroups = partlySubgroups = -1;
        if (parentGroup) parentGroup->DecrementCheckedSubgroups();
        model::SetCheckCells(cells, 0);
      } else {
        setSubgroups(0);
      }
      return;
    }
    for (size_t i = 0; i < allWords.size(); ++i) allWords[i]->SetCheckState(0);
    setEmptyLeaves(0);
  } else {
    if (directWords.empty()) checkedWords = partlyWords = 0;
    if (subgroups.empty()) checkedSubgroups = partlySubgroups = 0;
    for (size_t i = 0; i < allWords.size(); ++i) {
      CSlowoExtended* word = allWords[i];
      // A word linked both to this group and to a subgroup counts as direct and is selected.
      const bool direct = std::find(word->groups.begin(), word->groups.end(), this) != word->groups.end();
      word->SetCheckState(direct ? 1 : 0);
    }
    // The cells get 2 outright, not the computed state; the next counter change or RefreshCells
    // paints them from the counters again.
    model::SetCheckCells(cells, 2);
  }
}

int32_t CGrupaExtended::IncrementCheckedWords() { return Increment(checkedWords, directWords.size()); }
int32_t CGrupaExtended::DecrementCheckedWords() { return Decrement(checkedWords); }
int32_t CGrupaExtended::IncrementPartlyWords() { return Increment(partlyWords, directWords.size()); }
int32_t CGrupaExtended::DecrementPartlyWords() { return Decrement(partlyWords); }
int32_t CGrupaExtended::IncrementCheckedSubgroups() { return Increment(checkedSubgroups, subgroups.size()); }
int32_t CGrupaExtended::DecrementCheckedSubgroups() { return Decrement(checkedSubgroups); }
int32_t CGrupaExtended::IncrementPartlySubgroups() { return Increment(partlySubgroups, subgroups.size()); }
int32_t CGrupaExtended::DecrementPartlySubgroups() { return Decrement(partlySubgroups); }

void CGrupaExtended::RefreshCells() { model::SetCheckCells(cells, GetCheckState()); }

// A first count goes from -1 to 1, and a full one stays put: 3 of 3 remains 3. The result is
// copied before the parent is told and the cells repainted, because change closures may alter the
// counter again.
int32_t CGrupaExtended::Increment(int32_t& counter, size_t limit) {
  const uint8_t before = GetCheckState();
  counter = counter == -1 ? 1 : counter + 1;
  counter = std::min(counter, static_cast<int32_t>(limit));
  const int32_t value = counter;
  TellParentAfterIncrement(before, GetCheckState());
  RefreshCells();
  return value;
}

// Stops at 0, and turns -1 into 0 as well, so a decrement never brings back the never-counted
// mark.
int32_t CGrupaExtended::Decrement(int32_t& counter) {
  const uint8_t before = GetCheckState();
  counter = std::max(counter - 1, 0);
  const int32_t value = counter;
  TellParentAfterDecrement(before, GetCheckState());
  RefreshCells();
  return value;
}

// In a cycle A, B, A, group A tells B, and B finds A on the stack and stops. For 2 to 1 the parent
// may pass through 0 if this is its only member; its own parent then hears 2 to 0 and 0 to 1,
// which adds up to the same change.
void CGrupaExtended::TellParentAfterIncrement(uint8_t before, uint8_t after) {
  if (!parentGroup || parentGroup == this || TWalk::On(Propagating(), parentGroup)) return;
  TWalk walk(Propagating(), this);
  if (before == 0 && after == 2) {
    parentGroup->IncrementPartlySubgroups();
  } else if (before == 2 && after == 1) {
    parentGroup->DecrementPartlySubgroups();
    parentGroup->IncrementCheckedSubgroups();
  } else if (before == 0 && after == 1) {
    parentGroup->IncrementCheckedSubgroups();
  }
}

// Example for 1 to 2: a parent without words and with 2 of 2 subgroups checked drops to 1 checked,
// which already makes it 2, then counts 1 partly checked. Its own parent hears of one change only.
void CGrupaExtended::TellParentAfterDecrement(uint8_t before, uint8_t after) {
  if (!parentGroup || parentGroup == this || TWalk::On(Propagating(), parentGroup)) return;
  TWalk walk(Propagating(), this);
  if (before == 1 && after == 2) {
    parentGroup->DecrementCheckedSubgroups();
    parentGroup->IncrementPartlySubgroups();
  } else if (before == 2 && after == 0) {
    parentGroup->DecrementPartlySubgroups();
  } else if (before == 1 && after == 0) {
    parentGroup->DecrementCheckedSubgroups();
  }
}

// A word that reaches an ancestor through two subgroups is listed once, at its first arrival. The
// id decides, not the pointer, so a second object with the same idSlowa is left out.
void CGrupaExtended::IndexWord(CSlowoExtended* word, int32_t idSlowa) {
  if (wordIndex.try_emplace(idSlowa, word).second) allWords.push_back(word);
}
