// CSlowoExtended: a word of the library with its selection. Its check state
// follows from how many of its media items are checked for it (0 none, 1 all,
// 2 some, or 2 forced); each change tells the word's groups, repaints the
// cells bound to the word and keeps the selection counter. The words that are
// selected form one list in the order of selection, linked through the words
// themselves; that list is the material the exercises receive and the content
// of a template.
//
// The plug-ins read selected words in place, so the member order is fixed.
// A word owns only its containers; media items, groups, cells and the
// occurrence record belong to their maps and views.
#pragma once

#include <cstdint>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "shared/model/BoundCells.h"
#include "shared/model/Forward.h"
#include "shared/model/RecordPool.h"
#include "shared/model/Slowo.h"

class CCounter;

class CSlowoExtended : public CSlowo {
 public:
  // The empty word of the resource-package import.
  CSlowoExtended();
  // The word loader's: one field of a `Slowa` row per column, in column order.
  template <class... F>
    requires(sizeof...(F) == kColumnCount && (std::is_convertible_v<F, const TField*> && ...))
  explicit CSlowoExtended(F... fields) : CSlowo(fields...) {}
  ~CSlowoExtended() override;
  RIVO_POOLED_RECORD(CSlowoExtended);

  // 0 when no item is checked, 1 when all are, 2 when some are or when forced.
  uint8_t GetCheckState() const;
  // 0 or 1 checks or unchecks every media item for this word (a word without
  // items only tells its groups); 2 forces the partly selected state without
  // touching items, groups or the selection list. Other values do nothing.
  void SetCheckState(uint8_t state);
  // Called by a media item checked or unchecked for this word; return the
  // new checked-media counter.
  int32_t IncrementChecked();
  int32_t DecrementChecked();
  // After the word's media lists changed (a display-mode change): the
  // counter is taken again from the shown items checked for the word, and
  // its groups, the selection list, the selection index and the cells follow
  // from `oldState`, the state before the change, to the new one. Checked
  // items the mode hides keep their check and count again once shown. A
  // forced state 2 stays.
  void RecountChecked(uint8_t oldState);
  // Sets the bound check cells to the current state and keeps the selection
  // counter, given the state before the change.
  void RefreshCells(uint8_t oldState);
  // Binds a list cell that shows this word; null is ignored.
  void AddCell(CGraphicListCell* cell);

  // The selection list from head to tail, as a new vector.
  static std::vector<CSlowoExtended*> GetSelectedWords();
  // The selection list's words filed under their occurrence count for the
  // current patient, in list order within one count; a word without an
  // occurrence record is filed under 0.
  static std::multimap<int32_t, CSlowoExtended*> GetSelectedWordsByCount();
  // Moves a listed word next to another listed word: before it for a
  // direction of 0 or less, after it above 0. Nothing happens unless both are
  // listed and differ.
  static void MoveInSelection(CSlowoExtended* word, CSlowoExtended* target, int direction);
  // Empties the selection list, then unselects each word that was listed,
  // in list order.
  static void ClearSelection();
  bool IsInSelection() const { return next || previous || selectionHead == this; }
  // Makes the word the head and tail of an empty list, or puts it after the
  // tail when it is not listed; a listed word keeps its place.
  void AppendToSelection();

  // The number of media items checked for this word; -1 forces state 2.
  int32_t checkedMedia = 0;
  TBoundCells cells;
  // The neighbours in the selection list.
  CSlowoExtended* next = nullptr;
  CSlowoExtended* previous = nullptr;
  // The word's media items; the second list holds the linked items whose
  // media type is excluded, which the selection does not use.
  std::vector<CMultimediaExtended*> mediaItems;
  std::vector<CMultimediaExtended*> excludedMediaItems;
  // The groups that list the word as a direct member.
  std::vector<CGrupaExtended*> groups;
  // The media items by idTypu, each by idMultimedia; 0 holds every item of
  // `mediaItems` that has a type.
  std::unordered_map<int32_t, THmMultimediaExtRefs> mediaByType;
  // Adds a linked item to `mediaByType`, or takes it out (the type's entry
  // stays, possibly empty); an item without a type is not indexed.
  void IndexMedia(CMultimediaExtended* item);
  void UnindexMedia(const CMultimediaExtended* item);
  // The plug-ins' own (plugins/common): the first of `mediaItems` of the
  // media type whose state for this word is 1 or 2 (selected true), or
  // neither (selected false); null for none.
  CMultimediaExtended* FindSelectedMedia(int32_t idTypu, bool selected) const;
  // The current patient's count of this word; null until attached.
  CLiczbaWystapienExtended* occurrence = nullptr;

  // The selection list (both null while empty) and the counter the main
  // window creates for it: counter3 counts the words whose state is not 0,
  // counter1 those of them that are shown in a list. Borrowed.
  static inline CSlowoExtended* selectionHead = nullptr;
  static inline CSlowoExtended* selectionTail = nullptr;
  static inline CCounter* selectionCounter = nullptr;

 private:
  void RemoveFromSelection();
  void Unlink();
  // Moves the word's count in each of its groups from one state to another.
  void TellGroups(uint8_t before, uint8_t after);
};
