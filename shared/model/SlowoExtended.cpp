// A word's check state from its checked media items, what each change tells
// the groups, the cells and the selection counter, and the selection list.
#include "shared/model/SlowoExtended.h"

#include <algorithm>

#include "shared/model/GrupaExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/ui/Counter.h"

RIVO_POOLED_RECORD_DEFINITION(CSlowoExtended, 64)

CSlowoExtended::CSlowoExtended() = default;
CSlowoExtended::~CSlowoExtended() = default;

// With 3 items, a count of 0 gives 0, 2 gives 2 and 3 gives 1. The size is cast to signed so that
// the forced -1 compares below it and gives 2, even for a word without items; an unsigned
// comparison would turn -1 into a huge number and answer 1.
uint8_t CSlowoExtended::GetCheckState() const {
  if (checkedMedia == 0) return 0;
  return checkedMedia < static_cast<int32_t>(mediaItems.size()) ? 2 : 1;
}

void CSlowoExtended::SetCheckState(uint8_t state) {
  const uint8_t oldState = GetCheckState();
  if ((state == 0 || state == 1) && !mediaItems.empty()) {
    // The counter, the groups, the list and the cells follow through the
    // items' calls back into this word. Indexed: the vector stays, but the
    // calls run code that is not ours.
    for (size_t i = 0; i < mediaItems.size(); ++i) mediaItems[i]->SetChecked(state, this);
    // RefreshCells must not run again here: the items' calls have already done it, and a second
    // pass with the same oldState would move the selection counter twice.
    return;
  }
  switch (state) {
    case 1:
      // A word without items keeps state 0 but counts as checked in its groups.
      checkedMedia = 0;
      for (CGrupaExtended* group : groups) group->IncrementCheckedWords();
      break;
    case 0:
      checkedMedia = 0;
      for (CGrupaExtended* group : groups) group->DecrementCheckedWords();
      break;
    case 2:
      // Only the cells and the selection counter learn of the forced state, through RefreshCells
      // below.
      checkedMedia = -1;
      break;
    default:
      return;
  }
  RefreshCells(oldState);
}

// The old state is read before the count moves, since the groups and the counter are adjusted by
// the difference. With 2 items, going from 1 to 2 checked changes the state from 2 to 1, so each
// group loses a partly selected word and gains a checked one. A forced -1 stays, and the word
// still joins the selection list.
int32_t CSlowoExtended::IncrementChecked() {
  const uint8_t oldState = GetCheckState();
  if (checkedMedia != -1) checkedMedia = std::min(checkedMedia + 1, static_cast<int32_t>(mediaItems.size()));
  AppendToSelection();
  TellGroups(oldState, GetCheckState());
  RefreshCells(oldState);
  return checkedMedia;
}

int32_t CSlowoExtended::DecrementChecked() {
  const uint8_t oldState = GetCheckState();
  // A forced state 2 (-1) falls to 0 as well.
  checkedMedia = std::max(checkedMedia - 1, 0);
  TellGroups(oldState, GetCheckState());
  // A word that keeps at least one checked item also keeps its place in the selection order.
  if (checkedMedia == 0) RemoveFromSelection();
  RefreshCells(oldState);
  return checkedMedia;
}

// The caller must supply the old state because the media lists have already changed, so
// GetCheckState would measure the old count against the new list size.
void CSlowoExtended::RecountChecked(uint8_t oldState) {
  if (checkedMedia == -1) return;
  checkedMedia = static_cast<int32_t>(std::count_if(mediaItems.begin(), mediaItems.end(), [this](const auto* item) {
    return item->GetStateForWord(this) == 1;
  }));
  const uint8_t state = GetCheckState();
  TellGroups(oldState, state);
  if (state == 0) {
    RemoveFromSelection();
  } else {
    AppendToSelection();
  }
  CMultimediaExtended::ReindexWord(this);
  RefreshCells(oldState);
}

// State 0 has no counter in the groups, so a change from 0 to 2 only adds a partly selected word,
// and one from 2 to 0 only takes it away.
void CSlowoExtended::TellGroups(uint8_t before, uint8_t after) {
  if (before == after) return;
  for (CGrupaExtended* group : groups) {
    if (before == 1) group->DecrementCheckedWords();
    if (before == 2) group->DecrementPartlyWords();
    if (after == 1) group->IncrementCheckedWords();
    if (after == 2) group->IncrementPartlyWords();
  }
}

