// The completion state of a stored exercise or test task.
#include "shared/params/ZadaniePacjentaCw.h"

#include "shared/model/TaskKindIds.h"

// Builds a bit mask from the task's kind, counters and flags; bit 4 is decided last because it
// depends on 8 and 16 being absent.
int32_t CZadaniePacjentaCw::GetCompletionState() const {
  const int32_t kind = task->idZadania.AsInteger();
  const int32_t p = task->poprawne.AsInteger();
  const int32_t b = task->bledy.AsInteger();
  const int32_t n = task->niewykonane.AsInteger();
  const int32_t c1 = task->col1.AsInteger();
  const bool finished = task->col3.AsInteger() == 1;
  const int32_t planned = task->col4.AsInteger();

  int32_t state = 0;
  if (kind == kTaskTest)
    state = task->col2.AsInteger() == 1 ? 1 : 2;
  else if (kind == kTaskExercise)
    state = finished && p + c1 == planned ? 1 : 2;
  if (task->idSzablonu.IsNull()) state |= 8;
  // A finished exercise of 10 items with 7 correct, 1 corrected, 1 wrong and 0 undone sums to 9,
  // so it gets 16. The test's sum leaves col1 out.
  if ((kind == kTaskExercise && finished && p + c1 + b + n < planned) ||
      (kind == kTaskTest && finished && p + b + n < planned))
    state |= 16;
  if (!(state & (8 | 16))) state |= 4;
  return state;
}
