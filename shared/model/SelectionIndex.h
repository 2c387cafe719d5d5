// The index of selected media combinations: for a pair of media types
// (A, B) with A >= B, every word that offers the pair among the media items
// checked for it, with the number of such combinations (at least 1; a word
// whose count would drop below 1 leaves the map). The checks and unchecks of
// media items keep `SelectionIndex` up to date; the launches copy it by value
// into the exercises' settings objects and the matching-type counts read it.
//
// The word level walks its words in the order they were entered, so a copy
// handed to an exercise, and a seeded run, always see the same order. Maps
// of a pair, once looked up, stay (possibly empty); a missing word and an
// empty map both mean 0. The index owns no word.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "shared/model/InsertionOrderedMap.h"

class CSlowoExtended;

// Word to its number of combinations for one pair of media types.
using TSlowoExt1Wymiar = InsertionOrderedMap<CSlowoExtended*, int32_t>;
// The smaller (or equal) media-type id B to the words of the pair.
using TSlowoExt2Wymiar = std::unordered_map<int32_t, TSlowoExt1Wymiar>;
// The larger (or equal) media-type id A to its pairs.
using THmParyTypowSlowa = std::unordered_map<int32_t, TSlowoExt2Wymiar>;

// The program's index of the current selection.
extern THmParyTypowSlowa SelectionIndex;
