// Making the steps of a run with scripted draws: the word order, skipped
// words, the plan, the number of candidates, the pair draws, the expansion
// of "wszystkie", the items shown; and, over many seeded runs on a
// generated library, what every step must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/plugins/exercise/ExerciseFixture.h"
#include "tests/support/GeneratedLibrary.h"

namespace {

using rivo::test::CandidateMedia;
using rivo::test::CandidateWordIds;
using rivo::test::CandidateWords;
using rivo::test::StepWordIds;

using rivo::test::ExerciseTest;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;

class StepsTest : public ExerciseTest {
 protected:
  // Makes steps until none is left (or max), returning each step's word id.
  std::vector<int32_t> AllSteps(CCwRun& run, int max = 100) {
    run.BeginTask();
    while (!run.noMoreSteps && !run.lastStepReached && max-- > 0) run.GenerateStep();
    return StepWordIds(run);
  }
};

TEST_F(StepsTest, ListOrderGivesTheKthWordUntilThePlanIsMade) {
  Panel(0);
  Words(5);
  Launch();
  CCwRun& run = Run(0);
  run.BeginTask();
  EXPECT_EQ(run.plannedSteps, 5);
  EXPECT_EQ(run.currentStep, 1);
  for (int k = 2; k <= 5; ++k) run.GenerateStep();
  EXPECT_EQ(StepWordIds(run), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(run.lastStepReached);
  EXPECT_FALSE(run.GenerateStep());
  EXPECT_TRUE(run.noMoreSteps);
  EXPECT_EQ(run.currentStep, 6);  // the results page
}

TEST_F(StepsTest, ASkippedWordNeverComesBackInEitherOrder) {
  for (bool random : {false, true}) {
    SCOPED_TRACE(random);
    library = std::make_unique<rivo::test::MemoryLibrary>();
    Panel(0);
    AddWord(1, {2});      // nothing of type 1
    AddWord(2, {-1, 2});  // its type-1 item is not selected
    for (int32_t i = 3; i <= 6; ++i) AddWord(i, {1});
    if (random) randomOrder->SetChecked(1);
    Launch();
    CCwRun& run = Run(0);
    if (random) draws.script = {0};  // the first word drawn is word 1
    const std::vector<int32_t> shown = AllSteps(run);
    EXPECT_EQ(std::set<int32_t>(shown.begin(), shown.end()), (std::set<int32_t>{3, 4, 5, 6}));
    EXPECT_EQ(shown.size(), 4u);
  }
}

struct PlanCase {
  const char* name;
  bool allWords;
  const wchar_t* lSl;
  int32_t chosen;
  int32_t plan;
  size_t steps;  // made before the run stops
};

class PlanTest : public StepsTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanTest, ThePlanComesFromAllWordsTheNumberAndTheUsableCount) {
  const PlanCase& c = GetParam();
  Panel(0);
  Words(10);
  (c.allWords ? allWords : givenNumber)->SetChecked(1);
  wordCount->SetText(c.lSl);
  Launch(c.chosen);
  CCwRun& run = Run(0);
  EXPECT_EQ(AllSteps(run).size(), c.steps);
  EXPECT_EQ(run.plannedSteps, c.plan);
  EXPECT_EQ(run.lastStepReached, c.plan > 0 && c.steps == static_cast<size_t>(c.plan));
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanTest,
                         ::testing::Values(PlanCase{"GivenNumber", false, L"3", 1000, 3, 3},
                                           PlanCase{"AllWords", true, L"3", 1000, 10, 10},
                                           PlanCase{"UsableCount", true, L"", 7, 7, 7},
                                           PlanCase{"NumberAboveUsable", false, L"30", 7, 7, 7},
                                           // A plan of 0 runs until the words run out.
                                           PlanCase{"NoNumber", false, L"x", 1000, 0, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StepsTest, TheCandidateCountComesFromTheChoicesText) {
  for (auto [text, candidates] : std::vector<std::pair<const wchar_t*, size_t>>{{L"4", 4}, {L"1", 1}, {L"x", 2}}) {
    SCOPED_TRACE(platform::WideToUtf8(text));
    library = std::make_unique<rivo::test::MemoryLibrary>();
    Panel(0);
    Words(6);
    choices->SetText(text);
    Launch();
    CCwRun& run = Run(0);
    run.BeginTask();
    ASSERT_EQ(run.stepCount, 1);
    EXPECT_EQ(run.steps[0].candidates.size(), candidates);
    const std::vector<int32_t> ids = CandidateWordIds(run)[0];
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), 1);
    std::set<int32_t> distinct(ids.begin(), ids.end());
    EXPECT_EQ(distinct.size(), candidates);  // enough words: none repeats
  }
}

TEST_F(StepsTest, TooFewDistractorsRepeatButTheWordsOwnNever) {
  Panel(0);
  Words(2);
  choices->SetText(L"4");
  Launch();
  CCwRun& run = Run(0);
  run.BeginTask();
  ASSERT_EQ(run.stepCount, 1);
  EXPECT_EQ(run.steps[0].candidates.size(), 4u);
  const std::vector<int32_t> ids = CandidateWordIds(run)[0];
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), 1);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 2), 3);
}

