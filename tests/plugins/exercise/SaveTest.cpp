// The end of a run and its save on a real database, with the main window's
// two callbacks standing in: the counts and states written, the options of
// each build, the time cap, a continued task, the answers to the question,
// a failure forced in mid-save or by the disk at the commit, and a save,
// continue, save round trip.
#include <gtest/gtest.h>

#include "shared/model/Pacjent.h"
#include "shared/params/ParamsCallback.h"
#include "tests/plugins/exercise/ExerciseFixture.h"
#include "tests/support/FailingDisk.h"

namespace {

using rivo::test::ExerciseTest;
using rivo::test::Query;
using rivo::test::QueryInt;
using Calls = std::vector<std::string>;
using Table = std::vector<std::vector<std::string>>;

// Run times are counted in days, so a length in milliseconds is divided by this: 500'000 ms is
// about 0.0058 of a day.
constexpr double kMsPerDay = 86'400'000.0;

// Start prepares a launch and begins the run, the test then marks candidates or changes the panel,
// and Exit ends the run with a scripted answer. What was saved is read back with Task and Steps,
// and what the main window was told is read from main. The database stays open from one Start to
// the next within a test, so cases in a loop call Wipe first.
class SaveTest : public ExerciseTest {
 protected:
  // The main window's side of the callbacks.
  struct MainWindow {
    CDBFExtended* db = nullptr;
    int templates = 0;
    bool failTemplate = false;
    std::vector<int32_t> added;
    // Stays true once a single call came inside a transaction, so one check at the end of a test
    // covers all the calls before it.
    bool addedInTransaction = false;
    // The callback owns the task it is handed, so the id has to be read before the delete.
    void TaskAdded(CZadaniePacjenta* task) {
      added.push_back(task->idZadaniaPacjenta.AsInteger());
      addedInTransaction = addedInTransaction || db->InTransaction();
      delete task;
    }
    // Tries are counted before the failure is decided, so a refused or rolled-back template uses
    // up a number too: the first try gets id 41, the second 42. A result of -1 tells the save that
    // there is no template.
    int32_t SaveSelectionAsTemplate(const UnicodeString& name, int32_t kind) {
      EXPECT_EQ(name, L"nazwa");
      EXPECT_EQ(kind, 1);
      ++templates;
      if (failTemplate) return -1;
      // The template row goes into the save's transaction, as the main
      // window's does.
      const int32_t id = 40 + templates;
      rivo::test::Exec(*db, L"insert into Szablony (idSzablonu, nazwa, typ) values (" + std::to_wstring(id) + L", 'nazwa', 1)");
      return id;
    }
  };

  // A run of the build on three words, its first step made, the database
  // and the callbacks set.
  CCwRun& Start(int32_t version, int32_t words = 3, const wchar_t* candidates = L"3") {
    Panel(version);
    choices->SetText(candidates);
    Words(words);
    Launch();
    // Opened once per test. A second Start adds another patient to the same database, so patientId
    // is that of the latest Start.
    if (!db) db = fixture.Open();
    patientId = rivo::test::LibraryBuilder(*db).Patient(L"Ala", L"Kot");
    patient.idPacjenta.SetInteger(patientId);
    settings->patient = &patient;
    settings->database = db.get();
    // The counters start from zero, and with them the template ids from 41. The callbacks below
    // keep the address of main and the settings that of patient, which is why both are members of
    // the fixture and not locals here.
    main = MainWindow{};
    main.db = db.get();
    settings->taskAdded = params::BindCallback<&MainWindow::TaskAdded>(&main);
    settings->saveSelectionAsTemplate = params::BindSaveTemplate<&MainWindow::SaveSelectionAsTemplate>(&main);
    CCwRun& run = Run(version);
    run.BeginTask();
    // Drops what BeginTask made the window record, so a test sees just the calls of the exit.
    window->TakeCalls();
    return run;
  }
  // Leaves the run answering the save question.
  void Exit(CCwRun& run, int32_t answer) {
    // Replaces any answers left over. There is one answer for the save question; an error box
    // after it gets the window's fallback.
    window->answers = {answer};
    run.ExitExercise();
  }
  // The index of the first candidate that is right, or wrong, as asked; -1 if the step has none,
  // which must not be used as an index.
  int32_t Candidate(CCwRun& run, size_t step, bool correct) {
    const CCwStep& s = run.steps[step];
    for (size_t j = 0; j < s.candidates.size(); ++j)
      if (s.IsRight(j) == correct) return static_cast<int32_t>(j);
    return -1;
  }
  // Has no condition and no order, so its result is definite just while a single task is stored.
  Table Task(const wchar_t* columns) {
    return Query(*db, UnicodeString(L"select ") + columns + L" from ZadaniePacjenta");
  }
  // Every stored task of an earlier case gone.
  void Wipe() {
    // In the first round of a loop Start has not opened the database yet.
    if (!db) return;
    // Rows that name a task go before the task, and the task before the template it names, so no
    // delete leaves a reference to a missing row.
    rivo::test::Exec(*db, L"delete from ZasobyZadania");
    rivo::test::Exec(*db, L"delete from OpcjeZadaniaPacjenta");
    rivo::test::Exec(*db, L"delete from ZadaniePacjenta");
    rivo::test::Exec(*db, L"delete from Szablony");
  }
  void ExecOnTask(int32_t id, const UnicodeString& set) {
    rivo::test::Exec(*db, L"update ZadaniePacjenta set " + set + L" where idZadaniaPacjenta = " + std::to_wstring(id));
  }
  // Within a step the question comes first with kolejnosc 1, and candidate j follows with
  // kolejnosc j + 2. A step with two candidates thus gives three rows.
  Table Steps() {
    return Query(*db, L"select krok, kolejnosc, idSlowa, idMultimedia, stan from ZasobyZadania order by krok, kolejnosc");
  }

