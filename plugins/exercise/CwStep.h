// CCwStep: one step of a question-and-answer run as the run keeps it from
// its making (or its rebuilding from stored rows) to the end of the run:
// the question's item and word, and each candidate with its item, its word
// and whether the patient tried it. The words and items belong to the
// program; a step only points at them.
#pragma once

#include <cstdint>
#include <vector>

class CMultimediaExtended;
class CSlowoExtended;

// One candidate of a step.
struct CCwCandidate {
  CMultimediaExtended* media = nullptr;
  CSlowoExtended* word = nullptr;
  int32_t wordId = 0;
  // Pressed in the exercise (judged at once); the test never sets it.
  bool tried = false;
};

struct CCwStep {
  CMultimediaExtended* questionMedia = nullptr;
  CSlowoExtended* word = nullptr;
  // The question word's id (0 for a stored step whose question row is gone).
  int32_t wordId = 0;
  std::vector<CCwCandidate> candidates;
  // The exercise: the right candidate was pressed.
  bool completed = false;
  // The test's choice (-1 none); in the exercise the candidate hinted last.
  int32_t chosen = -1;

  // Candidate c shows the question's word.
  bool IsRight(size_t c) const { return candidates[c].wordId == wordId; }
};
