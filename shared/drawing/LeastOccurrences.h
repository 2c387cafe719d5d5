// FindLeastOccurrences: the least count the patient has seen among a word
// set, before a word of it is drawn. When every count of the set has grown
// past the threshold, the whole set starts over at 1 first, so that words
// shown often long ago do not stay behind for ever.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "shared/model/SelectionIndex.h"

// Leaves a word out of the least (it still takes part in the threshold test).
using TSkipWord = std::function<bool(const CSlowoExtended*)>;
// Sets every count of the set to the value.
using TResetCounts = std::function<void(const TSlowoExt1Wymiar& words, int32_t value)>;

// How often the patient has seen the word: 0 for a word without an
// occurrence record (never shown) or with a NULL count.
int32_t OccurrenceCount(const CSlowoExtended* word);

// The least count, and the number of words at it, among the words of the set
// that carry an occurrence record and are not skipped. Words without a record
// are passed over. When no word with a record is at or below the threshold
// (an empty set included), the reset, when given, runs with 1 and the result
// is (1, size of the set). When every word is skipped and there is no reset,
// the least is INT32_MAX, above every count. Exceptions of the reset pass.
std::pair<int32_t, int32_t> FindLeastOccurrences(const TSlowoExt1Wymiar& words, const TSkipWord& skip,
                                                 int32_t threshold, const TResetCounts& reset);