  MainWindow main;
  CPacjent patient;
  int32_t patientId = 0;
};

TEST_F(SaveTest, CountsAndStatesOfEachKindOfStep) {
  // Exercise: step 1 right at once, step 2 wrong then right, step 3 only
  // wrong; test: step 1 right, step 2 wrong, step 3 without a choice.
  for (int32_t version : {0, 1}) {
    SCOPED_TRACE(version);
    Wipe();
    library = std::make_unique<rivo::test::MemoryLibrary>();
    // With two candidates a step has one right and one wrong, so 1 - r0 below is the other
    // candidate of step 1.
    CCwRun& run = Start(version, 3, L"2");
    run.GenerateStep();
    run.GenerateStep();
    ASSERT_EQ(run.stepCount, 3);
    const int32_t r0 = Candidate(run, 0, true), w1 = Candidate(run, 1, false), r1 = Candidate(run, 1, true),
                  w2 = Candidate(run, 2, false);
    // The exercise marks every candidate tried, so a step can hold several; the test keeps one
    // chosen index, with -1 for no choice.
    if (version == 0) {
      run.steps[0].candidates[static_cast<size_t>(r0)].tried = true;
      run.steps[1].candidates[static_cast<size_t>(w1)].tried = true;
      run.steps[1].candidates[static_cast<size_t>(r1)].tried = true;
      run.steps[2].candidates[static_cast<size_t>(w2)].tried = true;
    } else {
      run.steps[0].chosen = r0;
      run.steps[1].chosen = w1;
      run.steps[2].chosen = -1;
    }
    Exit(run, kMsgResultYes);
    // In the exercise, step 1 counts as poprawne, step 3 as bledy, and step 2, wrong before right,
    // in col1. In the test, step 2 counts as bledy and step 3, left without a choice, as
    // niewykonane.
    EXPECT_EQ(Task(L"poprawne, bledy, niewykonane, col1, col3, col4, idZadania, idPacjenta, col2"),
              (Table{{"1", "1", version == 0 ? "0" : "1", version == 0 ? "1" : "0", "0", "3", version == 0 ? "3" : "4",
                      std::to_string(patientId), version == 0 ? "NULL" : "0"}}));
    const Table rows = Steps();
    ASSERT_EQ(rows.size(), 3u * 3u);
    // Skips the question row of the step: candidate 1 of the third step is row 2 * 3 + 1 + 1 = 8,
    // the last of the nine.
    auto stan = [&](size_t step, int32_t j) { return rows[step * 3 + 1 + static_cast<size_t>(j)][4]; };
    for (size_t s = 0; s < 3; ++s) EXPECT_EQ(rows[s * 3][4], "NULL");  // the questions
    EXPECT_EQ(stan(0, r0), "1");
    EXPECT_EQ(stan(0, 1 - r0), "0");
    EXPECT_EQ(stan(1, w1), "1");
    EXPECT_EQ(stan(1, r1), version == 0 ? "1" : "0");
    // In the test w2 was looked up but not chosen, so its row stays 0.
    EXPECT_EQ(stan(2, w2), version == 0 ? "1" : "0");
    EXPECT_EQ(stan(2, 1 - w2), "0");
    EXPECT_EQ(main.added.size(), 1u);
    EXPECT_EQ(main.templates, 1);
    EXPECT_EQ(window->TakeCalls(), (Calls{"EndHint", "EndPraise", "Message Zapisanie wyników.|Czy chcesz zapisać wyniki ?",
                                          "ClearStep", "SwitchToCaller"}));
  }
}

TEST_F(SaveTest, EachBuildStoresItsOptionsWithFourMatchingRows) {
  // The test's options are the exercise's moved up by 14: 1 becomes 15 and 13 becomes 27. Option
  // 14 has no counterpart there.
  const std::vector<std::pair<int32_t, Table>> cases = {
      {0, {{"1", "1"}, {"2", "2"}, {"3", "0"}, {"4", "4"}, {"5", "2"}, {"6", "1"}, {"7", "4"}, {"8", "0"},
           {"9", "3"}, {"11", "L"}, {"12", "2"}, {"13", "Y"}, {"14", "N"}}},
      {1, {{"15", "1"}, {"16", "2"}, {"17", "0"}, {"18", "4"}, {"19", "2"}, {"20", "1"}, {"21", "4"}, {"22", "0"},
           {"23", "3"}, {"25", "L"}, {"26", "2"}, {"27", "Y"}}},
  };
  for (const auto& [version, options] : cases) {
    SCOPED_TRACE(version);
    Wipe();
    library = std::make_unique<rivo::test::MemoryLibrary>();
    CCwRun& run = Start(version);
    // The panel is changed after the run has begun, and these values are the ones expected: the
    // save reads the options at the exit. The four pairs fill the first eight options in turn, so
    // {0, 4} in second place gives options 3 and 4.
    Rows({{1, 2}, {0, 4}, {2, 1}, {4, 0}});
    randomOrder->SetChecked(1);
    givenNumber->SetChecked(1);
    wordCount->SetText(L"2");
    advance->SetChecked(1);
    Exit(run, kMsgResultYes);
    EXPECT_EQ(Query(*db, L"select idOpcjiZadania, wartosc from OpcjeZadaniaPacjenta order by idOpcjiZadania"),
              options);
  }
}

TEST_F(SaveTest, TheWorkingTimeIsCappedAtADay) {
  // Stored time, time of this run, expected total. The first sum, 86'500'000, is cut to a day; the
  // second is exactly a day; the third stays as it is, 3'500.
  for (auto [stored, run, total] : std::vector<std::tuple<int32_t, int32_t, std::string>>{
           {86'000'000, 500'000, "86400000"}, {85'900'000, 500'000, "86400000"}, {1'000, 2'500, "3500"}}) {
    SCOPED_TRACE(total);
    Wipe();
    library = std::make_unique<rivo::test::MemoryLibrary>();
    Panel(0);
    Words(3);
    Launch();
    const int32_t id = StoreTask(0, {{1, {{1, 0}, {2, 0}}}});
    ExecOnTask(id, L"czasWykonania = " + std::to_wstring(stored));
    CCwRun& r = Run(0);
    r.BeginTask();
    // Set before the exit, so the total does not depend on how long the test itself takes.
    r.endTime = r.startTime + run / kMsPerDay;
    Exit(r, kMsgResultYes);
    EXPECT_EQ(Task(L"czasWykonania"), (Table{{total}}));
  }
}

TEST_F(SaveTest, AContinuedTaskUpdatesItsRowReplacesItsStepsAndKeepsOptionsAndStart) {
  Panel(0);
  Words(3);
  Launch();
  db = fixture.Open();
  // Step 1 is answered right, step 2 wrong and step 3 not at all, so the run resumes at step 3.
  // With the right candidate tried there, the save counts two right steps and one wrong.
  const int32_t id = StoreTask(0, {{1, {{1, 1}, {2, 0}}}, {2, {{3, 1}, {1, 0}}}, {3, {{3, 0}, {2, 0}}}});
  // A single option, unlike the full set a new task stores, so options written again would show in
  // the last check.
  rivo::test::Exec(*db, L"insert into OpcjeZadaniaPacjenta (idZadaniaPacjenta, idOpcjiZadania, wartosc) values (" +
                            std::to_wstring(id) + L", 9, '3')");
  const Table start = Task(L"dataRozpoczecia");
  CCwRun& run = Run(0);
  run.BeginTask();
  ASSERT_EQ(run.currentStep, 3);
  run.steps[2].candidates[0].tried = true;  // the right one, word 3
  settings->saveSelectionAsTemplate = {};  // a continued task stores no template
  window->answers = {kMsgResultYes};
  run.ExitExercise();
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 1);
  EXPECT_EQ(Task(L"idZadaniaPacjenta, poprawne, bledy, col1"), (Table{{std::to_string(id), "2", "1", "0"}}));
  EXPECT_EQ(Task(L"dataRozpoczecia"), start);
  EXPECT_EQ(Task(L"dataWznowienia is not null"), (Table{{"1"}}));
  // Three steps of a question and two candidates each; old rows left beside the new ones would
  // make more than nine.
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZasobyZadania"), 9);
  EXPECT_EQ(Query(*db, L"select stan from ZasobyZadania where krok = 3 and kolejnosc = 2"), (Table{{"1"}}));
  EXPECT_EQ(Query(*db, L"select idOpcjiZadania, wartosc from OpcjeZadaniaPacjenta"), (Table{{"9", "3"}}));
}