void CSlowoExtended::RefreshCells(uint8_t oldState) {
  const uint8_t state = GetCheckState();
  model::SetCheckCells(cells, state);
  if (!selectionCounter) return;
  // Only crossing 0 moves the counter; a change between 1 and 2 leaves it alone. The argument
  // tells whether any cell is bound to the word.
  if (oldState == 0 && state != 0) {
    selectionCounter->CountIn(!cells.empty());
  } else if (oldState != 0 && state == 0) {
    selectionCounter->CountOut(!cells.empty());
  }
}

void CSlowoExtended::AddCell(CGraphicListCell* cell) { model::BindCell(cells, cell); }

std::vector<CSlowoExtended*> CSlowoExtended::GetSelectedWords() {
  std::vector<CSlowoExtended*> words;
  for (CSlowoExtended* w = selectionHead; w; w = w->next) words.push_back(w);
  return words;
}

// Several words can share a count, hence the multimap, which keeps equal keys in insertion order
// and so in list order.
std::multimap<int32_t, CSlowoExtended*> CSlowoExtended::GetSelectedWordsByCount() {
  std::multimap<int32_t, CSlowoExtended*> words;
  for (CSlowoExtended* w = selectionHead; w; w = w->next)
    words.emplace(w->occurrence ? w->occurrence->liczba.AsInteger() : 0, w);
  return words;
}

void CSlowoExtended::MoveInSelection(CSlowoExtended* word, CSlowoExtended* target, int direction) {
  if (!word || !target || word == target || !word->IsInSelection() || !target->IsInSelection()) return;
  // Unlinks before the target's neighbours are read, because the word may be one of them. In the
  // list A, B, C, moving C before A first makes B the tail, then C the head, giving C, A, B.
  word->Unlink();
  if (direction <= 0) {
    word->next = target;
    word->previous = target->previous;
    if (target->previous) {
      target->previous->next = word;
    } else {
      selectionHead = word;
    }
    target->previous = word;
  } else {
    word->previous = target;
    word->next = target->next;
    if (target->next) {
      target->next->previous = word;
    } else {
      selectionTail = word;
    }
    target->next = word;
  }
}

void CSlowoExtended::ClearSelection() {
  // Once the links are cut, this copy is the only record of which words were listed and in what
  // order.
  const std::vector<CSlowoExtended*> listed = GetSelectedWords();
  // Every link goes before any word is unselected, so the unchecks find
  // no list to take their word out of.
  selectionHead = selectionTail = nullptr;
  for (CSlowoExtended* word : listed) word->next = word->previous = nullptr;
  for (CSlowoExtended* word : listed) word->SetCheckState(0);
}

void CSlowoExtended::AppendToSelection() {
  if (!selectionHead) {
    selectionHead = selectionTail = this;
    next = previous = nullptr;
  } else if (!IsInSelection()) {
    // The word's next needs no reset: an unlisted word has both links null, which IsInSelection
    // relies on.
    previous = selectionTail;
    selectionTail->next = this;
    selectionTail = this;
  }
}

void CSlowoExtended::RemoveFromSelection() {
  // The check is essential: an unlisted word has null links, so Unlink would set head and tail to
  // null and lose the whole list.
  if (IsInSelection()) Unlink();
}

// Takes a listed word out of the list, keeping head and tail.
void CSlowoExtended::Unlink() {
  if (previous) {
    previous->next = next;
  } else {
    selectionHead = next;
  }
  if (next) {
    next->previous = previous;
  } else {
    selectionTail = previous;
  }
  next = previous = nullptr;
}

void CSlowoExtended::IndexMedia(CMultimediaExtended* item) {
  if (item->idTypu.IsNull()) return;
  const int32_t id = item->idMultimedia.AsInteger();
  mediaByType[item->idTypu.AsInteger()][id] = item;
  mediaByType[0][id] = item;
}

// Finds the entry by the item's present type and id, so call it before either changes; otherwise
// the old entry stays behind.
void CSlowoExtended::UnindexMedia(const CMultimediaExtended* item) {
  if (item->idTypu.IsNull()) return;
  const int32_t id = item->idMultimedia.AsInteger();
  mediaByType[item->idTypu.AsInteger()].erase(id);
  mediaByType[0].erase(id);
}
