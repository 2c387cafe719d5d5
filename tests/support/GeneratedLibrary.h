// A random library for the word drawer's tests and benchmarks: words with
// media items of a few types, every item checked (so the selection index
// holds every pair the words offer) and each word carrying the patient's
// occurrence record with a random count. The same seed gives the same
// library, in the same order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shared/drawing/DrawingModule.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "tests/support/LibraryBuilder.h"

namespace rivo::test {

struct GeneratedLibraryOptions {
  int32_t words = 50;
  std::vector<int32_t> types = {1, 2, 3};
  // Items per word: from 1 to this many, each of a random type.
  int32_t maxItems = 4;
  // Counts from 0 to this.
  int32_t maxCount = 4;
  int32_t patient = 7;
};

class GeneratedLibrary {
 public:
  GeneratedLibrary(uint32_t seed, GeneratedLibraryOptions options = {});

  // The module as a plug-in holds it after an exercise started: a copy of
  // the selection index and the library's media types.
  void FillModule(TDrawingModule& module) const;

  MemoryLibrary library;
  std::vector<CSlowoExtended*> words;
  std::vector<std::unique_ptr<CLiczbaWystapienExtended>> counts;
};

}  // namespace rivo::test