TEST_F(SaveTest, NoWritesNothingCancelResumesAndAFinishedTaskAsksNothing) {
  CCwRun& run = Start(0);
  // With scanning checked, the exit stops it before the question; Cancel resumes it, while leaving
  // the exercise resets it.
  mainParams.scanning = Check();
  mainParams.scanning->SetChecked(1);
  Exit(run, kMsgResultCancel);
  EXPECT_EQ(window->TakeCalls(), (Calls{"EndHint", "EndPraise", "StopScanning",
                                        "Message Zapisanie wyników.|Czy chcesz zapisać wyniki ?", "ResumeScanning"}));
  EXPECT_EQ(run.stepCount, 1);
  Exit(run, kMsgResultNo);
  EXPECT_EQ(window->TakeCalls(),
            (Calls{"EndHint", "EndPraise", "StopScanning", "Message Zapisanie wyników.|Czy chcesz zapisać wyniki ?",
                   "ResetScanning", "ClearStep", "SwitchToCaller"}));
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 0);
  EXPECT_EQ(main.templates, 0);

  CCwRun& finished = Run(0);
  finished.BeginTask();
  // The question is skipped for such a run, so the scripted Yes goes unused and nothing is stored.
  finished.alreadyFinished = true;
  window->TakeCalls();
  Exit(finished, kMsgResultYes);
  EXPECT_EQ(window->TakeCalls(),
            (Calls{"EndHint", "EndPraise", "StopScanning", "ResetScanning", "ClearStep", "SwitchToCaller"}));
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 0);
  EXPECT_TRUE(main.added.empty());
}

