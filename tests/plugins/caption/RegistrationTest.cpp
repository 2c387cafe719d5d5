// The caption task kind's registration on real database files, as the
// plug-in object runs it: the kind when it is missing, the option catalogue
// when the kind has no option row, all or nothing.
#include <gtest/gtest.h>

#include "plugins/caption/CaptionRegistration.h"
#include "tests/support/DatabaseFixture.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::Exec;
using rivo::test::Query;
using rivo::test::QueryInt;

// What CSmallPlugin::RegisterTask and Podpis::RegisterMore do in turn.
int Register(CDBFExtended& db) {
  int result = plugin::RegisterTaskKind(&db, caption::kCaptionTaskKind);
  // Options refer to the kind by its id, so any result but 1 ends the registration before the
  // catalogue is touched.
  if (result != 1) return result;
  try {
    caption::RegisterTaskOptions(db);
    return 1;
  } catch (...) {
    // An exception from the catalogue becomes -1, but the kind row written before it stays, which
    // is why the failing case below expects one kind row and no option row.
    return -1;
  }
}

struct RegistrationCase {
  const char* name;
  // It runs after the kind's option rows are deleted, so a case can put one of them back.
  const char* before;  // SQL run first
  int result;
  int64_t kindRows;
  int64_t optionRows;
};

class CaptionRegistration : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(CaptionRegistration, WritesWhatIsMissingAndOnlyThat) {
  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
  // Clearing the options first makes the final count depend only on the case's own SQL and on
  // Register.
  Exec(*db, L"delete from OpcjeZadania where idZadania = 5");
  Exec(*db, platform::Utf8ToWide(GetParam().before));
  EXPECT_EQ(Register(*db), GetParam().result);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from Zadania where idZadania = 5"), GetParam().kindRows);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from OpcjeZadania where idZadania = 5"), GetParam().optionRows);
}

// The catalogue takes the ids 28 to 41, which makes 14 rows. A single row present, even one with
// another name, counts as a catalogue already there, so the third case stays at 1. In the last
// case the trigger refuses id 33 inside that range, and the count of 0 shows that no part of the
// catalogue is kept.
INSTANTIATE_TEST_SUITE_P(
    Databases, CaptionRegistration,
    ::testing::Values(
        RegistrationCase{"KindSeededNoOptions",
                         "insert or ignore into Zadania (idZadania, nazwa, typ) values (5, 'Podpisywanie', 5)", 1,
                         1, 14},
        RegistrationCase{"NoKind", "delete from Zadania where idZadania = 5", 1, 1, 14},
        RegistrationCase{"OneOptionRowKept",
                         "insert into OpcjeZadania (idOpcjiZadania, idZadania, nazwa) values (40, 5, 'x')", 1, 1, 1},
        RegistrationCase{"FailureAtRow33LeavesNone",
                         "create trigger refuse33 before insert on OpcjeZadania when new.idOpcjiZadania = 33 "
                         "begin select raise(abort, 'refused'); end",
                         -1, 1, 0}),
    [](const ::testing::TestParamInfo<RegistrationCase>& c) { return std::string(c.param.name); });

TEST(CaptionRegistrationTexts, TheCatalogueIsStoredAsItStandsAndASecondRunAddsNothing) {
  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
  Exec(*db, L"delete from OpcjeZadania where idZadania = 5");
  Exec(*db, L"delete from Zadania where idZadania = 5");
  ASSERT_EQ(Register(*db), 1);
  // The second run finds both the kind and its options, so it must report 1 again and leave the 14
  // rows as they are.
  ASSERT_EQ(Register(*db), 1);
  EXPECT_EQ(Query(*db, L"select idZadania, nazwa, nazwaWyswietlana, opis, uwagi, typ from Zadania where idZadania = 5"),
            (std::vector<std::vector<std::string>>{
                {"5", "Podpisywanie", "Podpisywanie", "Podpisywanie lub układanie.", "NULL", "5"}}));
  const auto rows = Query(*db, L"select idOpcjiZadania, nazwa, opis from OpcjeZadania where idZadania = 5 "
                               L"order by idOpcjiZadania");
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows.front(), (std::vector<std::string>{"28", "typDop_1_A",
                                                    "z pierwszej pary typów dopasowania typ multimedia wzorca"}));
  // Index 8 is id 28 + 8 = 36. Its description is an empty string and not a null, which Query
  // would give as "NULL", as it does for uwagi above.
  EXPECT_EQ(rows[8], (std::vector<std::string>{"36", "pochwalyDzw", ""}));
  EXPECT_EQ(rows[9][2], "jaki jest rodzaj zadania – podpisywanie – układanie – ćwiczenie – testowanie]");
  EXPECT_EQ(rows.back(), (std::vector<std::string>{"41", "podpowiedzKoniec", "ile literek ma być w podpowiedzi"}));
}

TEST(CaptionRegistrationTexts, AFailedCatalogueIsWrittenWholeByTheNextRegistration) {
  DatabaseFixture fixture;
  std::unique_ptr<CDBFExtended> db = fixture.Open();
  Exec(*db, L"delete from OpcjeZadania where idZadania = 5");
  Exec(*db, L"create trigger refuse33 before insert on OpcjeZadania when new.idOpcjiZadania = 33 "
            L"begin select raise(abort, 'refused'); end");
  // The failure must leave no option row at all: a partial catalogue would look complete to the
  // next registration, which would then add nothing, and the count would never reach 14.
  EXPECT_EQ(Register(*db), -1);
  Exec(*db, L"drop trigger refuse33");
  EXPECT_EQ(Register(*db), 1);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from OpcjeZadania where idZadania = 5"), 14);
}

}  // namespace
