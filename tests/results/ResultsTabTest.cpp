// The "Wyniki" tab on a real main window: the list filled on the patient's
// selection and its sorting, the result panel of each kind, the tasks the
// plug-ins hand back, deleting each kind's results (and the deletes made
// to fail), and continuing a stored task in its plug-in.
#include <algorithm>
#include <optional>
#include <regex>
#include <set>
#include <utility>

#include "app/shell/CaptionPanel.h"
#include "app/shell/ExercisePanel.h"
#include "app/shell/PairsPanel.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/CwiczeniaParams.h"
#include "shared/params/EReadSzablon.h"
#include "shared/params/ZadaniePacjentaCw.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/DumpName.h"
#include "tests/results/ResultsFixture.h"
#include "tests/support/ValueBoxLook.h"

namespace rivo::test {
namespace {

using Ids = std::vector<int32_t>;
using shell::ResultPanelKind;

// Newest first: the start dates run with the ids but for 101.
const Ids kNewestFirst = {kUnknownKind, kExerciseNoTemplate, kChooseTask, kCaptionOpen, kCaptionClosed,
                          kTestClosed,  kTestOpen,           kExerciseOpen, kExerciseDone, kMemoryTask};

// The memory game's and the choose task's values, the dates in their
// 137-unit boxes among them, stand whole on their boxes' paper (as just
// painted).
void ExpectValuesOnTheirPaper(shell::ResultsTab& tab, const TBitmap& shot, ResultPanelKind panel) {
  std::vector<CGraphicLabel*> values;
  if (panel == ResultPanelKind::kPairs) values.assign(tab.Pairs().values.begin(), tab.Pairs().values.end());
  if (panel == ResultPanelKind::kChoose) values.assign(tab.Choose().values.begin(), tab.Choose().values.end());
  for (CGraphicLabel* value : values) {
    if (value->Text.empty()) continue;
    EXPECT_TRUE(ValueStandsOnItsPaper(shot, value->AbsoluteRect())) << platform::WideToUtf8(value->Text);
  }
}

// What a panel shows stands inside its frame: no visible component of the
// panel comes nearer its right edge than the margin (the list beside it
// leaves it its width).
void ExpectInsideItsPanel(const CGraphicComponent& panel, const CGraphicComponent& c, int margin) {
  for (CGraphicComponent* child : c.Children() ? c.Children()->Items() : std::vector<CGraphicComponent*>{}) {
    if (!child->Visible() || child->Width() >= panel.Width()) {
      if (child->Visible()) ExpectInsideItsPanel(panel, *child, margin);
      continue;
    }
    EXPECT_LE(child->AbsoluteRect().Right, panel.AbsoluteRect().Right - margin)
        << platform::WideToUtf8(DumpName(child));
    ExpectInsideItsPanel(panel, *child, margin);
  }
}

TEST_F(ResultsWindow, TheListShowsThePatientsTasksNewestFirst) {
  EXPECT_EQ(RowIds(), kNewestFirst);
  EXPECT_EQ(Tab().HeaderCell(2)->state, 2);  // "Data rozpoczęcia", descending
  EXPECT_EQ(Cell(kMemoryTask, 0), "Memory");
  EXPECT_EQ(Cell(kMemoryTask, 1), "zakończone");
  EXPECT_EQ(Cell(kMemoryTask, 2), "2026-01-05 10:00:00");
  EXPECT_EQ(Cell(kMemoryTask, 3), "2026-01-05 10:02:05");
  EXPECT_EQ(Cell(kMemoryTask, 4), "1 min 39 s");
  EXPECT_EQ(Cell(kExerciseDone, 4), "12 min 5 s");
  EXPECT_EQ(Cell(kExerciseOpen, 1), "przerwane");
  EXPECT_EQ(Cell(kTestOpen, 4), "75 min 0 s");
  EXPECT_EQ(Cell(kCaptionClosed, 0), "Podpisywanie ( t. )");
  EXPECT_EQ(Cell(kCaptionOpen, 0), "Podpisywanie ( ćw. )");
  EXPECT_EQ(Cell(kExerciseNoTemplate, 1), "przerwane (b)");
  EXPECT_EQ(RowOf(kExerciseNoTemplate)->backgroundColor, shell::kTaskMarkedColor);
  EXPECT_EQ(Cell(kUnknownKind, 0), "Brak przypisania zadania");
  EXPECT_EQ(Cell(kUnknownKind, 1), "");
  window->Frame()->Tabs()->SetTabIndex(shell::kTabWyniki);
  Shot("list");

  // Another patient has none; choosing the first again brings them back.
  CGraphicListView& patients = *window->Patients()->List();
  patients.SetSelectedIndex(1);
  EXPECT_EQ(List().RowCount(), 0);
  patients.SetSelectedIndex(0);
  EXPECT_EQ(RowIds(), kNewestFirst);
}

TEST_F(ResultsWindow, HeaderClicksAlternateAndARefillKeepsThem) {
  CGraphicListCellCheck* state = Tab().HeaderCell(1);
  state->Toggle();  // as a click on the header cell
  EXPECT_EQ(state->state, 1);
  EXPECT_EQ(Tab().HeaderCell(2)->state, 0);
  // Ascending by the whole state: 5 (finished) before 6 (interrupted).
  const Ids ascending = RowIds();
  const auto at = [&](int32_t id) { return std::find(ascending.begin(), ascending.end(), id) - ascending.begin(); };
  EXPECT_LT(at(kExerciseDone), at(kExerciseOpen));
  EXPECT_LT(at(kMemoryTask), at(kTestOpen));
  state->Toggle();
  EXPECT_EQ(state->state, 2);
  const Ids descending = RowIds();
  const auto down = [&](int32_t id) { return std::find(descending.begin(), descending.end(), id) - descending.begin(); };
  EXPECT_LT(down(kExerciseOpen), down(kExerciseDone));
  // Another column starts ascending: the oldest first.
  Tab().HeaderCell(2)->Toggle();
  EXPECT_EQ(state->state, 0);
  EXPECT_EQ(Tab().HeaderCell(2)->state, 1);
  EXPECT_EQ(RowIds(), Ids(kNewestFirst.rbegin(), kNewestFirst.rend()));
  // The name column, then a refill keeps it.
  Tab().HeaderCell(0)->Toggle();
  const std::vector<std::string> byName = Names();
  EXPECT_EQ(byName.front(), "Brak przypisania zadania");
  EXPECT_EQ(byName.back(), "Wybieranie");
  Tab().FillTaskList();
  EXPECT_EQ(Names(), byName);
  EXPECT_EQ(Tab().HeaderCell(0)->state, 1);
}

TEST_F(ResultsWindow, EachKindShowsItsPanel) {
  window->Frame()->Tabs()->SetTabIndex(shell::kTabWyniki);
  struct Case {
    int32_t id;
    ResultPanelKind panel;
  } cases[] = {{kMemoryTask, ResultPanelKind::kPairs},     {kExerciseDone, ResultPanelKind::kExercise},
               {kTestOpen, ResultPanelKind::kExercise},    {kCaptionClosed, ResultPanelKind::kCaption},
               {kChooseTask, ResultPanelKind::kChoose}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Choose(c.id);
    ASSERT_EQ(Tab().PanelOnShow(), Tab().PanelContainer(c.panel));
    EXPECT_TRUE(Tab().PanelOnShow()->Visible());
    int shown = 0;
    for (auto kind : {ResultPanelKind::kPairs, ResultPanelKind::kExercise, ResultPanelKind::kCaption,
                      ResultPanelKind::kChoose})
      shown += Tab().PanelContainer(kind)->Visible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    Shot("panel-" + std::to_string(c.id));
    ExpectValuesOnTheirPaper(Tab(), *window->GraphicForm()->DisplayManager()->BackBuffer(), c.panel);
  }
  // The selection takes the row's colour.
  Choose(kExerciseNoTemplate);
  EXPECT_EQ(List().selectedRowColor, 0xB9B9F1);
  EXPECT_TRUE(Tab().ExerciseSelectionMissing()->Visible());
  EXPECT_FALSE(Tab().Exercise().continueButton->Visible());
  Shot("panel-no-template");
  Choose(kExerciseDone);
  EXPECT_FALSE(Tab().ExerciseSelectionMissing()->Visible());
  EXPECT_TRUE(Tab().Exercise().previewButton->Visible());

  // The open test hides its counts in orange.
  Choose(kTestOpen);
  const shell::ExerciseResultsPanel& e = Tab().Exercise();
  EXPECT_EQ(e.correct->Text, L"X");
  EXPECT_EQ(e.correct->Font.Style()->Name(), L"wyniki.orange.label");
  EXPECT_TRUE(e.unfinished->Visible());
  EXPECT_FALSE(e.correctedTitle->Visible());
  EXPECT_EQ(e.lower->Top(), e.correctedBox->Top() + e.correctedBox->Height() / 2);
  Choose(kTestClosed);
  EXPECT_EQ(e.correct->Text, L"6");
  EXPECT_EQ(e.correct->Font.Style()->Name(), L"wyniki.label");
  EXPECT_TRUE(e.finished->Visible());
  EXPECT_TRUE(e.previewButton->Visible());

  Choose(kChooseTask);
  EXPECT_EQ(Tab().Choose().values[0]->Text, L"9");
  EXPECT_EQ(Tab().Choose().values[7]->Text, L"2 min 5 s");
  Choose(kMemoryTask);
  EXPECT_EQ(Tab().Pairs().values[0]->Text, L"7");
  EXPECT_EQ(Tab().Pairs().values[2]->Text, L"05-01-2026");
  EXPECT_EQ(Tab().Pairs().values[3]->Text, L"10:00");
  EXPECT_EQ(Tab().Pairs().values[6]->Text, L"2 min 5 s");

  // A kind without a panel hides the one on show.
  Choose(kUnknownKind);
  EXPECT_EQ(Tab().PanelOnShow(), nullptr);
  EXPECT_FALSE(Tab().PanelContainer(ResultPanelKind::kPairs)->Visible());
}

TEST_F(ResultsWindow, AHandedBackTaskAddsThenReplacesItsRow) {
  shell::PairsPanel& pairs = *window->MemoryPanel();
  pairs.StartPairsExercise();
  // The fixture's memory plug-in hands back task 103.
  ASSERT_EQ(List().RowCount(), 11);
  EXPECT_EQ(Cell(103, 0), "Memory");
  CZadaniePacjenta* first = static_cast<CZadaniePacjenta*>(RowOf(103)->data);
  EXPECT_EQ(first->col4.AsInteger(), 1);

  pairs.StartPairsExercise();
  ASSERT_EQ(List().RowCount(), 11);
  CZadaniePacjenta* second = static_cast<CZadaniePacjenta*>(RowOf(103)->data);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->col4.AsInteger(), 2);
  EXPECT_EQ(Task(103), second);
  const std::vector<CZadaniePacjenta*>& ofKind = Find(*data->LoadedLibrary()->tasks, 1)->zadaniaPacjenta;
  EXPECT_EQ(std::count(ofKind.begin(), ofKind.end(), second), 1);
  EXPECT_EQ(std::count(ofKind.begin(), ofKind.end(), first), 0);
  // The first record waits for the next launch, which frees it through
  // the plug-in's destructor.
  EXPECT_EQ(Tab().RetiredCount(), 1u);
  EXPECT_EQ(Report().find("task freed"), std::string::npos);
  pairs.StartPairsExercise();
  EXPECT_NE(Report().find("task freed through its virtual destructor"), std::string::npos);
  EXPECT_EQ(Tab().RetiredCount(), 1u);
  EXPECT_EQ(List().RowCount(), 11);
}

// Continuing a task whose id the plug-in hands back: the settings object's
// view follows the new record, the old one is kept until the next launch.
TEST_F(ResultsWindow, AContinuedTaskComesBackAndItsViewFollows) {
  CZadaniePacjenta* old = Task(kExerciseOpen);
  Choose(kExerciseOpen);
  window->ContinuePatientTask(old);
  EXPECT_EQ(ReportValue("taskId"), "101");
  EXPECT_EQ(ReportValue("continueFlag"), "1");
  EXPECT_EQ(ReportValue("taskView.task"), Address(old));
  CZadaniePacjenta* handed = Task(kExerciseOpen);
  ASSERT_NE(handed, old);
  CCwiczeniaParams& params = *window->CwiczeniaPanel()->Params();
  ASSERT_NE(params.taskView, nullptr);
  EXPECT_EQ(params.taskView->task, handed);
  EXPECT_EQ(Tab().RetiredCount(), 1u);
  EXPECT_EQ(List().RowCount(), 10);
  EXPECT_EQ(Cell(kExerciseOpen, 0), "Cwiczenia");
  // After a start no row is chosen and no panel shows.
  EXPECT_EQ(List().selectedRow, nullptr);
  EXPECT_EQ(Tab().PanelOnShow(), nullptr);
  // The next launch frees the old record.
  window->MemoryPanel()->StartPairsExercise();
  EXPECT_EQ(Tab().RetiredCount(), 0u);
}

// The selected (word, media item) pairs of the selection.
std::set<std::pair<int32_t, int32_t>> SelectedPairs() {
  std::set<std::pair<int32_t, int32_t>> pairs;
  for (CSlowoExtended* w = CSlowoExtended::selectionHead; w; w = w->next)
    for (const CMultimediaExtended* item : w->mediaItems)
      if (item->GetStateForWord(w) == 1) pairs.insert({w->idSlowa.AsInteger(), item->idMultimedia.AsInteger()});
  return pairs;
}

TEST_F(ResultsWindow, ContinuingRestoresTheSelectionAndTheOptions) {
  // The template's pairs, as stored.
  std::set<std::pair<int32_t, int32_t>> stored;
  db::TTemplateFileReader reader(ExerciseTemplate());
  for (db::TTemplatePair pair; reader.Next(pair);) stored.insert({pair.idSlowa, pair.idMultimedia});
  ASSERT_FALSE(stored.empty());
  // Something else is selected before the continue.
  for (auto& [id, group] : *data->LoadedLibrary()->groups)
    if (group->nazwaWyswietlana.AsString() != L"Zwierzęta") {
      SelectGroupWords(*window, platform::WideToUtf8(group->nazwaWyswietlana.AsString()));
      break;
    }
  ASSERT_NE(SelectedPairs(), stored);

  Choose(kExerciseDone);
  window->ContinuePatientTask(Task(kExerciseDone));
  EXPECT_EQ(SelectedPairs(), stored);
  EXPECT_EQ(window->CwiczeniaPanel()->ChoiceCount()->GetText(), L"7");
  EXPECT_EQ(ReportValue("continueFlag"), "1");
  EXPECT_EQ(ReportValue("taskId"), std::to_string(kExerciseDone));
  EXPECT_EQ(ReportValue("GetChoiceCount"), "7");
  EXPECT_EQ(window->Resources()->WordList()->RowCount() > 0, true);

  // A test goes to the test's plug-in and settings object.
  fs::remove(report);
  Choose(kTestClosed);
  window->ContinuePatientTask(Task(kTestClosed));
  EXPECT_NE(Report().find("[test.1]"), std::string::npos);
  EXPECT_EQ(ReportValue("mode"), "1");
  EXPECT_EQ(ReportValue("taskId"), std::to_string(kTestClosed));
  EXPECT_EQ(ReportValue("continueFlag"), "1");
  EXPECT_EQ(ReportValue("taskView.task"), Address(Task(kTestClosed)));

  // A closed caption task is shown without the question whether to save.
  fs::remove(report);
  Choose(kCaptionClosed);
  window->ContinuePatientTask(Task(kCaptionClosed));
  EXPECT_EQ(ReportValue("noSaveQuestion"), "1");
  EXPECT_EQ(ReportValue("taskId"), std::to_string(kCaptionClosed));
  fs::remove(report);
  Choose(kCaptionOpen);
  window->ContinuePatientTask(Task(kCaptionOpen));
  EXPECT_EQ(ReportValue("noSaveQuestion"), "0");
}

// A continued caption task draws from exactly the matching rows it was
// stored with, in a run where the caption panel was never shown, and the
// panel's word controls show the stored choice whatever they showed
// before: the number and its buttons when a number was stored, none else.
TEST_F(ResultsWindow, AContinuedCaptionTaskUsesItsOwnRowsAndShowsItsWordOptions) {
  struct Case {
    const char* order;  // stored: "L" at random, "P" in list order
    const char* words;  // stored: a number or "ALL"
    bool panelRandomWithNumber;
    const char* shown;
  };
  for (const Case& c : {Case{"L", "3", false, "los1 nwsz1e lSl=3v buttonse"},
                        Case{"P", "ALL", true, "los0 nwsz0d lSl=h buttonsd"}}) {
    SCOPED_TRACE(c.order);
    Stop();
    const std::string task = std::to_string(kCaptionOpen);
    std::string sql = "delete from OpcjeZadaniaPacjenta where idZadaniaPacjenta = " + task + ";\n";
    for (const auto& [id, value] : {std::pair{28, std::string("1")}, std::pair{32, std::string("1")},
                                    std::pair{33, std::string(c.order)}, std::pair{34, std::string(c.words)}})
      sql += "insert into OpcjeZadaniaPacjenta (idZadaniaPacjenta, idOpcjiZadania, wartosc) values (" + task + ", " +
             std::to_string(id) + ", '" + value + "');\n";
    ExecOnDataFile(Root() / "rivo.od", sql);
    Start();
    shell::WordsBlock& w = window->PodpisPanel()->Words();
    if (c.panelRandomWithNumber) {
      w.randomOrder->SetChecked(1);
      w.OnOrderClick();
      w.givenNumber->SetChecked(1);
      w.OnWordsModeClick();
      w.wordCount->SetText(L"999");
    }
    Choose(kCaptionOpen);
    window->ContinuePatientTask(Task(kCaptionOpen));
    EXPECT_EQ(ReportValue("matchingPairs"), "1;1;");
    std::ostringstream shown;
    shown << "los" << w.randomOrder->Checked() << " nwsz" << w.givenNumber->Checked()
          << (w.givenNumber->Enabled() ? "e" : "d") << " lSl=" << (w.wordCount->Visible() ? platform::WideToUtf8(w.wordCount->GetText()) + "v" : "h")
          << " buttons" << (w.minus->Enabled() && w.plus->Enabled() ? "e" : "d");
    EXPECT_EQ(shown.str(), c.shown);
  }
}

TEST_F(ResultsWindow, AnUnreadableTemplateOrNoPatientStartsNothing) {
  fs::remove(Root() / "data" / "sh" / std::to_string(TestTemplate()));
  // Words chosen before: the list's header counts them.
  SelectGroupWords(*window, "Zwierzęta");
  if (!CSlowoExtended::selectionHead) SelectGroupWords(*window, "Zwierzęta");  // they were chosen: again
  ASSERT_NE(CSlowoExtended::selectionHead, nullptr);
  window->Resources()->SwitchWordListMode();  // the chosen words, not the group's
  ASSERT_EQ(window->Resources()->Mode() & 1, 0);
  const CGraphicListView& chosen = *window->Resources()->WordList();
  ASSERT_GT(chosen.RowCount(), 0);
  ASSERT_NE(chosen.headerRow->Cell(0)->text, L"Wybrane słowa [ 0 - 0 ]");
  Choose(kTestOpen);
  EXPECT_THROW(window->ContinuePatientTask(Task(kTestOpen)), EReadSzablon);
  EXPECT_EQ(Report(), "");
  EXPECT_TRUE(SelectedPairs().empty());
  // The header says what the emptied list holds.
  EXPECT_EQ(chosen.RowCount(), 0);
  EXPECT_EQ(chosen.headerRow->Cell(0)->text, L"Wybrane słowa [ 0 - 0 ]");

  CZadaniePacjenta* task = Task(kExerciseOpen);
  window->Patients()->List()->ClearSelection();
  AnswerMainBox(platform::kIdOk);
  window->ContinuePatientTask(task);
  ASSERT_EQ(boxTexts.size(), 1u);
  EXPECT_EQ(boxTexts[0], L"Brak pacjenta.|Należy wybrać pacjenta na zakładce Pacjent.");
  EXPECT_EQ(Report(), "");
}

struct DeleteCase {
  int32_t id;
  std::optional<int32_t> templateId;
  bool options;  // options and resource rows seeded
  bool extra;    // extra resource rows seeded
};

TEST_F(ResultsWindow, DeletingRemovesEachKindsRows) {
  const DeleteCase cases[] = {{kMemoryTask, {}, false, false},
                              {kChooseTask, {}, false, false},
                              {kExerciseOpen, ExerciseTemplate(), true, false},
                              {kTestClosed, TestTemplate(), false, false},
                              {kCaptionClosed, CaptionTemplate(), false, true}};
  size_t rows = static_cast<size_t>(List().RowCount());
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string id = std::to_string(c.id);
    Choose(c.id);
    AnswerMainBox(platform::kIdYes);
    Tab().DeleteTaskResults();
    EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idZadaniaPacjenta = " + id), 0);
    EXPECT_EQ(Count("select count(*) from OpcjeZadaniaPacjenta where idZadaniaPacjenta = " + id), 0);
    EXPECT_EQ(Count("select count(*) from ZasobyZadania where idZadaniaPacjenta = " + id), 0);
    EXPECT_EQ(Count("select count(*) from DodatkoweZasobyZadania where idZadaniaPacjenta = " + id), 0);
    if (c.templateId) {
      const std::string t = std::to_string(*c.templateId);
      EXPECT_EQ(Count("select count(*) from Szablony where idSzablonu = " + t), 0);
      EXPECT_FALSE(fs::exists(Root() / "data" / "sh" / t));
    }
    EXPECT_EQ(static_cast<size_t>(List().RowCount()), --rows);
    EXPECT_EQ(RowOf(c.id), nullptr);
    EXPECT_EQ(Task(c.id), nullptr);
    EXPECT_EQ(List().selectedRow, nullptr);
    EXPECT_EQ(Tab().PanelOnShow(), nullptr);
  }
  // The rows of the other tasks and their shared template stay.
  EXPECT_EQ(Count("select count(*) from OpcjeZadaniaPacjenta where idZadaniaPacjenta = 12"), 1);
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idZadaniaPacjenta = 14"), 1);
  for (const UnicodeString& text : boxTexts)
    EXPECT_EQ(text, L"Trwałe usunięcie danych.|Czy usunąć wyniki wybranego zadania?");

