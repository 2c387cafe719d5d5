// The generated library: random but repeatable from its seed.
#include "tests/support/LibraryGenerator.h"

#include <random>
#include <string>
#include <vector>

#include "shared/db/SharedTransaction.h"
#include "tests/support/LibraryBuilder.h"

namespace rivo::test {

// Draws a library from one seeded generator and writes it through the library builder. Authors
// come first, then groups, the patient and the words with their media, because later rows refer to
// ids made earlier. The order of the draws is part of the result: adding, dropping or moving one
// changes what a given seed produces from there on.
LibraryTotals GenerateLibrary(CDBF& dbf, const LibraryShape& shape) {
  // Types 1 and 2 fill two of the ten slots each, so they are drawn twice as often as the others.
  static constexpr int32_t kTypes[] = {1, 1, 2, 2, 3, 4, 5, 6, 9, 10};
  std::mt19937 random(shape.seed);
  auto below = [&random](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  LibraryBuilder build(dbf);
  LibraryTotals made;
  db::TSharedTransaction transaction(dbf);
  std::vector<int32_t> authors;
  for (int32_t a = 0; a < shape.authors; ++a) authors.push_back(build.Author(L"Autor", std::to_wstring(a)));
  // The empty case must not reach below(), where n - 1 would wrap around for n = 0.
  auto anyAuthor = [&]() { return authors.empty() ? 0 : authors[below(authors.size())]; };
  // Each group hangs below an earlier one, one in ten at the top.
  std::vector<int32_t> groups;
  for (int32_t g = 0; g < shape.groups; ++g) {
    const int32_t parent = groups.empty() || below(10) == 0 ? 0 : groups[below(groups.size())];
    groups.push_back(build.Group(L"grupa " + std::to_wstring(g), parent, 1, 0, anyAuthor()));
  }
  made.groups = shape.groups;
  made.patient = build.Patient(L"Anna", L"Nowak");
  for (int32_t w = 0; w < shape.words; ++w) {
    const int32_t word = build.Word(L"słowo " + std::to_wstring(w));
    ++made.words;
    for (int32_t m = 0; m < shape.mediaPerWord; ++m) {
      const int32_t type = kTypes[below(std::size(kTypes))];
      const int32_t item = build.Media(type, L"plik" + std::to_wstring(w) + L"_" + std::to_wstring(m) + L".+bmp");
      build.Link(word, item, 1 + static_cast<int32_t>(below(3)));
      if (const int32_t author = anyAuthor()) build.MediaAuthor(item, author);
      ++made.mediaItems;
      ++made.links;
    }
    if (!groups.empty()) {
      build.Member(word, groups[below(groups.size())]);
      ++made.memberships;
    }
    // The first test also guards the remainder against a zero divisor. With countEvery = 2, words
    // 0, 2, 4 and so on get a count.
    if (shape.countEvery > 0 && w % shape.countEvery == 0) {
      build.Occurrences(word, made.patient, static_cast<int32_t>(below(20)));
      ++made.counts;
    }
  }
  transaction.Commit();
  return made;
}

}  // namespace rivo::test
