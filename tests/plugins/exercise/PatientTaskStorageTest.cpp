// The plug-ins' patient-task storage on a real database file: the writers'
// texts for each pattern of NULL values, round trips through every writer
// and reader, the order of the step rows, the closed connection, and the
// nested own transaction of the continued save.
#include <gtest/gtest.h>

#include <span>

#include "platform/Exception.h"
#include "plugins/common/DynamicRecordStatement.h"
#include "plugins/common/PatientTaskSql.h"
#include "plugins/common/ZasobZadania.h"
#include "shared/db/DBFExtended.h"
#include "shared/db/DatabaseErrors.h"
#include "shared/model/OpcjaZadaniaPacjenta.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/LibraryBuilder.h"

namespace {

using rivo::test::DatabaseFixture;
using rivo::test::Query;
using rivo::test::QueryInt;
using Table = std::vector<std::vector<std::string>>;

// Checks how patient tasks, their options, their step rows and the task kinds are written to a
// database and read back. The first tests only build SQL texts and need no database; they use this
// span, which leaves out the key in the first column, so that an insert never names it and an
// update has it in the where clause alone. The later tests save through CDBFExtended and read the
// rows back with its loaders or with plain queries. Option and step rows carry a patient task's
// id, so those tests call NewTask first.
std::span<const db::Column<CZadaniePacjenta>> ValueColumns() {
  return std::span(CZadaniePacjenta::Columns()).subspan(1);
}

// The key is handed over apart from the value columns and ends up in the where clause. Just the
// text is returned; the bindings are dropped.
UnicodeString UpdateText(const CZadaniePacjenta& task) {
  return db::FullUpdate(task, db::sql::kPatientTaskTable, ValueColumns(), db::sql::kPatientTaskLastBound,
                        L"idZadaniaPacjenta", task.idZadaniaPacjenta)
      .sql;
}

// Every column but the named ones NULL in the update, in order.
UnicodeString ExpectedUpdate(const std::vector<const wchar_t*>& set) {
  // The text is compared blank for blank. Each column begins with a blank and ends with a comma
  // and a blank, so with idSzablonu NULL and idZadania set the text runs "set  idSzablonu = NULL,
  // idZadania = :idZadania, " with two blanks between the parts.
  UnicodeString s = L"update ZadaniePacjenta set ";
  const auto columns = ValueColumns();
  for (size_t i = 0; i < columns.size(); ++i) {
    const UnicodeString name = columns[i].name;
    bool bound = false;
    for (const wchar_t* n : set) bound = bound || name == n;
    const bool last = i + 1 == columns.size();
    // The last column takes no comma, and when it has a value it is spelled without a blank before
    // the equals sign. Its closing blank and the one that opens the where clause make two.
    if (!bound) s += L" " + name + (last ? L" = NULL " : L" = NULL, ");
    else s += last ? UnicodeString(L" col20= :col20 ") : L" " + name + L" = :" + name + L", ";
  }
  return s + L" where idZadaniaPacjenta = :idZadaniaPacjenta";
}

// The update text is not stored, because ExpectedUpdate derives it from set. The name becomes part
// of the test's name, so it must be unique and hold only letters, digits and underscores.
struct NullPattern {
  const char* name;
  std::vector<const wchar_t*> set;  // the columns given a value
  const wchar_t* insert;
};

class PatientTaskTexts : public ::testing::TestWithParam<NullPattern> {};

TEST_P(PatientTaskTexts, InsertNamesTheSetColumnsAndUpdateWritesEveryColumn) {
  CZadaniePacjenta task;
  for (const wchar_t* name : GetParam().set) {
    // The column's value is a pointer to a member, so the field to fill can be found by its column
    // name. A name that matches no column fills nothing, and the comparison of the insert text
    // then fails.
    for (const auto& c : CZadaniePacjenta::Columns())
      if (UnicodeString(c.name) == name) (task.*c.value).SetInteger(7);
  }
  const db::DynamicStatement insert = db::DynamicInsert(task, db::sql::kPatientTaskTable, ValueColumns());
  EXPECT_EQ(platform::WideToUtf8(insert.sql), platform::WideToUtf8(GetParam().insert));
  // A column that is NULL is left out of the insert altogether, so it has no binding either.
  EXPECT_EQ(insert.bindings.size(), GetParam().set.size());
  task.idZadaniaPacjenta.SetInteger(5);
  EXPECT_EQ(platform::WideToUtf8(UpdateText(task)), platform::WideToUtf8(ExpectedUpdate(GetParam().set)));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PatientTaskTexts,
    ::testing::Values(
        NullPattern{"TemplateAndKind", {L"idSzablonu", L"idZadania"},
                    L"insert into ZadaniePacjenta ( idSzablonu , idZadania )values ( :idSzablonu , :idZadania )"},
        NullPattern{"KindAndPatient", {L"idZadania", L"idPacjenta"},
                    L"insert into ZadaniePacjenta ( idZadania , idPacjenta )values ( :idZadania , :idPacjenta )"},
        NullPattern{"OnlyCol20", {L"col20"}, L"insert into ZadaniePacjenta ( col20 )values ( :col20 )"},
        NullPattern{"FirstMiddleLast",
                    {L"idSzablonu", L"poprawne", L"col20"},
                    L"insert into ZadaniePacjenta ( idSzablonu , poprawne , col20 )values ( :idSzablonu , :poprawne "
                    L", :col20 )"}),
    [](const auto& p) { return std::string(p.param.name); });

// This plain test can share the suite name because the parameterised cases run under
// "Patterns/PatientTaskTexts", so googletest does not see two fixtures in one suite.
TEST(PatientTaskTexts, TheUpdateOfASetCol20HasNoBlankBeforeItsEquals) {
  CZadaniePacjenta task;
  task.idZadaniaPacjenta.SetInteger(1);
  task.col20.SetInteger(1);
  EXPECT_NE(UpdateText(task).find(L" col20= :col20  where idZadaniaPacjenta = :idZadaniaPacjenta"),
            UnicodeString::npos);
  // The same column without a value gets the usual blank before its equals sign.
  task.col20.SetNull();
  EXPECT_NE(UpdateText(task).find(L" col19 = NULL,  col20 = NULL  where"), UnicodeString::npos);
}

class PatientTaskStorage : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = fixture_.Open();
    patient_ = rivo::test::LibraryBuilder(*db_).Patient(L"Ala", L"Kot");
  }
  // A new task of kind 3 for the patient, inserted with its id read back.
  int32_t NewTask() {
    CZadaniePacjenta task;
    task.idZadania.SetInteger(3);
    task.idPacjenta.SetInteger(patient_);
    db_->SavePatientTask(&task, true, true);
    return task.idZadaniaPacjenta.AsInteger();
  }
  // Word and media ids are derived from the position, so krok 1 and kolejnosc 2 give word 11 and
  // media 102. Without a value for stan the field stays NULL. Pass own as false when the test has
  // opened a transaction itself.
  void Resource(int32_t task, int32_t krok, int32_t kolejnosc, std::optional<int32_t> stan, bool own = true) {
    CZasobZadania row;
    row.idZadaniaPacjenta.SetInteger(task);
    row.idSlowa.SetInteger(10 + krok);
    row.idMultimedia.SetInteger(100 + kolejnosc);
    row.krok.SetInteger(krok);
    row.kolejnosc.SetInteger(kolejnosc);
    if (stan) row.stan.SetInteger(*stan);
    db_->InsertTaskResource(&row, false, own);
  }

  // Declared before db_, so the connection is destroyed first and the fixture it was opened from
  // outlives it.
  DatabaseFixture fixture_;
  std::unique_ptr<CDBFExtended> db_;
  int32_t patient_ = 0;
};