  // No keeps the task; an unknown kind asks and deletes nothing.
  for (int32_t id : {int32_t{kExerciseDone}, int32_t{kUnknownKind}}) {
    Choose(id);
    AnswerMainBox(id == kUnknownKind ? platform::kIdYes : platform::kIdNo);
    Tab().DeleteTaskResults();
    EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idZadaniaPacjenta = " + std::to_string(id)), 1);
    EXPECT_NE(RowOf(id), nullptr);
    EXPECT_NE(Task(id), nullptr);
  }
  EXPECT_EQ(Count("select count(*) from OpcjeZadaniaPacjenta where idZadaniaPacjenta = 12"), 1);
}

TEST_F(ResultsWindow, AFailedCommitChangesNothing) {
  // A deferred reference holds the memory task until the commit.
  Exec(**database, L"create table Hold (id INTEGER REFERENCES ZadaniePacjenta (idZadaniaPacjenta) "
                   L"DEFERRABLE INITIALLY DEFERRED)");
  Exec(**database, L"insert into Hold values (11), (101)");
  for (int32_t id : {int32_t{kMemoryTask}, int32_t{kExerciseOpen}}) {
    SCOPED_TRACE(id);
    boxTexts.clear();
    CZadaniePacjenta* task = Task(id);
    Choose(id);
    AnswerMainBox(platform::kIdYes);
    AnswerMainBox(platform::kIdOk);
    Tab().DeleteTaskResults();
    ASSERT_EQ(boxTexts.size(), 2u);
    EXPECT_EQ(boxTexts[1], L"Błąd usunięcia.|Nie udało się usunąć wyników zadania.");
    const std::string text = std::to_string(id);
    EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idZadaniaPacjenta = " + text), 1);
    EXPECT_EQ(Count("select count(*) from OpcjeZadaniaPacjenta where idZadaniaPacjenta = " + text),
              id == kExerciseOpen ? 1 : 0);
    EXPECT_EQ(Task(id), task);
    EXPECT_NE(RowOf(id), nullptr);
    EXPECT_EQ(List().RowCount(), 10);
  }
  EXPECT_EQ(Count("select count(*) from Szablony where idSzablonu = " + std::to_string(ExerciseTemplate())), 1);
  EXPECT_TRUE(fs::exists(Root() / "data" / "sh" / std::to_string(ExerciseTemplate())));
}

