// The ids of the task kinds (the rows of Zadania) that a patient task's
// idZadania holds, one per drill that stores its runs. The program's results
// and the plug-ins that store them read them alike, so they are named once
// here.
#pragma once

#include <cstdint>

enum TTaskKindId : int32_t {
  kTaskMemory = 1,    // the memory game, "Memory"
  kTaskExercise = 3,  // the question-and-answer exercise
  kTaskTest = 4,      // the exercise's test build
  kTaskCaption = 5,   // the caption exercise, "Podpisywanie"
  kTaskChoose = 6,    // the odd-one-out, "Wybieranie"
};
