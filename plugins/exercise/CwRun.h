// CCwRun: one run of the question-and-answer exercise without its screens:
// the run state (counters, flags and the per-step lists), beginning a new
// or a stored task, making each step from the therapist's selection and
// matching rows, and the end of the run with its save. Both builds share
// it; versionCtl (0 exercise, 1 test) decides where they differ. The window
// owns the run; everything on screen goes through its ICwWindow.
//
// Words and media items belong to the program; the lists only point at
// them. Every draw comes from the one draw source, in a fixed order, so a
// scripted source repeats a run exactly.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/DateTime.h"
#include "plugins/exercise/CwStep.h"
#include "plugins/exercise/CwWindow.h"

class CCwiczeniaParams;
class CMultimediaExtended;
class CSlowoExtended;
class CZadaniePacjenta;
class CZasobZadania;

class CCwRun {
 public:
  CCwRun(int32_t versionCtl, ICwWindow& window, TCwDraw draw);

  // The run's settings object (the program's) and the run preparation's
  // share of the run: the pair draw starts again from pair 0's neighbours.
  void PrepareRun(CCwiczeniaParams* settings);
  // A new task opens on its first step; a stored one is rebuilt from its
  // rows and resumes where the patient stopped, or on its results page.
  void BeginTask();

  // One more step from the next usable word; false (noMoreSteps set and
  // the results page current) when none is left.
  bool GenerateStep();
  void TakeRandomWord();
  void TakeNextWord();
  // The question and answer types for the word at wordIndex; set only on
  // success.
  bool ChooseMediaTypes(int32_t& questionType, int32_t& answerType);
  // Some word of the answer type's selection shares no media item with w.
  bool HasDistractor(int32_t answerType, const CSlowoExtended* w) const;
  // The word at position k of the answer type's selection shares one.
  bool SharesMedia(int32_t answerType, int32_t k, const CSlowoExtended* w) const;
  // The (question, answer) type pairs of the matching rows in use, in
  // row order, "wszystkie" (0) expanded in list order, question side outer.
  std::vector<std::pair<int32_t, int32_t>> MatchingPairs() const;
  // Empties usedWords and the steps; counters and flags stay.
  void ClearSteps();

  // The exit button and Esc: the save question, the save on Yes, then the
  // window handed back; Cancel, or a failed save, keeps the run going.
  void ExitExercise();
  // Stores the run in the shared transaction; false, with everything of
  // this try rolled back and the box's text with its reason in `failure`,
  // on any failure.
  bool SaveResults(UnicodeString& failure);

  // --- What the window asks of the run as the patient goes (CwProgress.cpp).
  // The master volume to put back at the end.
  void KeepVolume(int32_t volume) { savedVolume = volume; }
  // The page shown: a step (from 1), the results page (stepCount + 1), or 0
  // before the first.
  void GoToStep(int32_t step);
  // The switch's press enlarges the item it activates, not answers it.
  void RequestEnlarge(bool requested) { enlargeRequested = requested; }
  // Candidate index of step s (from 0) is the one chosen (the test build's
  // answer, or the hint's mark); the last one chosen counts.
  void ChooseCandidate(size_t s, int32_t index);
  // The exercise build's answer: candidate k of step s tried, the step
  // completed when it is right, the run's end time taken when the last step
  // is reached and every step is completed. True when it is right.
  bool TryCandidate(size_t s, size_t k);
  // The results page's marks no longer match the answers, or were just
  // filled from them.
  void MarkResultsOutdated() { resultsOutdated = true; }
  void MarkResultsCurrent() { resultsOutdated = false; }
  // The test closed by the therapist: its end time taken, its marks judged
  // from now on (so the page's are outdated).
  void CloseTest();

  // --- The run state.
  TDateTime startTime = 0;
  TDateTime endTime = 0;
  bool resultsOutdated = false;
  bool testClosed = false;
  bool enlargeRequested = false;
  bool alreadyFinished = false;
  int32_t wordIndex = -1;
  std::vector<bool> usedWords;
  int32_t usedWordCount = 0;
  int32_t wordCount = 0;
  int32_t plannedSteps = 0;
  int32_t lastPairIndex = 0;
  bool noMoreSteps = false;
  bool wordsExhausted = false;
  bool lastStepReached = false;
  bool stepFound = false;
  int32_t currentStep = 0;
  int32_t stepCount = 0;
  // The master volume to put back at the end (the window keeps it).
  int32_t savedVolume = 100;
  // The run ended by itself (a stored task whose material is gone): it
  // shows nothing more and never saves.
  bool runEnded = false;

  // The steps made or rebuilt so far, step 1 first.
  std::vector<CCwStep> steps;

  CCwiczeniaParams* params = nullptr;

 private:
  bool IsTest() const { return versionCtl_ == 1; }
  void NewTask();
  // The flags a run decides for itself, all false.
  void ResetRunFlags();
  // The run ends in its beginning, its window never shown: the caller is
  // shown again and nothing is saved; the second says why first.
  void EndUnshown();
  void EndForMissingMaterial();
  // False when a row's word or media item is not in the selection.
  bool RestoreSteps(const std::vector<std::unique_ptr<CZasobZadania>>& rows);
  void ResumeStoredTask();
  // The end of a run that goes back to the caller: steps and screen
  // cleared, the window handed back.
  void EndRun();
  // One of w's selected items of the type, drawn when it has several.
  CMultimediaExtended* DrawSelectedItem(CSlowoExtended* w, int32_t type);
  // The words of the selection entry (t, t) in its order, read once per
  // task: the program's index does not change while a run lasts.
  const std::vector<CSlowoExtended*>& EntryWords(int32_t t) const;
  // The save's writes, inside the shared transaction; raises on failure.
  void WriteResults(CZadaniePacjenta& task, bool continued);

  int32_t versionCtl_;
  ICwWindow& window_;
  TCwDraw draw_;
  // A word of the step being made was passed over for a missing file.
  bool missingFileMet_ = false;
  mutable std::unordered_map<int32_t, std::vector<CSlowoExtended*>> entries_;
};
