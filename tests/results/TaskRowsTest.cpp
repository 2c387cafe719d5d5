// The values the results tab shows, worked out from records alone: the
// row of each kind and state (texts, colours, durations, a task without a
// kind), the order of two tasks, and the result panel of each kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/PluginHost.h"
#include "app/shell/ResultPanelValues.h"
#include "app/shell/TaskRows.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "shared/db/DBField.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"

namespace {

using platform::WideToUtf8;

// The loaded task kinds, keyed by id, which Make links tasks to. The tests declare it before the
// tasks, so it is destroyed after them and no linked task outlives its kind.
struct Kinds {
  Kinds() {
    // Id and type are the same number in each row, so these tests cannot tell which of the two the
    // shown code goes by. Id 2 is left out.
    const struct {
      int id;
      const wchar_t* name;
      int typ;
    } rows[] = {{1, L"Memory", 1}, {3, L"Cwiczenia", 3}, {4, L"Test", 4}, {5, L"Podpisywanie", 5}, {6, L"Wybieranie", 6}};
    for (const auto& r : rows) {
      auto& k = map[r.id];
      k = std::make_unique<CZadanie>();
      k->idZadania.SetInteger(r.id);
      k->nazwaWyswietlana.SetString(r.name);
      k->typ.SetInteger(r.typ);
    }
  }
  THmZadania map;
};

// One task as a flat aggregate, so that a case can be written as a positional list. {3, true, 8,
// 0, 0, 2, 0, 1, 10} gives kind 3, a template, p 8, b 0, n 0, c1 2, c2 0, c3 1 and c4 10; c5 and
// ms keep their zeros. The order of the fields is therefore part of every case: a new field
// belongs at the end, or the later values shift without a compile error.
struct Task {
  int kind = 3;
  bool withTemplate = true;
  int p = 0, b = 0, n = 0;
  int c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
  int64_t ms = 0;
};

// Builds a record from a Task. The kind id is always set, but the link to the kind is made only
// when kinds is given, so a null kinds yields a task with an id and no kind behind it.
std::unique_ptr<CZadaniePacjenta> Make(const Task& t, Kinds* kinds) {
  auto r = std::make_unique<CZadaniePacjenta>();
  r->idZadaniaPacjenta.SetInteger(1);
  r->idZadania.SetInteger(t.kind);
  // Without a template the field is left untouched rather than set to 0.
  if (t.withTemplate) r->idSzablonu.SetInteger(7);
  r->poprawne.SetInteger(t.p);
  r->bledy.SetInteger(t.b);
  r->niewykonane.SetInteger(t.n);
  r->col1.SetInteger(t.c1);
  r->col2.SetInteger(t.c2);
  r->col3.SetInteger(t.c3);
  r->col4.SetInteger(t.c4);
  r->col5.SetInteger(t.c5);
  // The field takes 32 bits, so ms must stay below 2147483648; a larger value would be stored
  // changed and no longer match a text computed from Task::ms.
  r->czasWykonania.SetInteger(static_cast<int32_t>(t.ms));
  // Start and end are the same for every record: 09:07:03 to 09:09:08, which is 125 s. Tests that
  // expect fixed date texts or "2 min 5 s" depend on these two lines.
  r->dataRozpoczecia.SetDateTime(platform::EncodeDateTime({2026, 3, 4, 9, 7, 3, 0}));
  // 2 min 5 s later.
  r->dataZakonczenia.SetDateTime(platform::EncodeDateTime({2026, 3, 4, 9, 9, 8, 0}));
  if (kinds) r->zadanie = Find(kinds->map, t.kind);
  return r;
}

TEST(TaskRows, TextsAndColoursOfEachKindAndState) {
  Kinds kinds;
  // Kinds 1 and 6 are finished even with all counts at zero. For kind 3 with c3 set, the done
  // answers are compared with c4: 8 + 2 corrected = 10 is finished against 10, but interrupted and
  // marked against 12. With c3 at 0 it is interrupted. For kind 5, c2 closes the task and c5 picks
  // the suffix, 0 for "t." and 1 for "ćw.". A missing template adds "(b)" and the marked colour.
  struct Case {
    const char* what;
    Task task;
    std::string name, state;
    TColor colour;
  } cases[] = {
      {"memory", {1}, "Memory", "zakończone", shell::kTaskFinishedColor},
      {"choose", {6}, "Wybieranie", "zakończone", shell::kTaskFinishedColor},
      {"exercise all correct", {3, true, 8, 0, 0, 2, 0, 1, 10}, "Cwiczenia", "zakończone", shell::kTaskFinishedColor},
      {"exercise fewer done", {3, true, 8, 0, 0, 2, 0, 1, 12}, "Cwiczenia", "przerwane (b)", shell::kTaskMarkedColor},
      {"exercise open, no template", {3, false, 1, 0, 0, 0, 0, 0, 10}, "Cwiczenia", "przerwane (b)",
       shell::kTaskMarkedColor},
      {"exercise open", {3, true, 1, 0, 0, 0, 0, 0, 10}, "Cwiczenia", "przerwane", shell::kTaskInterruptedColor},
      {"test closed", {4, true, 5, 3, 2, 0, 1, 1, 10}, "Test", "zakończone", shell::kTaskFinishedColor},
      {"test open", {4, true, 1, 0, 0, 0, 0, 0, 10}, "Test", "przerwane", shell::kTaskInterruptedColor},
      {"caption test mode closed", {5, true, 0, 0, 0, 0, 1, 0, 5, 0}, "Podpisywanie ( t. )", "zakończone",
       shell::kTaskFinishedColor},
      {"caption exercise mode open", {5, true, 0, 0, 0, 0, 0, 0, 5, 1}, "Podpisywanie ( ćw. )", "przerwane",
       shell::kTaskInterruptedColor},
      {"caption without template", {5, false, 0, 0, 0, 0, 1, 0, 5, 1}, "Podpisywanie ( ćw. )", "zakończone (b)",
       shell::kTaskMarkedColor},
  };
  for (const Case& c : cases) {
    // Names the failing case in the output, since all cases share the same expectations.
    SCOPED_TRACE(c.what);
    auto task = Make(c.task, &kinds);
    const shell::TaskRowText row = shell::DescribeTaskRow(*task);
    EXPECT_EQ(WideToUtf8(row.name), c.name);
    EXPECT_EQ(WideToUtf8(row.state), c.state);
    EXPECT_EQ(row.colour, c.colour);
    EXPECT_EQ(WideToUtf8(row.start), "2026-03-04 09:07:03");
    EXPECT_EQ(WideToUtf8(row.end), "2026-03-04 09:09:08");
  }

  // A task of no loaded kind: the fixed name, no state, the list's colour.
  auto orphan = Make({3, true, 1}, nullptr);
  // The orphan still has kind id 3, which is a known id, so the fixed name comes from the missing
  // link and not from the id.
  const shell::TaskRowText row = shell::DescribeTaskRow(*orphan);
  EXPECT_EQ(WideToUtf8(row.name), "Brak przypisania zadania");
  EXPECT_EQ(row.state, L"");
  EXPECT_EQ(row.colour, shell::kTaskDefaultColor);

  // Each row colour has its selection colour; any other keeps the list's.
  EXPECT_EQ(shell::SelectionColorFor(shell::kTaskMarkedColor, 1), 0xB9B9F1);
  EXPECT_EQ(shell::SelectionColorFor(shell::kTaskFinishedColor, 1), 0xB9F1D5);
  EXPECT_EQ(shell::SelectionColorFor(shell::kTaskInterruptedColor, 1), 0xF1D5B9);
  // The second argument stands for the list's own colour; 1 is an arbitrary value that is easy to
  // recognise when it comes back.
  EXPECT_EQ(shell::SelectionColorFor(shell::kTaskDefaultColor, 1), 1);
}

TEST(TaskRows, DurationsAreCutToWholeSeconds) {
  // 725000 ms is 725 s, that is 12 * 60 + 5.
  EXPECT_EQ(WideToUtf8(shell::DurationText(725000)), "12 min 5 s");
  // One millisecond short of a minute: rounding would give 1 min 0 s.
  EXPECT_EQ(WideToUtf8(shell::DurationText(59999)), "0 min 59 s");
  // Minutes run on past 60; there is no hours part.
  EXPECT_EQ(WideToUtf8(shell::DurationText(4500000)), "75 min 0 s");
  EXPECT_EQ(WideToUtf8(shell::DurationText(0)), "0 min 0 s");
}

TEST(TaskRows, OrderByEachKeyAndDirection) {
  Kinds kinds;
  auto finished = Make({1}, &kinds);                      // state 5, Memory
  auto open = Make({3, true, 1, 0, 0, 0, 0, 0, 10}, &kinds);  // state 6, Cwiczenia
  // The finished task keeps a duration of 0, so the two differ and the duration key has a definite
  // order.
  open->czasWykonania.SetInteger(1000);
  // Date values count in days, so this task starts one day later and is the newer one.
  open->dataRozpoczecia.SetDateTime(finished->dataRozpoczecia.AsFloat() + 1);
  auto orphan = Make({9}, nullptr);
  using shell::CompareTasks;
  // State 5 comes before 6. The swapped call below must be false, as a sort needs a strict order.
  EXPECT_TRUE(CompareTasks(finished.get(), open.get(), shell::kSortState | shell::kSortAscending));
  EXPECT_FALSE(CompareTasks(open.get(), finished.get(), shell::kSortState | shell::kSortAscending));
  EXPECT_TRUE(CompareTasks(open.get(), finished.get(), shell::kSortNewestFirst));
  EXPECT_TRUE(CompareTasks(finished.get(), open.get(), shell::kSortDuration | shell::kSortAscending));
  // By the shown name, in Polish order, a kindless task by its fixed text.
  EXPECT_TRUE(CompareTasks(open.get(), finished.get(), shell::kSortName | shell::kSortAscending));
  // "Brak przypisania zadania" sorts before "Memory".
  EXPECT_TRUE(CompareTasks(orphan.get(), finished.get(), shell::kSortName | shell::kSortAscending));
  EXPECT_FALSE(CompareTasks(finished.get(), open.get(), shell::kSortName));
  // A row without a task comes first, and never before another such row.
  EXPECT_TRUE(CompareTasks(nullptr, open.get(), shell::kSortNewestFirst));
  EXPECT_FALSE(CompareTasks(open.get(), nullptr, shell::kSortNewestFirst));
  EXPECT_FALSE(CompareTasks(nullptr, nullptr, shell::kSortNewestFirst));
}

// Describes the result panel of a record made without a kind link, so the panel has to be chosen
// from the record's kind id alone.
class ResultPanels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FillDbFormatSettings(); }
  shell::ResultPanelView Describe(const Task& t, bool loaded = true) {
    // The fixture owns the record, and each call replaces and destroys the one before. Only the
    // returned view may be used after another call.
    record = Make(t, nullptr);
    // Gives the same answer for whichever plug-in is asked about.
    return shell::DescribeResultPanel(*record, [loaded](int) { return loaded; });
  }
  std::unique_ptr<CZadaniePacjenta> record;
};

