// The least-count search of the word drawers.
#include "shared/drawing/LeastOccurrences.h"

#include <limits>

#include "shared/model/SlowoExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"

int32_t OccurrenceCount(const CSlowoExtended* word) {
  const CLiczbaWystapienExtended* record = word->occurrence;
  if (!record || record->liczba.IsNull()) return 0;
  return record->liczba.AsInteger();
}

std::pair<int32_t, int32_t> FindLeastOccurrences(const TSlowoExt1Wymiar& words, const TSkipWord& skip,
                                                 int32_t threshold, const TResetCounts& reset) {
  int32_t least = std::numeric_limits<int32_t>::max();
  int32_t number = 0;
  bool allAbove = true;
  for (const auto& [word, combinations] : words) {
    // OccurrenceCount would give 0 for a word without a record and so pull the least down to 0.
    if (!word->occurrence) continue;
    const int32_t count = OccurrenceCount(word);
    // Tested before the skip, so a skipped word with a low count still holds off the reset. With
    // counts 3, 5, 5, threshold 4 and the 3 skipped, the result is (5, 2).
    if (count <= threshold) allAbove = false;
    if (skip && skip(word)) continue;
    if (count < least) {
      least = count;
      number = 1;
    } else if (count == least) {
      ++number;
    }
  }
  if (allAbove) {
    // The reset covers skipped words too.
    if (reset) reset(words, 1);
    return {1, static_cast<int32_t>(words.size())};
  }
  return {least, number};
}