TEST_F(StepsTest, TheFirstPairDrawOfARunIsNeverPairZero) {
  Panel(0);
  for (int32_t i = 1; i <= 3; ++i) AddWord(i, {1, 2});
  Rows({{1, 1}, {2, 2}});
  choices->SetText(L"1");
  Launch();
  CCwRun& run = Run(0);
  // Draws below 3: 0 and 1 (pair 0 again) are drawn again, 2 gives pair 1.
  draws.script = {0, 1, 2};
  run.BeginTask();
  ASSERT_EQ(run.stepCount, 1);
  EXPECT_EQ(run.steps[0].questionMedia->typMultimedia->idTypu.AsInteger(), 2);
  EXPECT_EQ(run.lastPairIndex, 1);
  ASSERT_GE(draws.drawn.size(), 3u);
  EXPECT_EQ(draws.drawn[0], std::make_pair(3, 0));
  EXPECT_EQ(draws.drawn[1], std::make_pair(3, 1));
  EXPECT_EQ(draws.drawn[2], std::make_pair(3, 2));
}

TEST_F(StepsTest, WszystkieExpandsQuestionSideOuterInListOrder) {
  Panel(0);
  Launch();
  CCwRun& run = Run(0);
  const std::vector<std::pair<std::vector<std::pair<int32_t, int32_t>>, Pairs>> cases = {
      {{{0, 0}}, {{1, 1}, {1, 2}, {1, 4}, {2, 1}, {2, 2}, {2, 4}, {4, 1}, {4, 2}, {4, 4}}},
      {{{0, 2}}, {{1, 2}, {2, 2}, {4, 2}}},
      {{{4, 0}}, {{4, 1}, {4, 2}, {4, 4}}},
      {{{1, 2}, {1, 2}}, {{1, 2}, {1, 2}}},  // given twice, drawn twice as often
  };
  for (const auto& [rows, pairs] : cases) {
    Rows(rows);
    EXPECT_EQ(run.MatchingPairs(), pairs);
  }
}

TEST_F(StepsTest, EqualTypesWithOneSelectedItemShowItTwiceAndAnUnselectedItemNever) {
  Panel(0);
  AddWord(1, {1, -1, -1});  // one selected item of type 1 among three
  for (int32_t i = 2; i <= 4; ++i) AddWord(i, {1});
  Launch();
  for (int attempt = 0; attempt < 5; ++attempt) {
    CCwRun& run = Run(0);
    run.BeginTask();
    ASSERT_EQ(run.stepCount, 1);
    EXPECT_EQ(run.steps[0].questionMedia->idMultimedia.AsInteger(), 10);
    for (size_t j = 0; j < run.steps[0].candidates.size(); ++j)
      if (run.steps[0].candidates[j].wordId == 1) {
        EXPECT_EQ(run.steps[0].candidates[j].media, run.steps[0].questionMedia);
      }
  }
}

TEST_F(StepsTest, AnEmptyPairListOrAnEntryWithoutTheWordGivesNoStep) {
  Panel(0);
  Words(3);
  Rows({});
  Launch();
  CCwRun& run = Run(0);
  run.BeginTask();
  EXPECT_EQ(run.stepCount, 0);
  EXPECT_TRUE(run.noMoreSteps);
  // The index the program handed over lacks word 1 under (1, 1).
  Rows({{1, 1}});
  settings->wordsByMediaPair[1][1].erase(settings->selectedWords[0]);
  CCwRun& again = Run(0);
  again.BeginTask();
  ASSERT_EQ(again.stepCount, 1);
  EXPECT_EQ(again.steps[0].wordId, 2);
}

