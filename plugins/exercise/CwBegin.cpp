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
  if (params->selectedWords.empty()) return;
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

void CCwRun::NewTask() {
  wordIndex = -1;
  testClosed = noMoreSteps = stepFound = wordsExhausted = lastStepReached = alreadyFinished = false;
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
  CMultimediaExtended* question = nullptr;
  CSlowoExtended* questionWord = nullptr;
  int32_t questionPosition = -1;
  std::vector<CMultimediaExtended*> media;
  std::vector<CSlowoExtended*> answerWords;
  std::vector<int32_t> answerIds;
  std::vector<bool> tried;
  bool completed = false;
  int32_t chosen = -1;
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
      question = item;
      questionWord = word;
      questionPosition = position;
    } else {
      media.push_back(item);
      answerWords.push_back(word);
      answerIds.push_back(idSlowa);
      const bool set = row.stan.AsInteger() == 1;
      if (IsTest()) {
        if (set) chosen = static_cast<int32_t>(media.size()) - 1;
        tried.push_back(false);
      } else {
        tried.push_back(set);
        if (set && questionWord && idSlowa == questionWord->idSlowa.AsInteger()) completed = true;
      }
    }
    const bool stepEnds = r + 1 == rows.size() || rows[r + 1]->krok.AsInteger() != row.krok.AsInteger();
    if (!stepEnds) continue;
    stepQuestionMedia.push_back(question);
    stepWordIds.push_back(questionWord ? questionWord->idSlowa.AsInteger() : 0);
    stepWords.push_back(questionWord);
    stepAnswerMedia.push_back(std::move(media));
    stepAnswerWordIds.push_back(std::move(answerIds));
    stepAnswerWords.push_back(std::move(answerWords));
    stepTriedAnswers.push_back(std::move(tried));
    stepCompleted.push_back(completed);
    stepChosenAnswer.push_back(chosen);
    if (questionWord) {
      usedWords[static_cast<size_t>(questionPosition)] = true;
      ++usedWordCount;
      wordIndex = questionPosition;
    }
    ++stepCount;
    ++currentStep;
    question = nullptr;
    questionWord = nullptr;
    questionPosition = -1;
    media = {};
    answerIds = {};
    answerWords = {};
    tried = {};
    completed = false;
    chosen = -1;
  }
  return true;
}

void CCwRun::ResumeStoredTask() {
  stepCount = 0;
  currentStep = 0;
  wordIndex = -1;
  const std::vector<std::unique_ptr<CZasobZadania>> rows = params->database->LoadTaskResources(params->taskId);
  if (!RestoreSteps(rows)) {
    // What is gone cannot be shown nor saved again without losing the
    // stored rows: the run ends here.
    window_.Message(L"Info", kMissingMaterial, TCwButtons::kOk);
    runEnded = true;
    EndRun();
    return;
  }
  testClosed = IsTest() && params->taskView && params->taskView->GetCol2().AsInteger() == 1;
  alreadyFinished = false;
  if (stepCount != 0 && stepCount != plannedSteps) {
    lastStepReached = false;
    noMoreSteps = false;
  } else {
    lastStepReached = true;
    const size_t last = stepCompleted.size() - (stepCount ? 1 : 0);
    const bool ended = stepCount == 0 || (!IsTest() && stepCompleted[last]) ||
                       (IsTest() && (testClosed || stepChosenAnswer[last] != -1));
    if (ended) {
      noMoreSteps = true;
      currentStep = stepCount + 1;
      bool allCompleted = true;
      for (bool c : stepCompleted) allCompleted = allCompleted && c;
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