TEST_F(ResultsWindow, ASelectionThatCannotGoLeavesTheResultsDeleted) {
  Exec(**database, L"create trigger KeepTemplates before delete on Szablony begin select raise(abort, 'nie'); end");
  Choose(kTestOpen);
  AnswerMainBox(platform::kIdYes);
  AnswerMainBox(platform::kIdOk);
  Tab().DeleteTaskResults();
  ASSERT_EQ(boxTexts.size(), 2u);
  EXPECT_EQ(boxTexts[1],
            L"Błąd usunięcia.|Wyniki zadania usunięto, ale nie udało się usunąć zapisanego wyboru materiału.");
  EXPECT_EQ(Count("select count(*) from ZadaniePacjenta where idZadaniaPacjenta = 14"), 0);
  EXPECT_EQ(RowOf(kTestOpen), nullptr);
  EXPECT_EQ(Count("select count(*) from Szablony where idSzablonu = " + std::to_string(TestTemplate())), 1);
  EXPECT_EQ(List().selectedRow, nullptr);
  EXPECT_EQ(Tab().PanelOnShow(), nullptr);
}

// On the smaller screen every panel's rows stay inside its frame, and the
// memory game's and choose task's values on their paper.
TEST_F(ResultsWindow, ThePanelsFitTheSmallScreen) {
  Stop();
  platform::headless::SetMonitors({TRect{0, 0, 1024, 768}});
  Start();
  window->Frame()->Tabs()->SetTabIndex(shell::kTabWyniki);
  const shell::ExerciseResultsPanel& e = Tab().Exercise();
  for (int32_t id : {int32_t{kExerciseDone}, int32_t{kTestOpen}}) {
    SCOPED_TRACE(id);
    Choose(id);
    EXPECT_GE(e.upper->Top(), 0);
    const CGraphicComponent* last = id == kTestOpen ? static_cast<CGraphicComponent*>(e.unfinished) : e.deleteButton;
    EXPECT_LE(last->Top() + last->Height() + e.lower->Top(), e.container->Height());
    ExpectInsideItsPanel(*e.container, *e.container, 8);
    Shot("small-" + std::to_string(id));
  }
  for (int32_t id : {int32_t{kMemoryTask}, int32_t{kCaptionClosed}, int32_t{kChooseTask}}) {
    SCOPED_TRACE(id);
    Choose(id);
    Shot("small-" + std::to_string(id));
    ExpectInsideItsPanel(*Tab().PanelOnShow(), *Tab().PanelOnShow(), 8);
    if (id == kCaptionClosed) continue;
    ExpectValuesOnTheirPaper(Tab(), *window->GraphicForm()->DisplayManager()->BackBuffer(),
                             id == kMemoryTask ? ResultPanelKind::kPairs : ResultPanelKind::kChoose);
  }
}