TEST_F(PatientTaskStorage, ATaskKindWithoutIdGetsTheNextKeyAndOneWithAnIdKeepsIt) {
  CZadanie kind;
  kind.nazwa.SetString(L"Ćwiczenie próbne");
  kind.uwagi.SetString(L"");
  kind.typ.SetInteger(9);
  db_->InsertTask(&kind, true);
  EXPECT_EQ(kind.idZadania.AsInteger(), 7);  // kinds 1 to 6 come with the database
  CZadanie given;
  given.idZadania.SetInteger(42);
  given.nazwa.SetString(L"Czterdzieści dwa");
  // Inserted after the first kind, so the 42 cannot raise the key that the first one is given.
  db_->InsertTask(&given, true);
  EXPECT_EQ(given.idZadania.AsInteger(), 42);
  std::unique_ptr<CZadanie> found = db_->FindTask(7);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->nazwa.AsString(), L"Ćwiczenie próbne");
  EXPECT_TRUE(found->uwagi.IsNull());
  EXPECT_EQ(found->typ.AsInteger(), 9);
  EXPECT_TRUE(db_->FindTask(42));
  EXPECT_FALSE(db_->FindTask(43));
}

TEST_F(PatientTaskStorage, APatientTaskIsInsertedWithItsSetColumnsThenUpdatedWhole) {
  CZadaniePacjenta task;
  task.idZadania.SetInteger(3);
  task.idPacjenta.SetInteger(patient_);
  // A quarter of a day is exact in binary, so the comparison after reading tests the storage and
  // not rounding.
  task.dataRozpoczecia.SetDateTime(46000.25);
  task.col20.SetInteger(20);
  db_->SavePatientTask(&task, true, true);
  ASSERT_FALSE(task.idZadaniaPacjenta.IsNull());
  const int32_t id = task.idZadaniaPacjenta.AsInteger();
  EXPECT_EQ(id, QueryInt(*db_, L"select max(idZadaniaPacjenta) from ZadaniePacjenta"));

  std::unique_ptr<CZadaniePacjenta> read = db_->FindPatientTask(id);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->idPacjenta.AsInteger(), patient_);
  EXPECT_DOUBLE_EQ(read->dataRozpoczecia.AsFloat(), 46000.25);
  EXPECT_EQ(read->col20.AsInteger(), 20);
  EXPECT_TRUE(read->idSzablonu.IsNull());

  // The second save updates the same row; a value set to NULL is written
  // as NULL.
  read->col20.SetNull();
  // The record read back carries its key, which turns the next save into an update. The whole row
  // is written, so idZadania keeps its 3 only because it was read along with the rest.
  read->poprawne.SetInteger(4);
  db_->SavePatientTask(read.get(), true, true);
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from ZadaniePacjenta"), 1);
  EXPECT_EQ(Query(*db_, L"select poprawne, col20, idZadania from ZadaniePacjenta"), (Table{{"4", "NULL", "3"}}));
}

