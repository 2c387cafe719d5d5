// A patient's occurrence counts loaded from the database, and the records of
// the data model filled from rows by the loaders' statement pattern.
#include <gtest/gtest.h>

#include "shared/db/Statement.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/model/TypMultimediaExtended.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "tests/support/OpenDatabaseTest.h"

namespace {

using OccurrenceCounts = rivo::test::OpenDatabaseTest;
using ExtendedRecords = rivo::test::OpenDatabaseTest;

// Three of the four stored rows belong to p2, two of them for the same word, so two records are
// expected. The row of p1 for that word must not show up in them.
TEST_F(OccurrenceCounts, LoadsOnePatientsCountsKeyedByWordAndPatient) {
  const int32_t p1 = build.Patient(L"Anna", L"Nowak");
  const int32_t p2 = build.Patient(L"Jan", L"Kowalski");
  const int32_t p3 = build.Patient(L"Ewa", L"Lis");
  // Slot 0 stays unused so that the index matches the number in the word's text.
  int32_t w[10] = {};
  for (int i = 1; i < 10; ++i) w[i] = build.Word(L"słowo" + std::to_wstring(i));
  build.Occurrences(w[4], p2, 5)
      .Occurrences(w[9], p2, 1)
      .Occurrences(w[4], p2, 8)  // a second row of the same word: the first one read stays
      .Occurrences(w[4], p1, 3);

  auto counts = dbf->LoadOccurrenceCounts(p2);
  ASSERT_TRUE(counts);
  ASSERT_EQ(counts->size(), 2u);
  // The probe exists to compute the key. Its constructor takes the patient first and the word
  // second, the other way round from build.Occurrences.
  const CLiczbaWystapienExtended probe(p2, w[4]);
  const CLiczbaWystapienExtended& four = *counts->at(probe.GetKey());
  EXPECT_EQ(four.idSlowa.AsInteger(), w[4]);
  EXPECT_EQ(four.idPacjenta.AsInteger(), p2);
  EXPECT_EQ(four.liczba.AsInteger(), 5);
  // Loading fills the columns but does not attach the record to a word.
  EXPECT_EQ(four.slowo, nullptr);
  for (const auto& [key, record] : *counts) EXPECT_EQ(key, record->GetKey());

  // A patient without rows gets an empty map, while null is kept for a load that could not run, as
  // after the Close below. Callers can tell the two apart.
  auto none = dbf->LoadOccurrenceCounts(p3);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  dbf->Database()->Close();
  EXPECT_EQ(dbf->LoadOccurrenceCounts(p2), nullptr);
}

// The start-up's loaders build the extended records from rows through the
// one statement pattern.
TEST_F(ExtendedRecords, FillFromRowsAsTheLoadersReadThem) {
  // One row is made for each kind of record that needs it, then each table is read into a map
  // keyed by the id that the given function returns.
  const int32_t word = build.Word(L"kot");
  const int32_t item = build.Media(1, L"kot.+bmp");
  const int32_t group = build.Group(L"Zwierzęta");
  rivo::test::Exec(*dbf, L"insert into Szablony (nazwa, typ, opis, wpisano) values ('predef', 3, 'predef', 3)");
  auto byId = [](const CDBField& id) { return id.AsInteger(); };

  auto words = db::LoadRecords<CSlowoExtended, THmSlowaExt>(*dbf, db::Rows::Query(L"select * from Slowa"),
                                                           [&](const CSlowoExtended& r) { return byId(r.idSlowa); });
  ASSERT_TRUE(words->contains(word));
  EXPECT_EQ(words->at(word)->napis.AsString(), L"kot");
  // The check state is no column of the row: a freshly loaded word starts unchecked.
  EXPECT_EQ(words->at(word)->GetCheckState(), 0);

  auto media = db::LoadRecords<CMultimediaExtended, THmMultimediaExt>(
      *dbf, db::Rows::Query(L"select * from Multimedia"), [&](const CMultimediaExtended& r) { return byId(r.idMultimedia); });
  ASSERT_TRUE(media->contains(item));
  // The path is put together from two loaded columns, the type 1 for the folder and the uri for
  // the name.
  EXPECT_EQ(media->at(item)->GetFilePath(), L"data\\obr\\kot.+bmp");

  auto groups = db::LoadRecords<CGrupaExtended, THmGrupyExt>(*dbf, db::Rows::Query(L"select * from Grupy"),
                                                            [&](const CGrupaExtended& r) { return byId(r.idGrupy); });
  ASSERT_TRUE(groups->contains(group));
  // After the load the count of checked words stands at -1, which is distinct from a counted 0.
  EXPECT_EQ(groups->at(group)->checkedWords, -1);

  auto types = db::LoadRecords<CTypMultimediaExtended, THmTypyMultimediowExt>(
      *dbf, db::Rows::Query(L"select * from TypyMultimediow"), [&](const CTypMultimediaExtended& r) { return byId(r.idTypu); });
  EXPECT_TRUE(types->contains(1));

  auto templates = db::LoadRecords<CSzablonExtended, THmSzablonyExt>(
      *dbf, db::Rows::Query(L"select * from Szablony"), [&](const CSzablonExtended& r) { return byId(r.idSzablonu); });
  // The exact size shows that the inserted row is the sole template in the table, so begin() below
  // is that row.
  ASSERT_EQ(templates->size(), 1u);
  EXPECT_EQ(templates->begin()->second->nazwa.AsString(), L"predef");
  // Loading templates must not touch the static count. This also relies on earlier tests in the
  // process having brought it back to 0.
  EXPECT_EQ(CSzablonExtended::checkedTemplates, 0);
}

}  // namespace