// Every column stands whole in the list as it opens, the duration's right
// edge inside the rows beside the vertical bar, at both screen sizes; every
// cell and header caption shows its whole text (a date's day over its
// time), and every date of the list is written one way.
TEST_F(ResultsWindow, EveryColumnFitsTheListAtBothSizes) {
  const std::wregex date(LR"(\d{4}-\d{2}-\d{2}\n\d{2}:\d{2}:\d{2})");
  for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}}) {
    SCOPED_TRACE(w);
    Stop();
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    Start();
    window->Frame()->Tabs()->SetTabIndex(shell::kTabWyniki);
    Shot("list-" + std::to_string(w));
    CGraphicListView& list = List();
    EXPECT_EQ(list.horizontalOffset, 0);
    const int last = static_cast<int>(list.columns.size()) - 1;
    ASSERT_EQ(last, 4);
    EXPECT_LE(list.GetCellLeft(list.GetRow(0), last) + list.GetColumnWidth(last), list.rowsArea.Right);
    auto whole = [](const CGraphicListCell& cell) {
      UnicodeString joined = cell.shown;
      std::replace(joined.begin(), joined.end(), L'\n', L' ');
      return joined == cell.GetText();
    };
    for (int c = 0; c <= last; ++c)
      EXPECT_TRUE(whole(*list.headerRow->Cell(c))) << platform::WideToUtf8(list.headerRow->Cell(c)->shown);
    for (int r = 0; r < list.RowCount(); ++r) {
      CGraphicListRow* row = list.GetRow(r);
      for (int c = 0; c <= last; ++c)
        EXPECT_TRUE(whole(*row->Cell(c))) << r << " " << c << " " << platform::WideToUtf8(row->Cell(c)->shown);
      for (int c : {2, 3})
        EXPECT_TRUE(std::regex_match(row->Cell(c)->shown, date)) << platform::WideToUtf8(row->Cell(c)->shown);
    }
  }
}

}  // namespace
}  // namespace rivo::test