TEST_F(PatientTaskStorage, ARecordWithoutAnyValueRaisesBeforeAnythingIsWritten) {
  CZadaniePacjenta empty;
  EXPECT_THROW(db_->SavePatientTask(&empty, true, false), EDatabase);
  // The refusal must come before a transaction is left open, otherwise the next save on this
  // connection would start inside it.
  EXPECT_FALSE(db_->InTransaction());
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from ZadaniePacjenta"), 0);
}

TEST_F(PatientTaskStorage, OptionsAndResourcesRoundTripWithTheirIdsReadBack) {
  const int32_t task = NewTask();
  COpcjaZadaniaPacjenta option;
  option.idZadaniaPacjenta.SetInteger(task);
  option.idOpcjiZadania.SetInteger(11);
  option.wartosc.SetString(L"L");
  db_->InsertTaskOption(&option, true, true);
  EXPECT_EQ(option.idOpcjiZadaniaPacjenta.AsInteger(), 1);
  auto options = db_->LoadPatientTaskOptions(task);
  // The map is keyed by idOpcjiZadania, here 11, and not by the row's own id, which is 1.
  ASSERT_EQ(options->count(11), 1u);
  EXPECT_EQ(options->at(11)->wartosc.AsString(), L"L");

  CZasobZadania row;
  row.idZadaniaPacjenta.SetInteger(task);
  row.idSlowa.SetInteger(5);
  row.idMultimedia.SetInteger(6);
  row.krok.SetInteger(1);
  row.kolejnosc.SetInteger(2);
  row.stan.SetInteger(1);
  db_->InsertTaskResource(&row, true, true);
  EXPECT_EQ(row.idZasobu.AsInteger(), 1);
  auto rows = db_->LoadTaskResources(task);
  ASSERT_EQ(rows.size(), 1u);
  // Goes through the column list, so a column added there is compared as well. The key is
  // included, since the insert has put it into row.
  for (const auto& c : CZasobZadania::Columns())
    EXPECT_EQ((rows[0].get()->*c.value).AsInteger(), (row.*c.value).AsInteger()) << platform::WideToUtf8(c.name);
}

