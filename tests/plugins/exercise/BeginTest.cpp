// Beginning a task: a new one on its first step, and stored ones rebuilt
// from their rows with the page they open on, their flags and the window
// calls; missing material ends the run; a task in list order that used
// its last word offers no word again.
#include <gtest/gtest.h>

#include "tests/plugins/exercise/ExerciseFixture.h"

namespace {

using rivo::test::CandidateWordIds;
using rivo::test::ChosenCandidates;
using rivo::test::CompletedSteps;
using rivo::test::ExerciseTest;
using rivo::test::StoredStep;
using rivo::test::TriedCandidates;
using Calls = std::vector<std::string>;

class BeginTest : public ExerciseTest {};

TEST_F(BeginTest, ANewTaskOpensOnItsFirstStepAndTheTestArrangesAnOpenResultsPage) {
  for (int32_t version : {0, 1}) {
    SCOPED_TRACE(version);
    library = std::make_unique<rivo::test::MemoryLibrary>();
    Panel(version);
    Words(4);
    Launch();
    CCwRun& run = Run(version);
    run.BeginTask();
    EXPECT_EQ(run.currentStep, 1);
    EXPECT_EQ(run.stepCount, 1);
    EXPECT_FALSE(run.alreadyFinished);
    EXPECT_TRUE(run.resultsOutdated);
    EXPECT_GT(run.startTime, 0);
    Calls expected = {"HideScanButton", "ShowStep 1"};
    if (version == 1) expected.insert(expected.begin() + 1, "ArrangeTestResults open");
    EXPECT_EQ(window->TakeCalls(), expected);
  }
}

struct ResumeCase {
  const char* name;
  int32_t version;
  const wchar_t* plan;  // lSl, with a given number of words
  std::vector<StoredStep> steps;
  int32_t col2;
  int32_t page;
  bool alreadyFinished;
  bool testClosed;
  const char* arrange;  // the test's results page, or null
};

class ResumeTest : public BeginTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, AStoredTaskOpensWhereThePatientStopped) {
  const ResumeCase& c = GetParam();
  // The same window ran a task before, one that ended on its results
  // page: nothing of that run decides where this one opens.
  for (bool afterAnEndedRun : {false, true}) {
    SCOPED_TRACE(afterAnEndedRun ? "after an ended run" : "first run");
    library = std::make_unique<rivo::test::MemoryLibrary>();
    Panel(c.version);
    givenNumber->SetChecked(1);
    wordCount->SetText(c.plan);
    Words(4);
    Launch();
    if (afterAnEndedRun) {
      StoreTask(c.version, {});
      Run(c.version).BeginTask();
      ASSERT_TRUE(window->Run().noMoreSteps);
      window->TakeCalls();
    }
    StoreTask(c.version, c.steps, c.col2);
    CCwRun& run = afterAnEndedRun ? window->Run() : Run(c.version);
    run.PrepareRun(settings.get());
    run.BeginTask();
    EXPECT_EQ(run.stepCount, static_cast<int32_t>(c.steps.size()));
    EXPECT_EQ(run.currentStep, c.page);
    EXPECT_EQ(run.noMoreSteps, c.page == run.stepCount + 1);
    EXPECT_EQ(run.alreadyFinished, c.alreadyFinished);
    EXPECT_EQ(run.testClosed, c.testClosed);
    Calls expected = {"HideScanButton"};
    if (c.arrange) expected.push_back(c.arrange);
    expected.push_back("ShowStep " + std::to_string(c.page));
    EXPECT_EQ(window->TakeCalls(), expected);
  }
}

const std::vector<StoredStep> kTwoDone = {{1, {{1, 1}, {2, 0}}}, {2, {{3, 0}, {2, 1}}}};
const std::vector<StoredStep> kLastWrongOnly = {{1, {{1, 1}, {2, 0}}}, {2, {{3, 1}, {2, 0}}}};
const std::vector<StoredStep> kTestLastChosen = {{1, {{1, 0}, {2, 0}}}, {2, {{3, 1}, {2, 0}}}};
const std::vector<StoredStep> kTestNoneChosen = {{1, {{1, 0}, {2, 0}}}, {2, {{3, 0}, {2, 0}}}};

INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeTest,
    ::testing::Values(
        ResumeCase{"ExerciseAllPlannedAllDone", 0, L"2", kTwoDone, 0, 3, true, false, nullptr},
        ResumeCase{"ExerciseLastStepNotDone", 0, L"2", kLastWrongOnly, 0, 2, false, false, nullptr},
        ResumeCase{"ExerciseFewerThanPlanned", 0, L"3", kTwoDone, 0, 2, false, false, nullptr},
        ResumeCase{"ExerciseWithoutRows", 0, L"3", {}, 0, 1, true, false, nullptr},
        ResumeCase{"TestClosedAllPlanned", 1, L"2", kTestNoneChosen, 1, 3, true, true, "ArrangeTestResults closed"},
        ResumeCase{"TestOpenLastChosen", 1, L"2", kTestLastChosen, 0, 3, false, false, "ArrangeTestResults open"},
        ResumeCase{"TestOpenLastNotChosen", 1, L"2", kTestNoneChosen, 0, 2, false, false, "ArrangeTestResults open"},
        ResumeCase{"TestClosedBeforeThePlan", 1, L"3", kTestNoneChosen, 1, 2, false, true,
                   "ArrangeTestResults closed"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BeginTest, TheRestoredAnswersOfEachBuild) {
  Panel(0);
  Words(4);
  Launch();
  StoreTask(0, {{1, {{2, 1}, {1, 1}, {3, 0}}}, {2, {{2, 0}, {4, 1}}}});
  CCwRun& exercise = Run(0);
  exercise.BeginTask();
  EXPECT_EQ(TriedCandidates(exercise), (std::vector<std::vector<bool>>{{true, true, false}, {false, true}}));
  EXPECT_EQ(CompletedSteps(exercise), (std::vector<bool>{true, false}));
  EXPECT_EQ(CandidateWordIds(exercise), (std::vector<std::vector<int32_t>>{{2, 1, 3}, {2, 4}}));
  EXPECT_EQ(exercise.steps[1].questionMedia->idMultimedia.AsInteger(), 20);
  EXPECT_EQ(exercise.usedWordCount, 2);
  EXPECT_EQ(exercise.wordIndex, 1);

  // In the test two chosen rows of one step: the later one counts.
  Panel(1);
  Launch();
  StoreTask(1, {{1, {{2, 1}, {1, 0}, {3, 1}}}});
  CCwRun& test = Run(1);
  test.BeginTask();
  EXPECT_EQ(ChosenCandidates(test), (std::vector<int32_t>{2}));
  EXPECT_EQ(TriedCandidates(test), (std::vector<std::vector<bool>>{{false, false, false}}));
}

// Some words of the stored task gone, or all of them (an empty selection):
// the box, the run ended before its window shows, nothing stored changed.
TEST_F(BeginTest, MissingMaterialEndsTheRunWithoutAQuestionOrAWrite) {
  const Calls ended = {"HideScanButton", "Message Info|Brak zasobu wykorzystywanego w wybranym zadaniu.",
                       "ClearStep", "SwitchToCaller"};
  for (int32_t version : {0, 1})
    for (int32_t words : {3, 0}) {
      SCOPED_TRACE(std::to_string(version) + (words ? " some words gone" : " every word gone"));
      library = std::make_unique<rivo::test::MemoryLibrary>();
      Panel(version);
      Words(words);
      Launch();
      const int32_t id = StoreTask(version, {{1, {{1, 1}, {2, 0}}}, {9, {{9, 1}, {2, 0}}}});
      const auto before = rivo::test::Query(*db, L"select * from ZasobyZadania order by idZasobu");
      const auto task = rivo::test::Query(*db, L"select * from ZadaniePacjenta order by idZadaniaPacjenta");
      CCwRun& run = Run(version);
      window->answers = {kMsgResultYes};  // would save, were it asked
      run.BeginTask();
      EXPECT_EQ(window->TakeCalls(), ended);
      EXPECT_TRUE(run.runEnded);
      EXPECT_TRUE(run.steps.empty());
      // A late Esc finds nothing to ask about nor to store.
      run.ExitExercise();
      EXPECT_TRUE(window->TakeCalls().empty());
      EXPECT_EQ(rivo::test::Query(*db, L"select * from ZasobyZadania order by idZasobu"), before);
      EXPECT_EQ(rivo::test::Query(*db, L"select * from ZadaniePacjenta order by idZadaniaPacjenta"), task);
      EXPECT_GT(rivo::test::QueryInt(*db, L"select count(*) from ZasobyZadania where idZadaniaPacjenta = " +
                                              std::to_wstring(id)),
                0);
    }
}

TEST_F(BeginTest, InListOrderATaskThatUsedTheLastWordOffersNoWordAgain) {
  Panel(0);
  givenNumber->SetChecked(1);
  wordCount->SetText(L"x");  // no plan: steps until the words run out
  Words(3);
  Launch();
  StoreTask(0, {{1, {{1, 1}, {2, 0}}}, {2, {{2, 1}, {1, 0}}}, {3, {{3, 1}, {1, 0}}}});
  CCwRun& run = Run(0);
  run.BeginTask();
  EXPECT_EQ(run.currentStep, 3);
  EXPECT_TRUE(run.wordsExhausted);
  EXPECT_FALSE(run.GenerateStep());
  EXPECT_EQ(run.stepCount, 3);
  EXPECT_TRUE(run.noMoreSteps);
}

}  // namespace
