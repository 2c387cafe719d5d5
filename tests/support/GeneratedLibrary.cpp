// The random library of GeneratedLibrary.h.
#include "tests/support/GeneratedLibrary.h"

#include <random>

#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"

namespace rivo::test {

GeneratedLibrary::GeneratedLibrary(uint32_t seed, GeneratedLibraryOptions options) {
  std::mt19937 random(seed);
  // Draws from 0 to n - 1, so n must be at least 1.
  auto below = [&random](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(random); };
  for (int32_t t : options.types) library.Type(t);
  // Runs on across the words, so no two items share an id.
  int32_t itemId = 0;
  for (int32_t w = 1; w <= options.words; ++w) {
    CSlowoExtended* word = library.Word(w);
    // With maxItems 4, below gives 0 to 3, hence 1 to 4 items.
    const int32_t items = 1 + below(options.maxItems);
    for (int32_t i = 0; i < items; ++i) {
      CMultimediaExtended* item = library.Media(++itemId, options.types[below(static_cast<int32_t>(options.types.size()))]);
      library.Link(word, item);
      item->SetChecked(1, word);
    }
    counts.push_back(std::make_unique<CLiczbaWystapienExtended>(options.patient, w, below(options.maxCount + 1)));
    // The word keeps a plain pointer; the record stays in place when counts grows.
    word->occurrence = counts.back().get();
    words.push_back(word);
  }
}

void GeneratedLibrary::FillModule(TDrawingModule& module) const {
  module.wordIndex = SelectionIndex;
  // Points into this object, which must outlive the module's use of it.
  module.mediaTypes = &library.types;
}

}  // namespace rivo::test
