// Beginning the task of a run: a new task with its first step, or a stored
// task rebuilt step by step from its rows, with the patient's answers, and
// resumed where the patient stopped or opened on its results page.
#include "plugins/common/ZasobZadania.h"
#include "plugins/exercise/CwRun.h"
#include "shared/db/DBFExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/ZadaniePacjentaCw.h"

namespace {

constexpr wchar_t kMissingMaterial[] = L"Brak zasobu wykorzystywanego w wybranym zadaniu.";

}  // namespace

void CCwRun::BeginTask() {
  // No new step can be made without a word: the window must not open on
  // nothing. (A stored task whose words are all gone ends below, as one
  // that lost some of them does.)
  if (params->selectedWords.empty() && !params->continueFlag) {
    EndUnshown();
    return;
  }
  ClearSteps();
  entries_.clear();
  startTime = platform::Now();
  endTime = 0;
  enlargeRequested = false;
  window_.HideScanButton();
  wordCount = static_cast<int32_t>(params->selectedWords.size());
  usedWords.assign(params->selectedWords.size(), false);
  usedWordCount = 0;
  plannedSteps = params->GetQuestionCount();
  if (params->continueFlag) ResumeStoredTask();
  else NewTask();
}

void CCwRun::EndUnshown() {
  runEnded = true;
  EndRun();
}

void CCwRun::EndForMissingMaterial() {
  // What is gone cannot be shown nor saved again without losing the
  // stored rows: the run ends here.
  window_.Message(L"Info", kMissingMaterial, TCwButtons::kOk);
  EndUnshown();
}

void CCwRun::NewTask() {
  wordIndex = -1;
  ResetRunFlags();
  resultsOutdated = true;
  currentStep = 0;
  stepCount = 0;
  if (IsTest()) window_.ArrangeTestResults(false);
  GenerateStep();
  window_.ShowStep(currentStep);
}

bool CCwRun::RestoreSteps(const std::vector<std::unique_ptr<CZasobZadania>>& rows) {
  const std::vector<CSlowoExtended*>& words = params->selectedWords;
  // The step being rebuilt.
  CCwStep step;
  int32_t questionPosition = -1;
  for (size_t r = 0; r < rows.size(); ++r) {
    const CZasobZadania& row = *rows[r];
    const int32_t idSlowa = row.idSlowa.AsInteger();
    int32_t position = -1;
    for (size_t i = 0; i < words.size() && position < 0; ++i)
      if (words[i]->idSlowa.AsInteger() == idSlowa) position = static_cast<int32_t>(i);
    if (position < 0) return false;
    CSlowoExtended* word = words[static_cast<size_t>(position)];
    CMultimediaExtended* item = nullptr;
    for (CMultimediaExtended* m : word->mediaItems)
      if (!item && m->idMultimedia.AsInteger() == row.idMultimedia.AsInteger()) item = m;
    if (!item) return false;

    if (row.kolejnosc.AsInteger() == 1) {
      step.questionMedia = item;
      step.word = word;
      questionPosition = position;
    } else {
      CCwCandidate candidate;
      candidate.media = item;
      candidate.word = word;
      candidate.wordId = idSlowa;
      const bool set = row.stan.AsInteger() == 1;
      if (IsTest()) {
        if (set) step.chosen = static_cast<int32_t>(step.candidates.size());
      } else {
        candidate.tried = set;
        if (set && step.word && idSlowa == step.word->idSlowa.AsInteger()) step.completed = true;
      }
      step.candidates.push_back(candidate);
    }
    const bool stepEnds = r + 1 == rows.size() || rows[r + 1]->krok.AsInteger() != row.krok.AsInteger();
    if (!stepEnds) continue;
    step.wordId = step.word ? step.word->idSlowa.AsInteger() : 0;
    const bool questionWord = step.word != nullptr;
    steps.push_back(std::move(step));
    if (questionWord) {
      usedWords[static_cast<size_t>(questionPosition)] = true;
      ++usedWordCount;
      wordIndex = questionPosition;
    }
    ++stepCount;
    ++currentStep;
    step = CCwStep();
    questionPosition = -1;
  }
  return true;
}

void CCwRun::ResetRunFlags() {
  testClosed = noMoreSteps = stepFound = wordsExhausted = lastStepReached = alreadyFinished = false;
}

void CCwRun::ResumeStoredTask() {
  stepCount = 0;
  currentStep = 0;
  wordIndex = -1;
  // An earlier run of the window leaves its flags behind: each run starts
  // from its own stored state only.
  ResetRunFlags();
  const std::vector<std::unique_ptr<CZasobZadania>> rows = params->database->LoadTaskResources(params->taskId);
  // Without a word nothing of the task can be shown again, not even its
  // results page, nor stored again without losing its rows.
  if (params->selectedWords.empty() || !RestoreSteps(rows)) {
    EndForMissingMaterial();
    return;
  }
  testClosed = IsTest() && params->taskView && params->taskView->GetCol2().AsInteger() == 1;
  if (stepCount == 0 || stepCount == plannedSteps) {
    lastStepReached = true;
    const size_t last = steps.size() - (stepCount ? 1 : 0);
    const bool ended = stepCount == 0 || (!IsTest() && steps[last].completed) ||
                       (IsTest() && (testClosed || steps[last].chosen != -1));
    if (ended) {
      noMoreSteps = true;
      currentStep = stepCount + 1;
      bool allCompleted = true;
      for (const CCwStep& s : steps) allCompleted = allCompleted && s.completed;
      alreadyFinished = IsTest() ? testClosed : allCompleted;
    }
  }
  // In list order the next word follows the last stored one; once that was
  // the last word there is none left, and it must not be offered again.
  if (!params->IsRandomOrder() && wordIndex + 1 == wordCount) wordsExhausted = true;
  else wordsExhausted = usedWordCount == wordCount;
  stepFound = false;
  resultsOutdated = true;
  if (IsTest()) window_.ArrangeTestResults(testClosed);
  window_.ShowStep(currentStep);
}
