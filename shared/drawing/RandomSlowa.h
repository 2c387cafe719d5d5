// CRandomSlowa: the word drawer of one exercise run for one patient. It draws
// words by pairs of media types from its deliverable's word index, the words
// the patient has seen least first, never the same word twice in its life,
// and raises the patient's count of each word it hands out, in memory and in
// `LiczbaWystapien`. It also draws the media items shown for a drawn word.
//
// Among equally least-shown words the choice is deliberately not uniform: a
// random candidate wins when it is one of them, otherwise the first of them
// in the word set's order.
//
// With no patient (id 0 or below) it draws as usual but counts and writes
// nothing. Without a database object the counts change in memory only.
// The drawer owns its lists and its used index; words, media items, records,
// the word index and the database object belong to their owners.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/graphics/Rect.h"
#include "shared/model/Forward.h"
#include "shared/model/SelectionIndex.h"

class CDBFExtended;
struct TDrawingModule;

class CRandomSlowa {
 public:
  using TMediaPair = std::pair<CMultimediaExtended*, CMultimediaExtended*>;
  using TTypePair = std::pair<int32_t, int32_t>;

  // A count above this in every word of a set starts the set over at
  // kResetValue.
  static constexpr int32_t kResetThreshold = 5;
  static constexpr int32_t kResetValue = 1;

  // Raises Exception "Nie mogę dorwać słów" when the module's word index has
  // no entry at all. Pairs are (x, y) media types, 0 for any allowed type.
  CRandomSlowa(TDrawingModule& module, std::vector<TPoint> candidatePairs, std::vector<int32_t> allowedTypes,
               std::vector<int32_t> secondTypes, CDBFExtended* database, int32_t patientId);
  CRandomSlowa(const CRandomSlowa&) = delete;
  CRandomSlowa& operator=(const CRandomSlowa&) = delete;

  // The next word, its concrete pair in typeA (larger) and typeB; null when
  // no candidate pair offers minWords undrawn words, or when none of them
  // can still lead to an undrawn word. Raises ENoFound when a fixed pair or
  // the type search has nothing.
  CSlowoExtended* DrawWord(int32_t* typeA, int32_t* typeB, int32_t minWords, bool countIt, bool writeDb);
  // A further word of the pair (either order); null when the pair has no
  // undrawn word left. Raises ENoFound "Nie znaleziono żadnego słowa" for an
  // empty pair.
  CSlowoExtended* DrawOtherWord(int32_t typeA, int32_t typeB, bool countIt, bool writeDb);
  // One item of typeA and one of typeB of the word, or (null, null).
  // markSharing files every word that shares a drawn item as used.
  TMediaPair DrawMedia(CSlowoExtended* word, int32_t typeA, int32_t typeB, bool selectedOnly, bool countIt,
                       bool writeDb, bool markSharing);
  // DrawMedia (selected items only) on the candidate pairs from a random one
  // on, until one gives both items.
  TMediaPair DrawMediaForAnyPair(CSlowoExtended* word, bool countIt, bool writeDb, bool markSharing);

  // The candidate search.
  CSlowoExtended* IncrementOccurrence(CSlowoExtended* word, bool writeToDatabase);
  bool IsTypeAllowed(int32_t idTypu) const;
  // A random allowed media type of the module's media-type map; raises
  // ENoFound "Nie moge znaleść typu" when the map offers none.
  int32_t DrawAllowedType();
  TTypePair PickTypePair(int32_t first, int32_t second, int32_t stop);
  int32_t FindPartnerType(int32_t fixed, int32_t start, int32_t stop);
  int32_t CountPartnerWords(int32_t fixed, int32_t start, int32_t stop);
  int32_t CountAllPairWords();
  bool IsWordUsed(const CSlowoExtended* word) const;
  // A word of a stored run taken up again: filed under [max(a, b)][min(a, b)]
  // in the module's word index and in the used index, as if drawn here.
  void MarkRestoredWord(CSlowoExtended* word, int32_t a, int32_t b);

  int32_t patientId = 0;
  std::vector<TPoint> candidatePairs;
  std::vector<int32_t> allowedTypes;
  // Held for the caller; no operation reads it.
  std::vector<int32_t> secondTypes;
  // The words handed out, and those set aside, by [larger][smaller] pair.
  THmParyTypowSlowa usedWords;
  CDBFExtended* database = nullptr;
  // The undrawn words the candidate pairs offered at the last DrawWord.
  int32_t availableWordCount = 0;

 private:
  // One draw from word index[a][b] (a >= b): the accepted word, counted and
  // filed as used, or null when the set has no undrawn word.
  CSlowoExtended* DrawFromSet(int32_t a, int32_t b, bool countIt, bool writeDb);
  // The number of undrawn words a candidate pair offers.
  int32_t Offer(const TPoint& pair);
  // The words index[a][b] (either order) lists and the drawer has not used
  // or set aside under that pair; reading creates both entries empty.
  int32_t Remaining(int32_t a, int32_t b);
  // Whether some candidate pair can still resolve to a pair with an undrawn
  // word; once false, no later pass can accept a word.
  bool CanStillDraw() const;
  bool HasUndrawnWord(const TSlowoExt1Wymiar& words) const;
  void ResetCounts(const TSlowoExt1Wymiar& words, int32_t value);
  CMultimediaExtended* DrawItem(CSlowoExtended* word, int32_t idTypu, bool selectedOnly);
  void FileSharingWords(const CMultimediaExtended* item, int32_t idTypu);
  bool HasPatient() const { return patientId > 0; }

  TDrawingModule& module_;
};
