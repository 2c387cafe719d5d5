// The word drawer's draw of the media items shown for a drawn word, and the
// filing of the words that share a drawn item, so that none of them is
// handed out later by the same drawer.
#include <vector>

#include "shared/drawing/DrawingModule.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"

CRandomSlowa::TMediaPair CRandomSlowa::DrawMedia(CSlowoExtended* word, int32_t typeA, int32_t typeB,
                                                 bool selectedOnly, bool countIt, bool writeDb, bool markSharing) {
  CMultimediaExtended* first = DrawItem(word, typeA, selectedOnly);
  if (!first) return {nullptr, nullptr};
  CMultimediaExtended* second = DrawItem(word, typeB, selectedOnly);
  if (!second) return {nullptr, nullptr};
  if (markSharing) {
    FileSharingWords(first, typeA);
    FileSharingWords(second, typeB);
  }
  if (countIt) IncrementOccurrence(word, writeDb);
  return {first, second};
}

CRandomSlowa::TMediaPair CRandomSlowa::DrawMediaForAnyPair(CSlowoExtended* word, bool countIt, bool writeDb,
                                                           bool markSharing) {
  const int32_t n = static_cast<int32_t>(candidatePairs.size());
  if (n == 0) return {nullptr, nullptr};
  const int32_t start = module_.random.Below(n);
  int32_t i = start;
  TMediaPair result{nullptr, nullptr};
  do {
    const TPoint pair = candidatePairs[static_cast<size_t>(i)];
    result = DrawMedia(word, pair.X, pair.Y, true, countIt, writeDb, markSharing);
    i = (i + 1) % n;
  } while (i != start && !(result.first && result.second));
  return result;
}

CMultimediaExtended* CRandomSlowa::DrawItem(CSlowoExtended* word, int32_t idTypu, bool selectedOnly) {
  // The word's entry 0 gathers all its items; no item has the media type 0.
  if (idTypu == 0) return nullptr;
  auto items = word->mediaByType.find(idTypu);
  if (items == word->mediaByType.end()) return nullptr;
  std::vector<CMultimediaExtended*> left;
  left.reserve(items->second.size());
  for (const auto& [id, item] : items->second) left.push_back(item);
  while (!left.empty()) {
    const auto at = static_cast<size_t>(module_.random.Below(static_cast<int32_t>(left.size())));
    CMultimediaExtended* item = left[at];
    left[at] = left.back();
    left.pop_back();
    if (!selectedOnly || item->checkState == 1) return item;
  }
  return nullptr;
}

void CRandomSlowa::FileSharingWords(const CMultimediaExtended* item, int32_t idTypu) {
  // The word index gains the entry first, so every word of the used index
  // under a pair also stands in the word index under it.
  TSlowoExt1Wymiar& indexed = module_.wordIndex[idTypu][idTypu];
  TSlowoExt1Wymiar& used = usedWords[idTypu][idTypu];
  for (CSlowoExtended* sharing : item->words) {
    const int32_t combinations = indexed.try_emplace(sharing, 0).first->second;
    used.try_emplace(sharing, combinations);
  }
}