// Over many seeded runs on a generated library whose words share some
// items, every step holds what the patient relies on.
TEST_F(StepsTest, EveryStepOfManySeededRunsHoldsItsInvariants) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    library.reset();
    rivo::test::GeneratedLibraryOptions options;
    options.words = 30;
    options.types = {1, 2, 4};
    rivo::test::GeneratedLibrary generated(seed, options);
    // Some items shown by a second word too.
    for (size_t i = 0; i + 7 < generated.words.size(); i += 5) {
      CMultimediaExtended* shared = generated.words[i]->mediaItems.front();
      generated.library.Link(generated.words[i + 7], shared);
      shared->SetChecked(1, generated.words[i + 7]);
    }
    Panel(0);
    Rows({{0, 0}, {1, 2}});
    choices->SetText(std::to_wstring(2 + seed % 4));
    (seed % 2 ? randomOrder : keepOrder)->SetChecked(1);
    givenNumber->SetChecked(1);
    wordCount->SetText(std::to_wstring(seed % 3 == 0 ? 0 : 5 + seed % 20));
    Launch();
    draws.fallback.seed(seed);
    CCwRun& run = Run(0);
    AllSteps(run);
    if (run.plannedSteps > 0) {
      EXPECT_LE(run.stepCount, run.plannedSteps);
    }
    const size_t expected = static_cast<size_t>(std::max(settings->GetChoiceCount(), 1));
    for (int32_t s = 0; s < run.stepCount; ++s) {
      const auto ids = CandidateWordIds(run)[static_cast<size_t>(s)];
      const auto media = CandidateMedia(run)[static_cast<size_t>(s)];
      const auto words = CandidateWords(run)[static_cast<size_t>(s)];
      const CSlowoExtended* w = run.steps[static_cast<size_t>(s)].word;
      ASSERT_EQ(ids.size(), expected);
      EXPECT_EQ(std::count(ids.begin(), ids.end(), run.steps[static_cast<size_t>(s)].wordId), 1);
      const int32_t answerType = media[0]->typMultimedia->idTypu.AsInteger();
      for (size_t j = 0; j < ids.size(); ++j) {
        EXPECT_EQ(media[j]->typMultimedia->idTypu.AsInteger(), answerType);
        EXPECT_EQ(media[j]->GetStateForWord(words[j]), 1);
        if (words[j] == w) continue;
        for (const CMultimediaExtended* mine : w->mediaItems)
          for (const CMultimediaExtended* theirs : words[j]->mediaItems)
            EXPECT_NE(mine->idMultimedia.AsInteger(), theirs->idMultimedia.AsInteger());
      }
    }
  }
}

}  // namespace

namespace {

// A word whose file is missing is passed over for the next word, with one
// box for the step; no item whose file is missing is a question or a
// candidate, and a word with another item of the type shows that one.
TEST_F(StepsTest, AMissingFileIsNeverShownAndItsWordIsPassedOverWithOneBox) {
  Panel(0);
  Words(5);
  AddWord(6, {1, 1});  // two pictures, the first missing
  missingMedia = {20, 60};
  Launch();
  CCwRun& run = Run(0);
  run.BeginTask();
  EXPECT_EQ(StepWordIds(run), (std::vector<int32_t>{1}));
  window->TakeCalls();
  run.GenerateStep();
  EXPECT_EQ(run.steps.back().wordId, 3);
  const std::vector<std::string> calls = window->TakeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(),
                       "Message Plik nieistnieje|Próba otwarcia pliku niepowiodła się, brak zasobu"),
            1);
  AllSteps(run);
  EXPECT_EQ(StepWordIds(run), (std::vector<int32_t>{1, 3, 4, 5, 6}));
  for (size_t s = 0; s < run.steps.size(); ++s) {
    EXPECT_NE(run.steps[s].questionMedia->idMultimedia.AsInteger(), 60);
    for (size_t c = 0; c < run.steps[s].candidates.size(); ++c) {
      EXPECT_NE(run.steps[s].candidates[c].wordId, 2) << "step " << s;
      const int32_t id = run.steps[s].candidates[c].media->idMultimedia.AsInteger();
      EXPECT_TRUE(id != 20 && id != 60) << "step " << s;
    }
  }
}

}  // namespace
