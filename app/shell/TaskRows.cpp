// The results list's texts, colours and order of the stored tasks.
#include "app/shell/TaskRows.h"

#include "platform/Collation.h"
#include "platform/DateFormat.h"
#include "platform/FormatSettings.h"
#include "shared/model/TaskKindIds.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/model/ZadaniePacjentaPodpis.h"
#include "shared/params/ZadaniePacjentaCw.h"

namespace shell {

namespace {

// The list writes its dates in the system's own formats.
const TFormatSettings& SystemFormats() {
  // Read once, on the first call, and kept for the life of the process.
  static const TFormatSettings settings = platform::GetLocaleFormatSettings(platform::kLocalePolish);
  return settings;
}

UnicodeString ListDateTime(const CDBField& value) {
  // A date not set leaves its cell empty instead of showing the text of a zero date.
  if (value.IsNull()) return {};
  const TFormatSettings& f = SystemFormats();
  return platform::FormatDateTime(f.ShortDateFormat, value.AsFloat()) + L" " +
         platform::FormatDateTime(f.LongTimeFormat, value.AsFloat());
}

// -1, 0 or 1 as a is less than, equal to or greater than b.
template <class T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The keys are tested in a fixed order, so with several bits set the first one here decides. With
// no key bit all tasks compare as equal.
int CompareByKey(CZadaniePacjenta& a, CZadaniePacjenta& b, int request) {
  if (request & kSortName) {
    const int c = platform::CompareStringUser(TaskKindName(a), TaskKindName(b), true);
    return c - 2;  // 1 less, 2 equal, 3 greater
  }
  if (request & kSortStart) return Order(a.dataRozpoczecia.AsFloat(), b.dataRozpoczecia.AsFloat());
  if (request & kSortEnd) return Order(a.dataZakonczenia.AsFloat(), b.dataZakonczenia.AsFloat());
  if (request & kSortDuration) return Order(a.czasWykonania.AsInteger(), b.czasWykonania.AsInteger());
  if (request & kSortState) return Order(TaskState(a), TaskState(b));
  return 0;
}

}  // namespace

int32_t TaskState(CZadaniePacjenta& task) {
  // The id comes from the task itself, so this works even when its kind is not loaded.
  const int32_t kind = task.idZadania.AsInteger();
  if (kind == kTaskExercise || kind == kTaskTest) return CZadaniePacjentaCw(&task).GetCompletionState();
  if (kind == kTaskCaption) return CZadaniePacjentaPodpis(&task).GetState();
  return task.GetState();
}

UnicodeString TaskKindName(const CZadaniePacjenta& task) {
  return task.zadanie ? task.zadanie->nazwaWyswietlana.AsString() : UnicodeString(kNoTaskKind);
}

UnicodeString DurationText(int64_t milliseconds) {
  // The division drops the rest below a second, and minutes are not turned into hours: 725900
  // gives 725 s, so "12 min 5 s", and 3600000 gives "60 min 0 s".
  const int64_t s = milliseconds / 1000;
  return std::to_wstring(s / 60) + L" min " + std::to_wstring(s % 60) + L" s";
}

TaskRowText DescribeTaskRow(CZadaniePacjenta& task) {
  TaskRowText row;
  row.name = TaskKindName(task);
  row.start = ListDateTime(task.dataRozpoczecia);
  row.end = ListDateTime(task.dataZakonczenia);
  row.duration = DurationText(task.czasWykonania.AsInteger());
  // A task of no loaded kind gets no state: no text, the list's own colour.
  if (!task.zadanie) return row;

  // 5 is 1 | 4, finished and shown normally. It stays for kinds that are neither caption, exercise
  // nor test, which therefore read "zakończone" in the finished colour.
  int32_t state = 5;
  const int32_t kindId = task.zadanie->idZadania.AsInteger();
  // Captions are recognised by the type of the loaded kind, exercises and tests by its id.
  if (task.zadanie->typ.AsInteger() == kTaskCaption) {
    state = CZadaniePacjentaPodpis(&task).GetState();
    row.name += task.col5.AsInteger() == 1 ? L" ( ćw. )" : L" ( t. )";
  } else if (kindId == kTaskExercise || kindId == kTaskTest) {
    state = CZadaniePacjentaCw(&task).GetCompletionState();
  }
  // Finished wins over interrupted when both bits are set; with neither the text is empty.
  const wchar_t* text = (state & 1) ? L"zakończone" : ((state & 2) ? L"przerwane" : L"");
  row.state = text;
  // Without bit 4 the marked colour replaces the state's colour and " (b)" is added: state 1 gives
  // "zakończone (b)", state 5 plain "zakończone". Bit 4 alone leaves the default colour. Bits 8
  // and 16 change nothing in the row.
  if (state & 4) {
    if (state & 1) row.colour = kTaskFinishedColor;
    else if (state & 2) row.colour = kTaskInterruptedColor;
  } else {
    row.colour = kTaskMarkedColor;
    row.state += L" (b)";
  }
  return row;
}

TColor SelectionColorFor(TColor rowColour, TColor current) {
  // Matches exact values, so it works only for colours set from the constants that DescribeTaskRow
  // uses.
  switch (rowColour) {
    case kTaskMarkedColor: return 0xB9B9F1;
    case kTaskFinishedColor: return 0xB9F1D5;
    case kTaskInterruptedColor: return 0xF1D5B9;
    default: return current;
  }
}

bool CompareTasks(CZadaniePacjenta* a, CZadaniePacjenta* b, int request) {
  // A null task sorts before a real one in both directions, and two nulls give false, as a sort's
  // comparison requires of equal items.
  if (!a) return b != nullptr;
  if (!b) return false;
  if (request & kSortAscending) return CompareByKey(*a, *b, request) < 0;
  // Descending tests for greater instead of negating the ascending answer, so equal tasks give
  // false both ways. With both direction bits set, ascending wins.
  if (request & kSortDescending) return CompareByKey(*a, *b, request) > 0;
  return false;
}

}  // namespace shell
