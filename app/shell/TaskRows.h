// What one row of the results list shows for a stored task, and the order
// of two tasks: plain values, worked out from the record and its kind, so
// the list only copies them into its cells. The state is the bit set the
// results tab marks its tasks by (1 finished, 2 interrupted, 4 shown
// normally, 8 no stored selection, 16 fewer items done than planned).
#pragma once

#include <cstdint>

#include "platform/Text.h"
#include "platform/graphics/Color.h"

class CZadaniePacjenta;

namespace shell {

// Row colours by state (toolkit colour values, blue in the high byte) and
// the selection colours that go with them.
inline constexpr TColor kTaskFinishedColor = 0xE8FFF3;
inline constexpr TColor kTaskInterruptedColor = 0xFFF5EC;
inline constexpr TColor kTaskMarkedColor = 0xD7D7FF;
inline constexpr TColor kTaskDefaultColor = -1;

// The shown name of a task whose kind is not loaded.
inline constexpr wchar_t kNoTaskKind[] = L"Brak przypisania zadania";

// Sort keys, one bit per column, and the directions a request adds.
enum TaskSortKey : int { kSortName = 4, kSortStart = 8, kSortEnd = 16, kSortDuration = 32, kSortState = 64 };
inline constexpr int kSortAscending = 2;
inline constexpr int kSortDescending = 1;
// A fresh list: start date, descending.
inline constexpr int kSortNewestFirst = kSortStart | kSortDescending;

struct TaskRowText {
  UnicodeString name, state, start, end, duration;
  TColor colour = kTaskDefaultColor;
};

// The state by the task's idZadania: 3 and 4 their completion state, 5 the
// caption state, any other 5.
int32_t TaskState(CZadaniePacjenta& task);
// The kind's shown name, or kNoTaskKind.
UnicodeString TaskKindName(const CZadaniePacjenta& task);
// The five cells and the colour; the dates in the system's Polish formats.
TaskRowText DescribeTaskRow(CZadaniePacjenta& task);
// Milliseconds cut to whole seconds: "12 min 5 s".
UnicodeString DurationText(int64_t milliseconds);
// The selection colour a row colour asks for; `current` for any other.
TColor SelectionColorFor(TColor rowColour, TColor current);
// True when a sorts before b under the request (key bit plus direction).
bool CompareTasks(CZadaniePacjenta* a, CZadaniePacjenta* b, int request);

}  // namespace shell
