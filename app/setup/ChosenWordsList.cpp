// The chosen-words list of the resources tab: a word's rows with a check
// cell per media item, the header's title, counts and three-state checks,
// the clicks on word, item and header cells, the cells' unbinding as rows
// go, and the drag reordering of the selected words.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "app/setup/ResourcesTab.h"
#include "platform/Collation.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MediaTypeCounters.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/ui/Counter.h"
#include "shared/ui/GraphicListView.h"

namespace setup {

namespace {

// Shows the words of the selection list as rows of check cells and writes clicks and drags back to
// the model. A word takes one main row, with dataValue 0, plus numbered continuation rows when a
// column holds several of its items. Cells carry their record as a TObject pointer, and the
// records keep their cells in turn, so the link has to be undone when a cell goes. Adding rows
// feeds the counters, and FillChosenWordsList turns them into header captions and checks, so it
// runs after the rows are built. Sorting and dragging both keep the rows of one word together.
TObject* ObjectOf(const void* data) { return static_cast<TObject*>(const_cast<void*>(data)); }

// Goes through TObject because the rows and cells store their data as TObject*; a void pointer
// must be cast back to the type it came from before dynamic_cast can find the real class. Null
// data and a record of another class both give null, which lets callers try one class after
// another.
template <class Record>
Record* RecordOf(const void* data) {
  return data ? dynamic_cast<Record*>(ObjectOf(data)) : nullptr;
}

CSlowoExtended* WordOfRow(const CGraphicListRow* row) { return row ? RecordOf<CSlowoExtended>(row->data) : nullptr; }

// Counts one listed cell: counter2 grows for each, counter1 for a state of 1 or 2, so a partly
// checked record counts as checked here. A null counter is accepted, for a column whose type has
// no counter.
void Tally(CCounter* counter, uint8_t state) {
  if (!counter) return;
  ++counter->counter2;
  if (state == 1 || state == 2) ++counter->counter1;
}

// 1 all listed are checked, 2 some, else 0.
uint8_t HeaderState(const CCounter& c) {
  // With 5 listed, 5 checked gives 1, 3 checked gives 2 and none gives 0. The test for a non-zero
  // counter2 keeps an empty list, 0 of 0, from showing as fully checked.
  if (c.counter2 != 0 && c.counter1 >= c.counter2) return 1;
  if (c.counter1 > 0 && c.counter1 < c.counter2) return 2;
  return 0;
}

}  // namespace

void ResourcesTab::AddWordRows(CSlowoExtended* word) {
  if (!word) return;
  CAppBitmaps& k = *s_.skin;
  CGraphicListRow* row = wordList_->AddRow();
  row->data = static_cast<TObject*>(word);
  row->dataValue = 0;
  const uint8_t state = word->GetCheckState();
  CGraphicListCellCheck* first = MakeCheckCell(word->napis.AsString(), word, state);
  first->OnCheckClick = [this](CGraphicListCellCheck* c) { OnWordCellClicked(c); };
  row->AddCell(first);
  // The word keeps a pointer to its cell; OnSelectionCellRemoved takes it out again when the cell
  // is removed.
  word->AddCell(first);
  Tally(s_.selectionCounter, state);

  // The items by column, in the order the word holds them; an item of a
  // type without a column is not listed.
  std::vector<std::vector<CMultimediaExtended*>> byColumn(columnTypes_.size());
  // Starts at 1 because the main row already exists and still needs its media cells, even for a
  // word without items. The longest column decides the total: three items of one type and one of
  // another make three rows, with dataValue 0, 1 and 2.
  size_t rowsNeeded = 1;
  for (CMultimediaExtended* item : word->mediaItems) {
    if (item->idTypu.IsNull()) continue;
    auto it = typeColumns_.find(item->idTypu.AsInteger());
    if (it == typeColumns_.end()) continue;
    auto& list = byColumn[static_cast<size_t>(it->second)];
    list.push_back(item);
    rowsNeeded = std::max(rowsNeeded, list.size());
  }
  for (size_t sub = 0; sub < rowsNeeded; ++sub) {
    if (sub > 0) {
      row = wordList_->AddRow();
      row->data = static_cast<TObject*>(word);
      row->dataValue = static_cast<int>(sub);
      // A continuation row starts with a plain text cell, not a check cell. OnWordCellClicked
      // relies on this to pass over such rows when it looks for a checked neighbour.
      CGraphicListCell* lead = row->AddTextCell(L"");
      lead->data = static_cast<TObject*>(word);
      word->AddCell(lead);
    }
    for (size_t column = 0; column < byColumn.size(); ++column) {
      const auto& list = byColumn[column];
      // The empty cell holds the column's place, so that a cell's index in the row still matches
      // its header column, as OnWordHeaderClicked expects.
      if (sub >= list.size()) {
        row->AddTextCell(L"");
        continue;
      }
      CMultimediaExtended* item = list[sub];
      const uint8_t itemState = item->GetStateForWord(word);
      CGraphicListCellCheck* cell = MakeCheckCell(L"", item, itemState);
      cell->OnCheckClick = [this](CGraphicListCellCheck* c) { OnWordCellClicked(c); };
      row->AddCell(cell);
      item->AddCell(cell);
      auto counter = typeCounters_.find(columnTypes_[column]);
      Tally(counter == typeCounters_.end() ? nullptr : counter->second.get(), itemState);
    }
    row->SetCellsAlignment(kAlignCenter | kAlignMiddle);
  }
  (void)k;
}

void ResourcesTab::RefreshSelectionLists() {
  ClearChosenWords();
  // Rows follow the order of the selection's linked list, which is why reordering by click or drag
  // also has to move the word in that list.
  for (CSlowoExtended* word = CSlowoExtended::selectionHead; word; word = word->next) AddWordRows(word);
  FillChosenWordsList();
  if (wordList_->RowCount() > 0) wordList_->SetSelectedIndex(0);
  FillChosenWordsList();
}

void ResourcesTab::ClearChosenWords() {
  // Both pointers refer to rows that the next call deletes, so they are dropped first.
  draggedRow_ = targetRow_ = nullptr;
  wordList_->DeleteAllRows();
  RefreshRowObjects();
  SetHeaderChecks(0);
}

void ResourcesTab::RefreshRowObjects() {
  if (!wordList_->headerRow) return;
  for (auto& cell : wordList_->headerRow->cells)
    if (auto* counter = RecordOf<CCounter>(cell->data)) counter->ClearDisabled();
}

void ResourcesTab::SetHeaderChecks(uint8_t state) {
  if (!wordList_->headerRow) return;
  for (auto& cell : wordList_->headerRow->cells)
    if (auto* check = dynamic_cast<CGraphicListCellCheck*>(cell.get())) check->SetChecked(state);
}

void ResourcesTab::FillChosenWordsList() {
  if (!wordList_->headerRow || wordList_->headerRow->cells.empty()) return;
  auto& cells = wordList_->headerRow->cells;
  if (mode_ >= 0 && mode_ <= 3) {
    cells[0]->text = (mode_ & 1) ? L"Słowa z grupy" : L"Wybrane słowa";
    // The recorded length covers the bare caption only, before any counts are appended, and is
    // used below to cut them off again.
    if (!captionLengths_.empty()) captionLengths_[0] = static_cast<size_t>(cells[0]->text.length());
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    auto* check = dynamic_cast<CGraphicListCellCheck*>(cells[i].get());
    if (!check) continue;
    const size_t length = i < captionLengths_.size() ? captionLengths_[i] : check->text.length();
    // Cuts off counts left by an earlier call, which would otherwise pile up where the caption was
    // not reset above. "Wybrane słowa" has 13 characters, so "Wybrane słowa [ 2 - 5 ]" is cut back
    // to those 13 before new counts follow.
    UnicodeString caption = check->text.substr(0, length);
    auto* counter = RecordOf<CCounter>(check->data);
    if (counter && i == 0) {
      caption += L" [ " + std::to_wstring(counter->counter1) + L" - " + std::to_wstring(counter->counter3) + L" ]";
    }
    check->text = caption;
    if (counter) check->SetChecked(HeaderState(*counter));
    check->InvalidateRow();
  }
}

// Builds one collation key per word beforehand, so that comparisons only look keys up. The
// comparator finds words the same way the loop does, so keys.at has an entry for each word it
// meets.
void ResourcesTab::SortChosenWords() {
  std::unordered_map<const CSlowoExtended*, std::string> keys;
  keys.reserve(static_cast<size_t>(wordList_->RowCount()));
  for (auto& row : wordList_->rows)
    if (const CSlowoExtended* word = WordOfRow(row.get()); word && !keys.contains(word))
      keys.emplace(word, platform::UserSortKeyIgnoreCase(word->napis.AsString()));
  wordList_->SortRows(0, [&keys](CGraphicListRow* a, CGraphicListRow* b, int) {
    const CSlowoExtended* wa = WordOfRow(a);
    const CSlowoExtended* wb = WordOfRow(b);
    if (!wa || !wb) return false;
    if (wa != wb) {
      const std::string& ka = keys.at(wa);
      const std::string& kb = keys.at(wb);
      if (ka != kb) return ka < kb;
      // Two different words can have equal keys. Ordering them by address keeps the rows of each
      // word together instead of mixing them by dataValue.
      return std::less<const CSlowoExtended*>()(wa, wb);
    }
    return a->dataValue < b->dataValue;
  });
}

void ResourcesTab::OnWordCellClicked(CGraphicListCellCheck* cell) {
  CGraphicListRow* row = cell->row;
  CSlowoExtended* rowWord = WordOfRow(row);
  // Taken from the model's state before it is changed. A state of 1 or 2 is cleared to 0, so only
  // a click on a state of 0 counts as becoming checked.
  bool becameChecked = false;
  if (auto* item = RecordOf<CMultimediaExtended>(cell->data)) {
    if (rowWord) {
      const uint8_t s = item->GetStateForWord(rowWord);
      becameChecked = s == 0;
      item->SetChecked(s == 0 ? 1 : 0, rowWord);
    }
  } else if (auto* word = RecordOf<CSlowoExtended>(cell->data)) {
    const uint8_t s = word->GetCheckState();
    becameChecked = s == 0;
    word->SetCheckState(s == 0 ? 1 : 0);
  }
  if (mode_ == 0 && becameChecked && rowWord && CSlowoExtended::selectionHead) {
    // An unchecked word stays listed; checked again it goes back beside the
    // nearest selected word of the list, above it first.
    auto selectedAt = [this, rowWord](int index) -> CSlowoExtended* {
      const CGraphicListRow* r = wordList_->GetRow(index);
      if (!r || r->cells.empty()) return nullptr;
      // On a continuation row the cast gives null, so only main rows can supply an anchor. The
      // clicked word is excluded too, since the scan may start from one of its own lower rows.
      const auto* first = dynamic_cast<const CGraphicListCellCheck*>(r->cells[0].get());
      CSlowoExtended* w = WordOfRow(r);
      return first && first->state != 0 && w != rowWord ? w : nullptr;
    };
    const int index = wordList_->IndexOfRow(row);
    CSlowoExtended* anchor = nullptr;
    for (int i = index - 1; i >= 0 && !anchor; --i) anchor = selectedAt(i);
    if (anchor) {
      // The anchor stands above the word in the list, so the word goes after it (1); an anchor
      // found below puts it in front (0).
      CSlowoExtended::MoveInSelection(rowWord, anchor, 1);
    } else {
      for (int i = index + 1; i < wordList_->RowCount() && !anchor; ++i) anchor = selectedAt(i);
      if (anchor) CSlowoExtended::MoveInSelection(rowWord, anchor, 0);
    }
  }
  FillChosenWordsList();
  UncheckAllTemplates();
}

void ResourcesTab::OnWordHeaderClicked(CGraphicListCellCheck* cell) {
  const uint8_t next = cell->state == 0 ? 1 : 0;
  const int column = cell->columnIndex;
  // Each listed record once: a record's change repaints its other cells.
  for (int i = 0; i < wordList_->RowCount(); ++i) {
    CGraphicListRow* row = wordList_->GetRow(i);
    if (!row || column < 0 || column >= row->CellCount()) continue;
    CSlowoExtended* rowWord = WordOfRow(row);
    const void* data = row->Cell(column)->data;
    if (auto* item = RecordOf<CMultimediaExtended>(data)) {
      // An item's state is kept per word, so the row's word has to go along with it.
      if (rowWord) item->SetChecked(next, rowWord);
    } else if (auto* word = RecordOf<CSlowoExtended>(data)) {
      // Continuation rows carry the same word in their first cell; acting on the main row alone
      // sets each word once.
      if (row->dataValue == 0) word->SetCheckState(next);
    }
  }
  FillChosenWordsList();
}

void ResourcesTab::OnSelectionCellRemoved(CGraphicListCell* cell) {
  if (!cell || !cell->data) return;
  TObject* object = ObjectOf(cell->data);
  if (auto* word = dynamic_cast<CSlowoExtended*>(object)) {
    // Without this the word would keep a pointer to a cell that is gone.
    word->cells.erase(cell);
  } else if (auto* item = dynamic_cast<CMultimediaExtended*>(object)) {
    item->cells.erase(cell);
  } else if (auto* group = dynamic_cast<CGrupaExtended*>(object)) {
    group->cells.erase(cell);
  } else if (auto* t = dynamic_cast<CSzablonExtended*>(object)) {
    // The template would otherwise write its state into a freed cell.
    std::erase(t->cells, cell);
  } else if (auto* counter = dynamic_cast<CCounter*>(object)) {
    // Only the tab's type counters go with their cells; the selection
    // counter is the library's.
    for (auto it = typeCounters_.begin(); it != typeCounters_.end(); ++it) {
      if (it->second.get() != counter) continue;
      // The shared map is cleared before the tab's own entry, because both refer to the same
      // counter and the key is read through the iterator. Comparing the pointers leaves alone an
      // entry that holds a different counter for that type.
      if (auto m = MediaTypeCounters.find(it->first); m != MediaTypeCounters.end() && m->second == counter)
        MediaTypeCounters.erase(m);
      typeCounters_.erase(it);
      break;
    }
    cell->data = nullptr;
  }
}

void ResourcesTab::OnChosenWordSelected(int, int kind) {
  if (kind == 0 && mode_ >= 2) RefreshMediaPreview();
}

void ResourcesTab::BindDragClosures(bool bound) {
  // Cleared when binding as well as unbinding, so that an unfinished drag does not carry over.
  draggedRow_ = targetRow_ = nullptr;
  if (!bound) {
    wordList_->OnRowMouseDown = nullptr;
    wordList_->OnRowEnter = nullptr;
    wordList_->OnRowLeave = nullptr;
    wordList_->OnRowMouseUp = nullptr;
    return;
  }
  wordList_->OnRowMouseDown = [this](CGraphicListRow* row, int button, unsigned, int, int) {
    if (button == 0) OnWordRowPressed(row);
  };
  wordList_->OnRowEnter = [this](CGraphicListRow* row) { OnWordRowEntered(row); };
  wordList_->OnRowLeave = [](CGraphicListRow*) {};
  wordList_->OnRowMouseUp = [this](CGraphicListRow*, int, unsigned, int, int) { OnWordRowReleased(); };
}

void ResourcesTab::OnWordRowPressed(CGraphicListRow* row) {
  CGraphicListRow* main = row;
  // Walks up from a continuation row to the word's main row: a press on the row with dataValue 2
  // at index 7 ends at index 5. This depends on the rows of a word standing together in order.
  for (int i = wordList_->IndexOfRow(row); main && main->dataValue != 0 && i > 0;) main = wordList_->GetRow(--i);
  draggedRow_ = main;
  targetRow_ = nullptr;
  wordList_->EndRowDrag();
}

void ResourcesTab::OnWordRowEntered(CGraphicListRow* row) {
  // Compares records, not rows, so the dragged word's own continuation rows do not become the
  // target.
  if (draggedRow_ && row && row->data != draggedRow_->data) targetRow_ = row;
}

void ResourcesTab::OnWordRowReleased() {
  // Both pointers are emptied before the early returns, so the drag is over whatever happens next.
  CGraphicListRow* dragged = std::exchange(draggedRow_, nullptr);
  CGraphicListRow* target = std::exchange(targetRow_, nullptr);
  if (!dragged || !target) return;
  int from = wordList_->IndexOfRow(dragged);
  int to = wordList_->IndexOfRow(target);
  if (from < 0 || to < 0 || from == to) return;
  // The rows of one word stand together: its main row, then its
  // continuation rows.
  auto rowsOf = [this](const void* data) {
    std::vector<CGraphicListRow*> list;
    for (auto& r : wordList_->rows)
      if (r->data == data) list.push_back(r.get());
    return list;
  };
  const std::vector<CGraphicListRow*> targetRows = rowsOf(target->data);
  int d = to - from;
  if (targetRows.size() > 1) {
    // Moving up aims at the first row of the target word, moving down at its last, so that the
    // dragged word does not land between them. Dragged from 1 onto row 4 of a word at 4 to 6, the
    // offset grows from 3 to 5.
    target = d < 1 ? targetRows.front() : targetRows.back();
    d = wordList_->IndexOfRow(target) - from;
  }
  // rowsOf returns a separate list of pointers, so moving rows does not disturb the loop. The
  // offset is the same for each row of the word.
  for (CGraphicListRow* r : rowsOf(dragged->data)) wordList_->MoveRow(d, -1, r);
  CSlowoExtended* word = WordOfRow(dragged);
  CSlowoExtended* anchor = WordOfRow(target);
  // An unchecked word can stay listed, so its rows move but the selection order changes only when
  // both words are checked.
  if (word && anchor && word->GetCheckState() != 0 && anchor->GetCheckState() != 0)
    CSlowoExtended::MoveInSelection(word, anchor, d <= 0 ? 0 : 1);
}

}  // namespace setup
