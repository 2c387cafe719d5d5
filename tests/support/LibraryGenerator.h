// Generates a large library in a test database for the loading tests and
// benchmarks: words with their media items over the media types, a tree of
// groups the words belong to, authors of the groups and the media items, and
// one patient with occurrence counts. Everything goes in through the library
// builder inside one transaction, and the same seed gives the same library.
#pragma once

#include <cstdint>

#include "shared/db/DBF.h"

namespace rivo::test {

struct LibraryShape {
  int32_t words = 5000;
  // Each word gets this many media items of its own (types drawn from
  // pictures, photos, sign-language videos, narrator, surroundings,
  // onomatopoeia, letters and phonogestures), with priorities 1 to 3.
  int32_t mediaPerWord = 8;
  int32_t groups = 200;
  int32_t authors = 20;
  // Every n-th word is shown to the patient (0: none).
  int32_t countEvery = 2;
  uint32_t seed = 1;
};

struct GeneratedLibrary {
  int32_t patient = 0;
  int32_t words = 0;
  int32_t mediaItems = 0;
  int32_t links = 0;
  int32_t groups = 0;
  int32_t memberships = 0;
  int32_t counts = 0;
};

GeneratedLibrary GenerateLibrary(CDBF& dbf, const LibraryShape& shape = {});

}  // namespace rivo::test