TEST_F(ResultPanels, MemoryAndChooseLastFromStartToEnd) {
  Task memory{1, true, 7, 3};
  // As a duration this would read 16 min 39 s. The expected 2 min 5 s shows that these panels use
  // the start and end dates and ignore the stored time.
  memory.ms = 999999;
  shell::ResultPanelView v = Describe(memory);
  EXPECT_EQ(v.panel, shell::ResultPanelKind::kPairs);
  EXPECT_EQ(v.points, L"7");
  EXPECT_EQ(v.errors, L"3");
  EXPECT_EQ(WideToUtf8(v.duration), "2 min 5 s");
  EXPECT_EQ(v.startDate, L"04-03-2026");
  EXPECT_EQ(v.startTime, L"09:07");
  // The end is 09:09:08; the seconds are cut off.
  EXPECT_EQ(v.endTime, L"09:09");

  // The last value is c1, which this panel shows as the number of tasks.
  Task choose{6, true, 4, 1, 0, 9};
  v = Describe(choose);
  EXPECT_EQ(v.panel, shell::ResultPanelKind::kChoose);
  EXPECT_EQ(v.taskCount, L"9");
  EXPECT_EQ(v.points, L"4");
  EXPECT_EQ(WideToUtf8(v.duration), "2 min 5 s");
  EXPECT_FALSE(v.continueButton || v.previewButton);
}