TEST_F(PatientTaskStorage, AQuestionRowAfterATriedCandidateStoresNullState) {
  const int32_t task = NewTask();
  db_->BeginTransaction();
  // The candidate with state 1 goes first on purpose: if its value were carried over to the next
  // insert, the question row would show 1 and not NULL.
  Resource(task, 1, 2, 1, false);
  Resource(task, 1, 1, std::nullopt, false);
  db_->CommitTransaction();
  EXPECT_EQ(Query(*db_, L"select kolejnosc, stan from ZasobyZadania order by idZasobu"),
            (Table{{"2", "1"}, {"1", "NULL"}}));
}

TEST_F(PatientTaskStorage, ResourcesComeBackByStepThenOrderWhateverTheInsertOrder) {
  const int32_t task = NewTask();
  const int32_t other = NewTask();
  // Step 2 comes first and the orders are mixed, so neither insertion order nor id order can give
  // the expected result by chance.
  for (auto [krok, kolejnosc] : {std::pair{2, 3}, {1, 2}, {2, 1}, {1, 1}, {1, 3}, {2, 2}}) Resource(task, krok, kolejnosc, 0);
  // Has the same step and order as a row of the first task, so a loader that ignored the task id
  // would return seven rows.
  Resource(other, 1, 1, 0);
  std::vector<std::pair<int32_t, int32_t>> order;
  for (const auto& r : db_->LoadTaskResources(task)) order.emplace_back(r->krok.AsInteger(), r->kolejnosc.AsInteger());
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}}));
  // No task was given this id; the answer is an empty list and not an error.
  EXPECT_TRUE(db_->LoadTaskResources(other + 1).empty());
}

TEST_F(PatientTaskStorage, AClosedConnectionGivesNullAndEmpty) {
  const int32_t task = NewTask();
  Resource(task, 1, 1, std::nullopt);
  // The rows exist at this point, so the empty answers below come from the closed connection and
  // not from missing data.
  db_->Database()->Close();
  EXPECT_FALSE(db_->FindTask(3));
  EXPECT_FALSE(db_->FindPatientTask(task));
  EXPECT_TRUE(db_->LoadTaskResources(task).empty());
}

TEST_F(PatientTaskStorage, AFailureAfterTheNestedDeletionRestoresTheStepRows) {
  const int32_t task = NewTask();
  // Both rows are written before the shared transaction begins, so they are what the rollback has
  // to bring back.
  Resource(task, 1, 1, std::nullopt);
  Resource(task, 1, 2, 1);
  db_->BeginTransaction();
  db_->DeleteTaskResources(task, true);  // its own transaction, inside the shared one
  // The same connection already sees the deletion, although the outer transaction can still undo
  // it.
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from ZasobyZadania"), 0);
  CZadaniePacjenta orphan;  // a patient that does not exist: the foreign key refuses it
  orphan.idPacjenta.SetInteger(patient_ + 1000);
  EXPECT_ANY_THROW(db_->SavePatientTask(&orphan, true, false));
  // Rolling back the outer transaction must also undo the inner deletion, which had finished
  // without an error; both step rows are there again.
  db_->RollbackTransaction();
  EXPECT_EQ(QueryInt(*db_, L"select count(*) from ZasobyZadania where idZadaniaPacjenta = " + std::to_wstring(task)),
            2);
}

}  // namespace
