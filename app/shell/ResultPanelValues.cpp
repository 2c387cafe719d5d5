// The values of the result panel for each kind of stored task.
#include "app/shell/ResultPanelValues.h"

#include "app/shell/PluginHost.h"
#include "app/shell/TaskRows.h"
#include "platform/DateFormat.h"
#include "shared/db/DBField.h"
#include "shared/model/TaskKindIds.h"
#include "shared/model/ZadaniePacjenta.h"

namespace shell {

namespace {

// Turns one stored task into the texts and switches of its result panel without touching a window.
// DescribeResultPanel writes the dates first and then branches on idZadania; the exercise, test
// and caption branches count the answers, let Answers fill or mask them, and choose the buttons.
// The numbered columns change their meaning with the kind: col1 is the corrected count of an
// exercise or caption task but the task count of a choose task. selectionMissing must be set
// before a branch runs, because it holds back both buttons.
UnicodeString Number(const CDBField& value) { return std::to_wstring(value.AsInteger()); }

// The panels write dates and times in the program's own formats.
void Dates(const CZadaniePacjenta& t, ResultPanelView& v) {
  // A null field gives an empty text, so a task without an end date shows a blank instead of a
  // formatted zero.
  auto date = [](const CDBField& f) {
    return f.IsNull() ? UnicodeString() : platform::FormatDateTime(DbFormatSettings.ShortDateFormat, f.AsFloat());
  };
  auto time = [](const CDBField& f) {
    return f.IsNull() ? UnicodeString() : platform::FormatDateTime(DbFormatSettings.LongTimeFormat, f.AsFloat());
  };
  v.startDate = date(t.dataRozpoczecia);
  v.startTime = time(t.dataRozpoczecia);
  v.endDate = date(t.dataZakonczenia);
  v.endTime = time(t.dataZakonczenia);
}

// The memory and choose tasks last from their start to their end; the
// others for their stored working time.
void DurationBetweenDates(const CZadaniePacjenta& t, ResultPanelView& v) {
  // DurationText takes milliseconds, so 90 seconds go in as 90000.
  v.duration = DurationText(t.GetDurationSeconds() * 1000);
}

void Answers(const CZadaniePacjenta& t, bool shown, bool withCorrected, ResultPanelView& v) {
  if (shown) {
    v.correct = Number(t.poprawne);
    v.corrected = withCorrected ? Number(t.col1) : UnicodeString();
    v.wrong = Number(t.bledy);
    v.noAnswer = Number(t.niewykonane);
    v.answerStyle = kResultLabelStyle;
  } else {
    // Masked counts show an X, but the corrected label stays empty for a kind that has no such
    // count.
    v.correct = v.wrong = v.noAnswer = L"X";
    v.corrected = withCorrected ? L"X" : L"";
    v.answerStyle = kHiddenResultLabelStyle;
    v.openNotice = true;
  }
}

void Exercise(CZadaniePacjenta& t, bool loaded, ResultPanelView& v) {
  const int32_t p = t.poprawne.AsInteger(), c1 = t.col1.AsInteger();
  // Corrected answers count as done: 5 right, 2 corrected, 1 wrong and 2 left out make 10.
  const int32_t done = p + c1 + t.bledy.AsInteger() + t.niewykonane.AsInteger();
  const int32_t possible = t.col4.AsInteger();
  const bool finished = t.col3.AsInteger() == 1;
  v.correctedRow = true;
  v.done = std::to_wstring(done);
  v.possible = std::to_wstring(possible);
  Answers(t, true, true, v);
  v.fewerDoneNotice = finished && done < possible;
  if (loaded && !v.selectionMissing) {
    // A finished exercise with 5 right and 2 corrected out of 10 can still be continued, as 7 is
    // not 10. The preview takes over only when it is finished and the two counts add up to the
    // possible number.
    if (finished && p + c1 == possible) v.previewButton = true;
    else v.continueButton = true;
  }
}

void Test(CZadaniePacjenta& t, bool loaded, ResultPanelView& v) {
  const int32_t done = t.poprawne.AsInteger() + t.bledy.AsInteger() + t.niewykonane.AsInteger();
  const int32_t possible = t.col4.AsInteger();
  const bool closed = t.col2.AsInteger() == 1;
  v.done = std::to_wstring(done);
  v.possible = std::to_wstring(possible);
  // The answers stay masked until col2 closes the test, even when col3 is already 1.
  Answers(t, closed, false, v);
  v.fewerDoneNotice = t.col3.AsInteger() == 1 && done < possible;
  if (loaded && !v.selectionMissing) {
    // The closed notice needs the loaded plug-in as the buttons do, while the open notice set by
    // Answers does not.
    v.previewButton = v.closedNotice = closed;
    v.continueButton = !closed;
  }
}

void Caption(CZadaniePacjenta& t, bool loaded, ResultPanelView& v) {
  const int32_t done = t.poprawne.AsInteger() + t.bledy.AsInteger() + t.niewykonane.AsInteger();
  const bool closed = t.col2.AsInteger() == 1;
  v.correctedRow = true;
  v.done = std::to_wstring(done);
  v.possible = Number(t.col4);
  // A col5 of 1 reveals the answers before the task is closed; the open notice then stays off as
  // well.
  Answers(t, closed || t.col5.AsInteger() == 1, true, v);
  if (loaded && !v.selectionMissing) {
    v.previewButton = v.closedNotice = closed;
    v.continueButton = !closed;
  }
}

}  // namespace

ResultPanelView DescribeResultPanel(CZadaniePacjenta& task, const PluginLoaded& loaded) {
  ResultPanelView v;
  // An empty callback counts as no plug-in loaded; calling it would throw.
  auto isLoaded = [&loaded](int slot) { return loaded && loaded(slot); };
  Dates(task, v);
  switch (task.idZadania.AsInteger()) {
    case kTaskMemory:
      v.panel = ResultPanelKind::kPairs;
      v.points = Number(task.poprawne);
      v.errors = Number(task.bledy);
      DurationBetweenDates(task, v);
      break;
    case kTaskChoose:
      v.panel = ResultPanelKind::kChoose;
      v.taskCount = Number(task.col1);
      v.points = Number(task.poprawne);
      v.errors = Number(task.bledy);
      DurationBetweenDates(task, v);
      break;
    case kTaskExercise:
    case kTaskTest:
    case kTaskCaption: {
      const int32_t kind = task.idZadania.AsInteger();
      v.panel = kind == kTaskCaption ? ResultPanelKind::kCaption : ResultPanelKind::kExercise;
      v.duration = DurationText(task.czasWykonania.AsInteger());
      v.selectionMissing = task.idSzablonu.IsNull();
      if (kind == kTaskExercise)
        Exercise(task, isLoaded(kSlotCwiczenia), v);
      else if (kind == kTaskTest)
        Test(task, isLoaded(kSlotTest), v);
      else Caption(task, isLoaded(kSlotPodpisywanie), v);
      break;
    }
    default:
      // A fresh view drops the dates already written, so an unknown kind carries no values at all.
      return ResultPanelView{};
  }
  return v;
}

}  // namespace shell