TEST_F(ResultPanels, ExerciseTestAndCaptionButtonsAndNotices) {
  using shell::ResultPanelKind;
  // Continuing and previewing need both a template and a loaded plug-in, but only a missing
  // template sets the missing flag. A finished exercise with fewer done, 5 + 1 + 1 = 7 of 10, can
  // still be continued, while a closed test can only be previewed.
  struct Case {
    const char* what;
    Task task;
    bool loaded;
    ResultPanelKind panel;
    bool correctedRow, continueButton, previewButton, closed, open, fewer, missing;
    // "X" marks a case whose results are hidden, an open test or an open caption task in test
    // mode; the wrong count is then expected as "X" too.
    const char* correct;
    const wchar_t* style;
  } cases[] = {
      {"exercise all correct", {3, true, 8, 0, 0, 2, 0, 1, 10, 0, 725000}, true, ResultPanelKind::kExercise, true,
       false, true, false, false, false, false, "8", shell::kResultLabelStyle},
      {"exercise open", {3, true, 3, 1, 0, 1, 0, 0, 10}, true, ResultPanelKind::kExercise, true, true, false, false,
       false, false, false, "3", shell::kResultLabelStyle},
      {"exercise finished, fewer done", {3, true, 5, 1, 0, 1, 0, 1, 10}, true, ResultPanelKind::kExercise, true, true,
       false, false, false, true, false, "5", shell::kResultLabelStyle},
      {"exercise without template", {3, false, 3, 1, 0, 1, 0, 0, 10}, true, ResultPanelKind::kExercise, true, false,
       false, false, false, false, true, "3", shell::kResultLabelStyle},
      {"exercise, plug-in missing", {3, true, 3, 1, 0, 1, 0, 0, 10}, false, ResultPanelKind::kExercise, true, false,
       false, false, false, false, false, "3", shell::kResultLabelStyle},
      {"test open", {4, true, 3, 1, 0, 0, 0, 0, 10}, true, ResultPanelKind::kExercise, false, true, false, false, true,
       false, false, "X", shell::kHiddenResultLabelStyle},
      {"test closed", {4, true, 6, 3, 1, 0, 1, 1, 10}, true, ResultPanelKind::kExercise, false, false, true, true,
       false, false, false, "6", shell::kResultLabelStyle},
      {"test closed, fewer done", {4, true, 6, 1, 1, 0, 1, 1, 10}, true, ResultPanelKind::kExercise, false, false,
       true, true, false, true, false, "6", shell::kResultLabelStyle},
      {"caption open test", {5, true, 2, 1, 0, 1, 0, 0, 6, 0}, true, ResultPanelKind::kCaption, true, true, false,
       false, true, false, false, "X", shell::kHiddenResultLabelStyle},
      {"caption open exercise mode", {5, true, 2, 1, 0, 1, 0, 0, 6, 1}, true, ResultPanelKind::kCaption, true, true,
       false, false, false, false, false, "2", shell::kResultLabelStyle},
      {"caption closed", {5, true, 4, 1, 1, 1, 1, 0, 6, 0}, true, ResultPanelKind::kCaption, true, false, true, true,
       false, false, false, "4", shell::kResultLabelStyle},
      {"caption without template", {5, false, 4, 1, 1, 1, 1, 0, 6, 0}, true, ResultPanelKind::kCaption, true, false,
       false, false, false, false, true, "4", shell::kResultLabelStyle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const shell::ResultPanelView v = Describe(c.task, c.loaded);
    EXPECT_EQ(v.panel, c.panel);
    EXPECT_EQ(v.correctedRow, c.correctedRow);
    EXPECT_EQ(v.continueButton, c.continueButton);
    EXPECT_EQ(v.previewButton, c.previewButton);
    EXPECT_EQ(v.closedNotice, c.closed);
    EXPECT_EQ(v.openNotice, c.open);
    EXPECT_EQ(v.fewerDoneNotice, c.fewer);
    EXPECT_EQ(v.selectionMissing, c.missing);
    EXPECT_EQ(WideToUtf8(v.correct), c.correct);
    EXPECT_EQ(WideToUtf8(v.wrong), std::string(c.correct) == "X" ? "X" : std::to_string(c.task.b));
    // Compares the characters of the style names, not the pointers.
    EXPECT_STREQ(v.answerStyle, c.style);
    // Unlike the memory and choose panels, these take the duration from the stored milliseconds.
    EXPECT_EQ(WideToUtf8(v.duration), WideToUtf8(shell::DurationText(c.task.ms)));
  }

  // Done and possible: the exercise counts the corrected answers, the test
  // does not.
  shell::ResultPanelView v = Describe({3, true, 5, 1, 2, 1, 0, 1, 10});
  // 5 correct + 1 wrong + 2 not done + 1 corrected = 9.
  EXPECT_EQ(v.done, L"9");
  EXPECT_EQ(v.possible, L"10");
  EXPECT_EQ(v.corrected, L"1");
  v = Describe({4, true, 5, 1, 2, 1, 1, 1, 10});
  // 5 + 1 + 2 = 8; the corrected answer is set in this record too but is left out of the sum.
  EXPECT_EQ(v.done, L"8");
}

TEST_F(ResultPanels, AnUnknownKindHasNoPanel) {
  // The record has a template, a result and a loaded plug-in, so the unknown id alone leads to no
  // panel.
  const shell::ResultPanelView v = Describe({2, true, 5});
  EXPECT_EQ(v.panel, shell::ResultPanelKind::kNone);
  EXPECT_EQ(Describe({17}).panel, shell::ResultPanelKind::kNone);
}

}  // namespace