TEST_F(SaveTest, AFailureInMidSaveWritesNothingKeepsTheRunAndTheNextYesStoresItsOwnTemplate) {
  CCwRun& run = Start(0);
  // Makes the save fail at its step rows, after the template has been stored, so the empty tables
  // below show that the rollback takes the template as well.
  rivo::test::Exec(*db, L"create trigger refuse before insert on ZasobyZadania begin select raise(abort, 'nie'); end");
  Exit(run, kMsgResultYes);
  // ClearStep and SwitchToCaller are absent: after a failed save the exercise stays open, and the
  // same run can be ended again.
  EXPECT_EQ(window->TakeCalls(),
            (Calls{"EndHint", "EndPraise", "Message Zapisanie wyników.|Czy chcesz zapisać wyniki ?",
                   "Message Zapisanie wyników.|Nie udało się zapisać wyników.\nZapis naruszyłby "
                   "powiązania danych w bazie"}));
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 0);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from OpcjeZadaniaPacjenta"), 0);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from Szablony"), 0);
  EXPECT_TRUE(main.added.empty());
  EXPECT_EQ(run.stepCount, 1);
  EXPECT_EQ(run.endTime, 0);  // the run's time goes on

  rivo::test::Exec(*db, L"drop trigger refuse");
  Exit(run, kMsgResultYes);
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 1);
  // The rolled-back template is gone: the task names the one this try stored.
  EXPECT_EQ(Task(L"idSzablonu"), (Table{{"42"}}));
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta join Szablony using (idSzablonu)"), 1);
  EXPECT_EQ(main.templates, 2);
  EXPECT_EQ(main.added.size(), 1u);
  // The main window hears of the task when the transaction is already closed, so it is not told of
  // one that could still be rolled back.
  EXPECT_FALSE(main.addedInTransaction);
}

