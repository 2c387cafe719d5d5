// The word drawer's filing of the words of a stored run that is taken up
// again, so that the run's later draws never hand them out a second time.
#include <algorithm>

#include "shared/drawing/DrawingModule.h"
#include "shared/drawing/RandomSlowa.h"

void CRandomSlowa::MarkRestoredWord(CSlowoExtended* word, int32_t a, int32_t b) {
  const int32_t hi = std::max(a, b);
  const int32_t lo = std::min(a, b);
  const int32_t combinations = module_.wordIndex[hi][lo].try_emplace(word, 0).first->second;
  usedWords[hi][lo].try_emplace(word, combinations);
}
