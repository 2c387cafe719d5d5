// The domain records: built from a row with its column count checked, the media
// item's flags, occurrence counts and their keys, a patient task's duration and
// states, and what a destroyed record leaves.
#include <gtest/gtest.h>

#include <functional>

#include "platform/DateTime.h"
#include "shared/db/DatabaseErrors.h"
#include "shared/model/Badanie.h"
#include "shared/model/Grupa.h"
#include "shared/model/LiczbaWystapien.h"
#include "shared/model/Multimedia.h"
#include "shared/model/OpcjaZadaniaPacjenta.h"
#include "shared/model/Pacjent.h"
#include "shared/model/Slowo.h"
#include "shared/model/Szablon.h"
#include "shared/model/Tworca.h"
#include "shared/model/TypMultimedia.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/model/ZadaniePacjentaPodpis.h"
#include "shared/params/EReadSzablon.h"
#include "shared/params/IParams.h"
#include "shared/params/LiczbaWystapienExtended.h"
#include "tests/support/DatabaseFixture.h"

namespace {

using rivo::test::DatabaseFixture;

// One row with a value in every column, chosen by the column's type; the
// record read from it must hold each value with the column's kind.
struct Expectation {
  // One of the kind constants of CDBField; text is what AsString has to return for the stored
  // value.
  int8_t kind;
  UnicodeString text;
};

// Reads the table's real columns from SQLite, makes up a value for each by its declared type, and
// replaces the table's content with that single row. The returned map is keyed by column name, so
// the check does not depend on the column order.
std::map<std::string, Expectation> FillRow(DatabaseFixture& fixture, const std::string& table) {
  auto columns = fixture.QueryFile("select name, type from pragma_table_info('" + table + "')");
  std::string names, values;
  std::map<std::string, Expectation> expected;
  int n = 0;
  for (const auto& c : columns) {
    ++n;
    std::string v;
    Expectation e;
    // Looks for INT anywhere in the declared type, so INTEGER and similar spellings are covered.
    if (c[1].find("INT") != std::string::npos) {
      // The number differs from column to column, so a record that mixes up two integer columns is
      // noticed: the third column gets 103.
      v = std::to_string(100 + n);
      e = {CDBField::kInteger, platform::Utf8ToWide(v)};
    } else if (c[1] == "DATETIME") {
      // The remainder keeps the day between 1 and 9, so the single leading zero is right: column 3
      // gets day 4, column 8 day 9, and column 9 starts again at day 1.
      v = "'2020-01-0" + std::to_string(1 + n % 9) + " 03:04:05.000'";
      // As text the date comes day first and without its time, so column 3 is expected as
      // 04-01-2020.
      e = {CDBField::kDateTime, L"0" + std::to_wstring(1 + n % 9) + L"-01-2020"};
    } else if (c[1] == "REAL") {
      v = "2.5";
      e = {CDBField::kFloat, L"2.5"};
    } else {
      v = "'tekst " + c[0] + "'";
      e = {CDBField::kText, L"tekst " + platform::Utf8ToWide(c[0])};
    }
    // Both lists grow in the same pass, which keeps each value at the place of its column name.
    names += (names.empty() ? "" : ",") + c[0];
    values += (values.empty() ? "" : ",") + v;
    expected[c[0]] = e;
  }
  // The old rows go first, so that the query in CheckRecord can find no other row than this one.
  fixture.ExecFile("delete from " + table + "; insert into " + table + " (" + names + ") values (" + values + ")");
  return expected;
}

// Takes a record type through a full round: fill a row, read it, compare each listed column, then
// try right and wrong column counts. The type must offer kColumnCount, Columns() and
// CheckColumnCount().
template <class Record>
void CheckRecord(const char* table) {
  SCOPED_TRACE(table);
  DatabaseFixture fixture;
  auto expected = FillRow(fixture, table);
  auto dbf = fixture.Open();
  std::unique_ptr<Record> r = db::FindRecord<Record>(*dbf, db::Rows::Query(L"select * from " + platform::Utf8ToWide(table)));
  ASSERT_TRUE(r);
  // Compares the constant with the table itself, so a column added to the table without a change
  // to the record fails here.
  EXPECT_EQ(static_cast<size_t>(Record::kColumnCount), expected.size());
  for (const db::Column<Record>& c : Record::Columns()) {
    // The column description holds a pointer to a member, which picks the matching field out of
    // this record.
    const CDBField& v = (*r).*c.value;
    // A listed name that the table does not have makes at() throw, which fails the test.
    const Expectation& e = expected.at(platform::WideToUtf8(c.name));
    EXPECT_FALSE(v.IsNull()) << platform::WideToUtf8(c.name);
    EXPECT_EQ(v.kind, e.kind) << platform::WideToUtf8(c.name);
    EXPECT_EQ(v.AsString(), e.text) << platform::WideToUtf8(c.name);
  }
  // The right count must pass without an exception, since one thrown here would end the test.
  Record::CheckColumnCount(Record::kColumnCount);
  for (int32_t wrong : {Record::kColumnCount - 1, Record::kColumnCount + 1, 0}) {
    try {
      Record::CheckColumnCount(wrong);
      // Reached when the wrong count did not throw.
      ADD_FAILURE() << "count " << wrong << " accepted";
    } catch (const EWrongNumbersOfColumns& e) {
      EXPECT_EQ(e.Message(), L"Wrong Numbers of Columns");
    }
  }
}

// CheckRecord makes a new fixture on each call, so the row that replaces one table's content does
// not matter to the next.
TEST(Records, EachIsBuiltFromARowAndChecksItsColumnCount) {
  CheckRecord<CPacjent>("Pacjenci");
  CheckRecord<CSlowo>("Slowa");
  CheckRecord<CGrupa>("Grupy");
  CheckRecord<CMultimedia>("Multimedia");
  CheckRecord<CTypMultimedia>("TypyMultimediow");
  CheckRecord<CZadanie>("Zadania");
  CheckRecord<CZadaniePacjenta>("ZadaniePacjenta");
  CheckRecord<CSzablon>("Szablony");
  CheckRecord<CBadanie>("Badania");
  CheckRecord<CTworca>("Tworcy");
  CheckRecord<COpcjaZadaniaPacjenta>("OpcjeZadaniaPacjenta");
  CheckRecord<CLiczbaWystapien>("LiczbaWystapien");
}

// The two flags get opposite values, 1 and 0, so reading one in place of the other would show.
TEST(Records, AMediaItemKeepsVirtualAndDostepnyApart) {
  DatabaseFixture fixture;
  fixture.ExecFile("insert into Multimedia (idTypu, uri, virtual, dostepny) values (1, 'kot.jpg', 1, 0)");
  auto dbf = fixture.Open();
  auto media = dbf->LoadMultimediaRecords(-10, -10);
  ASSERT_EQ(media->size(), 1u);
  const CMultimedia& m = *media->begin()->second;
  EXPECT_EQ(m.virtual_.AsInteger(), 1);
  EXPECT_EQ(m.dostepny.AsInteger(), 0);
  // The row carries idTypu, but loading the items alone does not attach the type's record.
  EXPECT_EQ(m.typMultimedia, nullptr);
  // Pins the zero-based place of the column. The member has a trailing underscore because virtual
  // is a C++ keyword; the column name does not.
  EXPECT_EQ(CMultimedia::Columns()[12].name, std::wstring(L"virtual"));
}

TEST(Records, OccurrenceCountsAndTheirKeys) {
  // The patient comes first and the word second. Swapped arguments would still compile, since both
  // are plain integers.
  CLiczbaWystapien fresh(7, 12);
  EXPECT_EQ(fresh.idSlowa.AsInteger(), 12);
  EXPECT_EQ(fresh.idPacjenta.AsInteger(), 7);
  EXPECT_EQ(fresh.liczba.AsInteger(), 0);
  for (const CDBField* v : {&fresh.idSlowa, &fresh.idPacjenta, &fresh.liczba}) {
    EXPECT_FALSE(v->IsNull());
    EXPECT_EQ(v->kind, CDBField::kInteger);
  }
  // The pair is the key: ids beyond 16 bits never collide.
  EXPECT_EQ(CLiczbaWystapien(3, 2).GetKey(), (int64_t{2} << 32) + 3);
  // (word 1, patient 0) and (word 0, patient 65536) shared a 16-bit-shift key.
  EXPECT_NE(CLiczbaWystapien(0, 1).GetKey(), CLiczbaWystapien(65536, 0).GetKey());
  // Two null ids are accepted and count as 0 in the key.
  EXPECT_EQ(CLiczbaWystapien::MakeKey(CDBField(), CDBField()), 0);

  // The optional third argument is the count, and without it the count starts at 0.
  CLiczbaWystapienExtended program(7, 12), plugin(7, 12, 5);
  EXPECT_EQ(program.liczba.AsInteger(), 0);
  EXPECT_EQ(plugin.liczba.AsInteger(), 5);
  EXPECT_EQ(plugin.slowo, nullptr);
  // Built from null fields, the record keeps its count null instead of the 0 that the constructor
  // with ids sets.
  CLiczbaWystapienExtended fromRow(nullptr, nullptr, nullptr);
  EXPECT_TRUE(fromRow.liczba.IsNull());
  EXPECT_EQ(EReadSzablon().Message(), L"Błąd podczas odczytu szablonu !");
  EXPECT_EQ(EReadSzablon().ClassName(), L"EReadSzablon");
}

TEST(Records, PatientTaskDurationAndStates) {
  CZadaniePacjenta task;
  task.dataRozpoczecia.SetDateTime(platform::EncodeDateTime({2020, 3, 1, 10, 0, 0, 0}));
  task.dataZakonczenia.SetDateTime(platform::EncodeDateTime({2020, 3, 1, 10, 1, 30, 900}));
  // The times are 90.9 seconds apart and the result is 90, so the fraction is cut off, not
  // rounded.
  EXPECT_EQ(task.GetDurationSeconds(), 90);
  std::swap(task.dataRozpoczecia, task.dataZakonczenia);
  // With start and end swapped the duration stays positive.
  EXPECT_EQ(task.GetDurationSeconds(), 90);
  task.dataZakonczenia.SetDateTime(platform::EncodeDateTime({2020, 3, 1, 10, 2, 0, 0}));
  task.dataRozpoczecia.SetDateTime(platform::EncodeDateTime({2020, 3, 1, 10, 0, 0, 0}));
  // An exact difference has to come out whole, 120 and not 119.
  EXPECT_EQ(task.GetDurationSeconds(), 120);
  EXPECT_EQ(task.GetState(), 5);

  struct Case {
    const char* what;
    // A function instead of a value lets a case leave the field null or fill it with text.
    std::function<void(CDBField&)> col2;
    bool templateSet;
    int32_t state;
  };
  // The state depends on two questions. With a template a done task gives 5 and an open one 6;
  // without a template each is 4 higher, 9 and 10. A null counts as open, and the text 1 as done.
  const Case cases[] = {
      {"done, template", [](CDBField& f) { f.SetInteger(1); }, true, 5},
      {"done, no template", [](CDBField& f) { f.SetInteger(1); }, false, 9},
      {"open, template", [](CDBField& f) { f.SetInteger(0); }, true, 6},
      {"NULL, no template", [](CDBField&) {}, false, 10},
      {"text 1", [](CDBField& f) { f.SetString(L"1"); }, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CZadaniePacjenta t;
    c.col2(t.col2);
    if (c.templateSet) t.idSzablonu.SetInteger(4);
    CZadaniePacjentaPodpis view(&t);
    EXPECT_EQ(view.GetState(), c.state);
  }
  CZadaniePacjenta t;
  // Setting a value before the null gives the field its integer kind, and SetNull keeps that kind.
  // The copy has to carry both the null and the kind.
  t.col5.SetInteger(3);
  t.col5.SetNull();
  CDBField copy = CZadaniePacjentaPodpis(&t).GetCol5();
  EXPECT_TRUE(copy.IsNull());
  EXPECT_EQ(copy.kind, CDBField::kInteger);
}

// The group's destructor neither deletes the word, which is a local object here, nor takes itself
// out of the word's list. The entry left in word.grupy points to a destroyed group, so the test
// counts it and does not follow it.
TEST(Records, DestroyingARecordLeavesWhatItPointsTo) {
  auto group = std::make_unique<CGrupa>();
  CSlowo word;
  group->slowa.push_back(&word);
  word.grupy.push_back(group.get());
  group.reset();
  EXPECT_EQ(word.grupy.size(), 1u);
}

}  // namespace