// The disk takes the commit's log but refuses to make it durable: the save
// says it failed, and it has; a start after a kill at that moment finds
// nothing of it. The next "Tak" stores the task once, with its template.
TEST_F(SaveTest, ACommitTheDiskRefusesIsNotThereAfterAKillAndTheNextYesStoresItOnce) {
  rivo::test::FailingDisk disk;  // under the database, opened by Start
  CCwRun& run = Start(0);
  // The join counts a task just when its template is stored too, so half a save would not pass for
  // a whole one.
  const std::string stored = "select count(*) from ZadaniePacjenta join Szablony using (idSzablonu)";
  // Armed after Start, so that the fault meets the save and not the opening of the database or the
  // patient's row.
  disk.Arm(rivo::test::FailingDisk::Fault::kLogSync);
  Exit(run, kMsgResultYes);
  ASSERT_TRUE(disk.Struck());
  // Why, and which database file.
  EXPECT_EQ(window->TakeCalls().back(),
            "Message Zapisanie wyników.|Nie udało się zapisać wyników.\nBłąd odczytu lub zapisu pliku bazy danych "
            "(baza danych \"rivo.od\")");
  EXPECT_TRUE(main.added.empty());
  EXPECT_EQ(rivo::test::QueryAfterAKill(fixture.DataFile(), stored), (Table{{"0"}}));

  Exit(run, kMsgResultYes);
  EXPECT_EQ(main.added.size(), 1u);
  EXPECT_EQ(rivo::test::QueryAfterAKill(fixture.DataFile(), stored), (Table{{"1"}}));
  // Without the join, a second task lacking its template would be counted here as well.
  EXPECT_EQ(rivo::test::QueryAfterAKill(fixture.DataFile(), "select count(*) from ZadaniePacjenta"), (Table{{"1"}}));
}

TEST_F(SaveTest, AFailedTemplateOrAGoneTaskIsAFailedSave) {
  CCwRun& run = Start(0);
  main.failTemplate = true;
  Exit(run, kMsgResultYes);
  EXPECT_EQ(window->TakeCalls().back(),
            "Message Zapisanie wyników.|Nie udało się zapisać wyników.\nSzablon nie został zapisany.");
  EXPECT_TRUE(main.added.empty());
  // The same run now saves as a continuation. failTemplate is still set, yet the message names the
  // missing task and not the template.
  settings->taskId = 999;  // continuing a task that no longer exists
  Exit(run, kMsgResultYes);
  EXPECT_EQ(window->TakeCalls().back(),
            "Message Zapisanie wyników.|Nie udało się zapisać wyników.\nZadanie nie istnieje.");
  EXPECT_EQ(QueryInt(*db, L"select count(*) from ZadaniePacjenta"), 0);
}

TEST_F(SaveTest, SaveContinueAndSaveAgainGiveTheSameStepRows) {
  CCwRun& run = Start(0, 5);
  run.GenerateStep();
  run.GenerateStep();
  // One step answered wrong, one right and the third left open, so the round trip covers each of
  // these states.
  run.steps[0].candidates[static_cast<size_t>(Candidate(run, 0, false))].tried = true;
  run.steps[1].candidates[static_cast<size_t>(Candidate(run, 1, true))].tried = true;
  Exit(run, kMsgResultYes);
  ASSERT_EQ(main.added.size(), 1u);
  const Table first = Steps();
  // Three steps of one question and three candidates, Start's default: 3 * 4 = 12 rows.
  ASSERT_EQ(first.size(), 12u);

  Continue(main.added[0], db->FindPatientTask(main.added[0]));
  CCwRun& again = Run(0);
  again.BeginTask();
  // The stored steps come back and no new one is made, since the third is still unanswered.
  ASSERT_EQ(again.stepCount, 3);
  Exit(again, kMsgResultYes);
  EXPECT_EQ(Steps(), first);
  // main was not reset in between, so the count shows that saving a continued task reports it too.
  EXPECT_EQ(main.added.size(), 2u);
}

}  // namespace
