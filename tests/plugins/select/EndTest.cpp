// The end of a task: the results as a table of endings, the stored patient
// task read back from a real database, the save question's answers, the
// straight way back before any click, a failing save and a saved task that
// nobody takes over.
#include "shared/db/DBFExtended.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "tests/plugins/select/SelectFixture.h"
#include "tests/support/DatabaseFixture.h"

namespace rivo::test {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Plays short tasks through the drill window and ends them with EndTask, which works in two
// stages: after a click the first call asks whether to end and brings up the results, and the next
// asks whether to save them. Replies queued in answers settle each box, and asked records the
// boxes raised. Run moves the test clock past the feedback and the return to the host. The outcome
// is then read from the result record, the result labels and the database behind
// settings->database.
class SelectEnd : public SelectTest {
 protected:
  void SetUp() override {
    SelectTest::SetUp();
    SeedPatientAndWords(*db, 5, 8);
    settings->database = db.get();
    host->Show();
  }
  // settings->database is a plain pointer, so db has to stay alive until the base teardown has
  // run.
  void TearDown() override {
    SelectTest::TearDown();
    db.reset();
  }
  std::wstring Label(TChForm::Value v) const { return form->ResultLabels()[v]->Text; }

  DatabaseFixture fixture;
  // Must stay below fixture: members are built in declaration order and this initialiser uses it.
  std::unique_ptr<CDBFExtended> db = fixture.Open();
};

// An interrupted round with a find counts as a round, and its odd tiles left over count as errors:
// 3 odd with 2 found gives 1 round, 2 correct and 1 added error, which the wrong click raises to
// 2. Without a find the round is not counted and adds no errors, so just the clicked one remains.
TEST_F(SelectEnd, MakeResultsAdjustsTheCountersByHowTheTaskEnded) {
  struct Case {
    const char* name;
    int32_t odd;         // "lini"
    int32_t found;       // odd tiles found in the last round
    bool runOut;         // the rounds ran out instead of an interruption
    // errors holds only what the ending adds; the wrong click of the interrupted cases comes in
    // through clickedWrong.
    int32_t rounds, correct, errors;
  } const cases[] = {
      {"two of three found", 3, 2, false, 1, 2, 1},
      {"none found", 3, 0, false, 0, 0, 0},
      {"rounds ran out", 1, 1, true, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four words last for two rounds and no third, so the second find leads to the results without
    // EndTask.
    Words(c.runOut ? 4 : 8);
    Board(6, 6);
    FillNumberComboBox(settings->oddTilesBox, 4);
    Odd(c.odd);
    TChForm& f = Launch();
    if (c.runOut) {
      Click(OddTile());
      // 3100 ms outlasts the 3000 ms feedback, so the tile is resolved and the next round is up.
      Run(3100);
      Click(OddTile());
      Run(3100);
    } else {
      Click(OrdinaryTile());  // a start time; the error counts
      Run(3100);
      for (int k = 0; k < c.found; ++k) {
        Click(OddTile());
        Run(3100);
      }
      answers = {kMsgResultYes};
      f.EndTask();
      EXPECT_EQ(asked.back().caption, L"Zakończenie.");
    }
    ASSERT_TRUE(f.ResultTask());
    const int32_t clickedWrong = c.runOut ? 0 : 1;
    EXPECT_EQ(f.ResultTask()->col1.AsInteger(), c.rounds);
    EXPECT_EQ(f.ResultTask()->poprawne.AsInteger(), c.correct);
    EXPECT_EQ(f.ResultTask()->bledy.AsInteger(), c.errors + clickedWrong);
    EXPECT_EQ(Label(TChForm::kRounds), std::to_wstring(c.rounds));
    EXPECT_EQ(Label(TChForm::kCorrect), std::to_wstring(c.correct));
    EXPECT_EQ(Label(TChForm::kErrors), std::to_wstring(c.errors + clickedWrong));
    // The results are already showing, so this call asks about saving; No discards the record and
    // starts the way back.
    answers = {kMsgResultNo};
    f.EndTask();
    Run(600);
    // The window goes before the library whose items its tiles point to.
    form.reset();
    library = std::make_unique<MemoryLibrary>();
    // The map lives inside the library just replaced, so the pointer must be set again before the
    // next launch.
    settings->mediaTypeMap = &library->types;
    SelectionIndex.clear();
    asked.clear();
  }
}

// Time runs from the first click: 75000 ms is 75 s, shown as 75 / 60 = 1 minute and the remaining
// 15 seconds, while the row keeps the milliseconds.
TEST_F(SelectEnd, SeventyFiveSecondsShowOneAndFifteenAndTheRowIsStoredAsTheTask) {
  Words(8);
  TChForm& f = Launch();
  Click(OrdinaryTile());
  Run(75000);
  answers = {kMsgResultYes};
  f.EndTask();
  EXPECT_EQ(Label(TChForm::kMinutes), L"1");
  EXPECT_EQ(Label(TChForm::kSeconds), L"15");
  ASSERT_TRUE(f.ResultTask());
  EXPECT_EQ(f.ResultTask()->czasWykonania.AsInteger(), 75000);
  answers = {kMsgResultYes};
  f.EndTask();
  EXPECT_EQ(asked.back().caption, L"Zapisanie wyników.");
  EXPECT_EQ(asked.back().text, L"Czy chcesz zapisać wyniki ?");
  EXPECT_EQ(f.ResultTask(), nullptr);  // saved and freed: nobody took it over
  // Every column but the task's own is NULL.
  const Table row = Query(*db, L"select idZadania, idPacjenta, czasWykonania, poprawne, bledy, col1, "
                               L"dataRozpoczecia is not null and dataZakonczenia is not null, idSzablonu, "
                               L"dataWznowienia, liczbaZatrzyman, czasWznowienia, niewykonane, col2, col10, col20 "
                               L"from ZadaniePacjenta");
  // In select order: task 6, patient 5, 75000 ms, 0 correct, 1 error, then col1 at 0 because the
  // interrupted round had no find. The 1 after it means both dates are set.
  EXPECT_EQ(row, (Table{{"6", "5", "75000", "0", "1", "0", "1", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
                          "NULL", "NULL"}}));
  // The two words of the round count as shown.
  EXPECT_EQ(QueryInt(*db, L"select count(*) from LiczbaWystapien where idPacjenta = 5"), 2);
  Run(501);
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(host->Visible());
}

// With taskAdded set, the saved record passes to the callback's side, which then has to delete it.
TEST_F(SelectEnd, TheHostsCallbackTakesTheSavedTaskAndNoStoresNothing) {
  Words(8);
  // Static storage lets the lambda reach it without a capture.
  static CZadaniePacjenta* handed = nullptr;
  settings->taskAdded.code = [](void*, CZadaniePacjenta* task) { handed = task; };
  TChForm& f = Launch();
  Click(OrdinaryTile());
  answers = {kMsgResultYes, kMsgResultYes};
  f.EndTask();
  f.EndTask();
  ASSERT_TRUE(handed);
  EXPECT_FALSE(handed->idZadaniaPacjenta.IsNull());
  delete handed;
  Run(600);
  Launch(2);
  Click(OrdinaryTile());
  answers = {kMsgResultYes, kMsgResultNo};
  f.EndTask();
  f.EndTask();
  EXPECT_EQ(f.ResultTask(), nullptr);
  // The one row is from the first launch; the second answered No to saving.
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 1);
}

TEST_F(SelectEnd, EscBeforeAnyClickGoesBackAtOnceWithoutAQuestion) {
  Words(8);
  TChForm& f = Launch();
  wchar_t key = 27;
  f.GraphicForm()->OnKeyPreview(f.GraphicForm(), key);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(f.ResultTask(), nullptr);
  // The tiles are gone within the key press, before the clock moves.
  EXPECT_EQ(f.Board()[0][0], nullptr);
  Run(501);
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 0);
}

TEST_F(SelectEnd, AFailingSaveKeepsTheRecordAndTheResults) {
  Words(8);
  TChForm& f = Launch();
  Click(OrdinaryTile());
  answers = {kMsgResultYes};
  f.EndTask();
  // Closed only after the results are up, so the save is the step that meets the closed database.
  db->Database()->Close();
  answers = {kMsgResultYes};
  EXPECT_ANY_THROW(f.EndTask());
  ASSERT_TRUE(f.ResultTask());
  EXPECT_TRUE(f.ResultsGroup()->Visible());
  EXPECT_TRUE(f.Visible());
}

}  // namespace
}  // namespace rivo::test
