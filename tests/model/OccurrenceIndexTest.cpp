// The occurrence index of the selected patient: every loaded word gets one
// record (stored or new with the count 0), a stored count of a word that is
// not loaded is kept unattached, and selecting another patient, or the same
// one again, replaces the records.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "shared/model/Library.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "tests/support/OpenDatabaseTest.h"

namespace {

using OccurrenceIndex = rivo::test::OpenDatabaseTest;

// (liczba, idSlowa, attached) of every record of the index.
std::multiset<std::tuple<int32_t, int32_t, bool>> Entries(const THmSortedLiczbyWystapienExt& index) {
  std::multiset<std::tuple<int32_t, int32_t, bool>> entries;
  for (const auto& [liczba, record] : index) {
    EXPECT_EQ(liczba, record->liczba.AsInteger());
    entries.emplace(liczba, record->idSlowa.AsInteger(), record->slowo != nullptr);
  }
  return entries;
}

TEST_F(OccurrenceIndex, EveryLoadedWordGetsOneRecordOfTheSelectedPatient) {
  const int32_t kot = build.Word(L"kot");
  const int32_t pies = build.Word(L"pies");
  const int32_t osa = build.Word(L"osa", 0);
  const int32_t anna = build.Patient(L"Anna", L"Nowak");
  const int32_t jan = build.Patient(L"Jan", L"Kowalski");
  build.Occurrences(kot, anna, 3).Occurrences(osa, anna, 5).Occurrences(pies, jan, 0);
  auto library = model::LoadLibrary(*dbf, {}, nullptr);
  const THmSlowaExt& words = *library->words;

  library->SelectPatient(*dbf, anna);
  using E = std::tuple<int32_t, int32_t, bool>;
  EXPECT_EQ(Entries(*library->occurrenceIndex), (std::multiset<E>{{3, kot, true}, {5, osa, false}, {0, pies, true}}));
  for (const auto& [id, word] : words) {
    ASSERT_NE(word->occurrence, nullptr);
    EXPECT_EQ(word->occurrence->slowo, word.get());
    EXPECT_EQ(word->occurrence->idPacjenta.AsInteger(), anna);
  }
  EXPECT_EQ(words.at(kot)->occurrence->liczba.AsInteger(), 3);

  // Another patient, then the same one again: the words hold the records of
  // the last build only.
  for (int round = 0; round < 2; ++round) {
    library->SelectPatient(*dbf, jan);
    EXPECT_EQ(Entries(*library->occurrenceIndex), (std::multiset<E>{{0, kot, true}, {0, pies, true}}));
    std::set<const CLiczbaWystapienExtended*> held;
    for (const auto& [liczba, record] : *library->occurrenceIndex) held.insert(record.get());
    for (const auto& [id, word] : words) {
      EXPECT_TRUE(held.contains(word->occurrence));
      EXPECT_EQ(word->occurrence->idPacjenta.AsInteger(), jan);
    }
  }

  library->ReleaseOccurrenceIndex();
  EXPECT_EQ(library->occurrenceIndex, nullptr);
  for (const auto& [id, word] : words) EXPECT_EQ(word->occurrence, nullptr);
}

}  // namespace
