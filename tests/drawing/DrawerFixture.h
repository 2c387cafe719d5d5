// A small hand-made word index for the drawer's tests: words with counts
// filed under chosen pairs, media types 1 to 9 in the media-type map, and a
// seeded module.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shared/drawing/DrawingModule.h"
#include "shared/drawing/LeastOccurrences.h"
#include "shared/drawing/RandomSlowa.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "tests/support/LibraryBuilder.h"

namespace rivo::test {

inline constexpr int32_t kPatient = 7;

class DrawerFixture : public ::testing::Test {
 protected:
  DrawerFixture() {
    for (int32_t t = 1; t <= 9; ++t) library.Type(t);
    module.mediaTypes = &library.types;
  }

  // A word with a record at the count (none when count < 0).
  CSlowoExtended* Word(int32_t count = 0) {
    CSlowoExtended* word = library.Word(++lastId);
    if (count >= 0) {
      counts.push_back(std::make_unique<CLiczbaWystapienExtended>(kPatient, lastId, count));
      word->occurrence = counts.back().get();
    }
    return word;
  }
  // Words filed under [a][b] of the word index with the given counts.
  std::vector<CSlowoExtended*> Pair(int32_t a, int32_t b, std::vector<int32_t> wordCounts) {
    std::vector<CSlowoExtended*> made;
    for (int32_t c : wordCounts) {
      made.push_back(Word(c));
      module.wordIndex[a][b][made.back()] = 1;
    }
    return made;
  }
  std::unique_ptr<CRandomSlowa> Drawer(std::vector<TPoint> pairs, std::vector<int32_t> allowed = {1, 2, 3, 4, 5},
                                       CDBFExtended* db = nullptr, int32_t patient = kPatient) {
    return std::make_unique<CRandomSlowa>(module, std::move(pairs), std::move(allowed), std::vector<int32_t>{}, db,
                                          patient);
  }

  MemoryLibrary library;
  TDrawingModule module{{}, nullptr, TRandomGenerator(12345)};
  std::vector<std::unique_ptr<CLiczbaWystapienExtended>> counts;
  int32_t lastId = 0;
};

}  // namespace rivo::test
