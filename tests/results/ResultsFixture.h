// A real main window over the small demo, the recording fixture plug-in in
// every slot, and stored tasks of every kind and state for the first
// patient in the list (Tomek Kowalski): their templates are stored once,
// through the program's own closure with the mirror, and every case starts
// from that data again.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/setup/ResourcesTab.h"
#include "app/shell/FontStyles.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainMessages.h"
#include "app/shell/MainWindowData.h"
#include "app/shell/PatientsTab.h"
#include "app/shell/MainScreenFrame.h"
#include "app/shell/ResultsTab.h"
#include "app/shell/TaskRows.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/DBField.h"
#include "shared/model/Library.h"
#include "shared/model/Zadanie.h"
#include "shared/model/ZadaniePacjenta.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTabControl.h"
#include "shared/ui/GraphicTreeView.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/fixtureplugin/ParamsReport.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PngFile.h"
#include "tests/support/TaskSeeder.h"
#include "tests/support/TempDir.h"

namespace rivo::test {

namespace fs = std::filesystem;

// The seeded tasks, by id.
enum SeededTask : int32_t {
  // The seed SQL and some test cases write these ids as plain numbers, such as 16 for
  // kCaptionClosed and 12 for kExerciseDone, so a renumbering has to change those places too.
  kMemoryTask = 11,
  kExerciseDone = 12,
  kExerciseOpen = 101,  // the id the fixture's exercise plug-in hands back
  kTestOpen = 14,
  kTestClosed = 15,
  kCaptionClosed = 16,
  kCaptionOpen = 17,
  kChooseTask = 18,
  kExerciseNoTemplate = 19,
  // Seeded with kind 9, which no result panel serves, so its row lists without a kind name or
  // state.
  kUnknownKind = 20,
};

// The suite builds one installation, seeds it and keeps a pristine copy of the data file and the
// template folder. Each case copies both back before opening its window, so a case may delete
// tasks, templates or files without touching the next one.
class ResultsWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation = new TempDir;
    ASSERT_EQ(CopyCachedAdminInstallation("demo-small", "demo --small", Root()), "");
    // Emptied first so that the recording plug-ins copied below are the only modules the window
    // can find.
    fs::remove_all(Root() / "Plugins");
    fs::create_directories(Root() / "Plugins");
    for (const char* name : {"recording_pokaz.so", "recording_cwiczenia.so", "recording_test.so",
                             "recording_memory.so", "recording_podpisywanie.so", "recording_choose.so"})
      fs::copy_file(fs::path(RECORDING_PLUGINS) / name, Root() / "Plugins" / name);
    ::setenv("RIVO_HOME", Root().c_str(), 1);
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    InitialiseMainFormUnit();
    {
      // The templates: the words of "Zwierzęta" with their media, as the
      // resources tab selects them.
      std::unique_ptr<CScreen> screen;
      std::unique_ptr<InstallationDatabase> database;
      // Declared after the screen and the database it points into, so that it goes first; the
      // block as a whole ends before FinaliseMainFormUnit.
      std::unique_ptr<shell::TMainForm> maker = OpenWindow(screen, database);
      SelectGroupWords(*maker, "Zwierzęta");
      // The same selection is saved three times to get three template ids, one each for exercises,
      // tests and captions. Deleting the template of one kind then leaves the other two in place.
      for (int32_t& id : templates) id = maker->SaveSelectionAsTemplate(L"", 1);
      maker.reset();
    }
    FinaliseMainFormUnit();
    // Runs after the block above has closed the database, and after the templates exist, because
    // SeedSql writes their ids into the task rows.
    ExecOnDataFile(Root() / "rivo.od", SeedSql());
    // The pristine copies stand beside the program's folder, not in it, so nothing done under
    // Root() reaches them.
    fs::copy_file(Root() / "rivo.od", installation->Path() / "pristine.od");
    fs::copy(Root() / "data" / "sh", installation->Path() / "pristine-sh", fs::copy_options::recursive);
  }
  static void TearDownTestSuite() {
    delete installation;
    installation = nullptr;
    ::unsetenv("RIVO_HOME");
  }
  static fs::path Root() { return installation->Path() / "Rivo"; }
  // The template of the exercise tasks, of the tests and of the captions.
  static int32_t ExerciseTemplate() { return templates[0]; }
  static int32_t TestTemplate() { return templates[1]; }
  static int32_t CaptionTemplate() { return templates[2]; }

  static std::string SeedSql() {
    const auto e = ExerciseTemplate(), t = TestTemplate(), c = CaptionTemplate();
    // Builds a timestamp in January 2026 with the day padded to two digits: day(5) gives
    // "2026-01-05 10:00:00.000".
    auto day = [](int d, const char* time = "10:00:00") {
      return "2026-01-" + std::string(d < 10 ? "0" : "") + std::to_string(d) + " " + time + ".000";
    };
    // The duration is stored apart from the two dates and need not match them. The memory task has
    // 99000 ms, listed as "1 min 39 s", while its dates lie 125 s apart, which its panel shows as
    // "2 min 5 s". Start days rise down the table, so the newest-first order in the tests is this
    // table reversed.
    std::vector<SeedTask> tasks = {
        {kMemoryTask, 1, {}, day(5), day(5, "10:02:05"), 99000, 7, 3, 0},
        {kExerciseDone, 3, e, day(6), day(6, "10:12:05"), 725000, 8, 0, 0, 2, 0, 1, 10},
        {kExerciseOpen, 3, e, day(7), day(7, "10:01:00"), 59999, 3, 1, 0, 1, 0, 0, 10},
        {kTestOpen, 4, t, day(8), day(8, "11:15:00"), 4500000, 3, 1, 0, 0, 0, 0, 10},
        {kTestClosed, 4, t, day(9), day(9, "10:10:00"), 600000, 6, 3, 1, 0, 1, 1, 10},
        {kCaptionClosed, 5, c, day(10), day(10, "10:03:00"), 180000, 4, 1, 1, 1, 1, 0, 6, 0},
        {kCaptionOpen, 5, c, day(11), day(11, "10:03:00"), 180000, 2, 1, 0, 1, 0, 0, 6, 1},
        {kChooseTask, 6, {}, day(12), day(12, "10:02:05"), 1000, 4, 1, 0, 9},
        {kExerciseNoTemplate, 3, {}, day(13), day(13, "10:05:00"), 300000, 5, 0, 0, 0, 0, 1, 10},
        {kUnknownKind, 9, {}, day(14), day(14, "10:05:00"), 300000},
    };
    std::string sql = TaskRowsSql(tasks, "(select idPacjenta from Pacjenci where nazwisko = 'Kowalski')");
    // The exercise's options and resource rows, the caption's extra rows.
    for (int32_t id : {int32_t{kExerciseDone}, int32_t{kExerciseOpen}}) {
      const std::string task = std::to_string(id);
      // The value 7 for option 9 is what the exercise panel's choice count must show once the
      // finished exercise is continued.
      sql += "insert into OpcjeZadaniaPacjenta (idZadaniaPacjenta, idOpcjiZadania, wartosc) values (" + task +
             ", 9, '7');\n";
      sql += "insert into ZasobyZadania (idZadaniaPacjenta, idSlowa, krok, kolejnosc, stan) values (" + task +
             ", 1, 1, 1, 1);\n";
    }
    sql += "insert into ZasobyZadania (idZadaniaPacjenta, idSlowa, krok, kolejnosc, stan) values (16, 1, 1, 1, 1);\n";
    sql += "insert into DodatkoweZasobyZadania (idZadaniaPacjenta) values (16);\n";
    return sql;
  }

  void SetUp() override {
    fs::copy_file(installation->Path() / "pristine.od", Root() / "rivo.od", fs::copy_options::overwrite_existing);
    // The folder is removed, not copied over: a recursive copy without an overwrite option fails
    // on files that exist, and templates a case added would stay behind.
    fs::remove_all(Root() / "data" / "sh");
    fs::copy(installation->Path() / "pristine-sh", Root() / "data" / "sh", fs::copy_options::recursive);
    report = installation->Path() / "report.txt";
    // With the old report gone, an empty Report() means that no plug-in has written anything in
    // this case.
    fs::remove(report);
    ::setenv(kReportVariable, report.c_str(), 1);
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    // Set again for each case, since some cases switch to a 1024 by 768 monitor.
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    InitialiseMainFormUnit();
    Start();
  }
  void TearDown() override {
    // The window has to be gone before the main form unit is finalised.
    Stop();
    FinaliseMainFormUnit();
    ::unsetenv(kReportVariable);
  }
  // The window keeps raw pointers to the screen and the database, so the caller owns both and must
  // let them outlive the returned window. The optional data pointer receives the window's own data
  // object and is valid only as long as that window.
  static std::unique_ptr<shell::TMainForm> OpenWindow(std::unique_ptr<CScreen>& screen,
                                                      std::unique_ptr<InstallationDatabase>& database,
                                                      shell::MainWindowData** data = nullptr) {
    screen = std::make_unique<CScreen>();
    // What the program's start-up sets before the main window: the named
    // fonts and the program's date and time formats.
    shell::RegisterFontStyles(GetFontsContainer(), *screen);
    FillDbFormatSettings();
    database = std::make_unique<InstallationDatabase>(Root());
    shell::TMainForm::Startup startup;
    startup.screen = screen.get();
    startup.database = &**database;
    auto owned = std::make_unique<shell::MainWindowData>(&**database);
    // Taken before the move below, which leaves owned empty.
    if (data) *data = owned.get();
    auto opened = std::make_unique<shell::TMainForm>(std::move(owned), std::move(startup));
    opened->Show();
    platform::ProcessMessages();
    return opened;
  }
  // Call Stop first when a window is open: OpenWindow replaces the screen and the database while
  // the old window would still point to them. Cases use the pair to change the data file or the
  // monitors between two runs.
  void Start() { window = OpenWindow(screen, database, &data); }
  // The current patient's task of the id, null when it has none.
  CZadaniePacjenta* Task(int32_t id) { return Find(*data->PatientTasks(), id); }
  // The window goes before the database it uses. The data pointer is not cleared, so it and Task()
  // must not be used until the next Start.
  void Stop() {
    window.reset();
    database.reset();
  }

  // Picks the group by its shown name and then clicks the word list's header check. The click
  // toggles, so calling this for a group whose words are already chosen can clear them. An unknown
  // name leaves the group selection as it was, and the click still happens.
  static void SelectGroupWords(shell::TMainForm& on, const std::string& name) {
    setup::ResourcesTab& tab = *on.Resources();
    CGraphicTreeView& tree = *tab.GroupTree();
    for (int i = 0; i < tree.RowCount(); ++i)
      if (platform::WideToUtf8(tree.GetRow(i)->Cell(0)->text) == name) tree.SetSelectedIndex(i);
    tab.OnWordHeaderClicked(static_cast<CGraphicListCellCheck*>(tab.WordList()->headerRow->Cell(0)));
  }

  shell::ResultsTab& Tab() { return *window->Results(); }
  CGraphicListView& List() { return *Tab().List(); }
  // The ids of the rows, in list order.
  std::vector<int32_t> RowIds() {
    std::vector<int32_t> ids;
    for (int i = 0; i < List().RowCount(); ++i)
      ids.push_back(static_cast<CZadaniePacjenta*>(List().GetRow(i)->data)->idZadaniaPacjenta.AsInteger());
    return ids;
  }
  // The kinds' names the rows sort by, in list order.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < List().RowCount(); ++i)
      names.push_back(platform::WideToUtf8(shell::TaskKindName(*static_cast<CZadaniePacjenta*>(List().GetRow(i)->data))));
    return names;
  }
  // Compares ids, not record addresses, because a task handed back by a plug-in replaces the
  // record behind the row.
  CGraphicListRow* RowOf(int32_t id) {
    for (int i = 0; i < List().RowCount(); ++i) {
      CGraphicListRow* row = List().GetRow(i);
      if (static_cast<CZadaniePacjenta*>(row->data)->idZadaniaPacjenta.AsInteger() == id) return row;
    }
    return nullptr;
  }
  // A missing row gives "(no row)", so a comparison fails with a readable text instead of
  // following a null pointer.
  std::string Cell(int32_t id, int cell) {
    CGraphicListRow* row = RowOf(id);
    return row ? platform::WideToUtf8(row->Cell(cell)->GetText()) : "(no row)";
  }
  // Chooses the task's row as a click does.
  void Choose(int32_t id) {
    CGraphicListRow* row = RowOf(id);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(row, nullptr) << id;
    List().SetSelectedIndex(List().IndexOfRow(row));
  }
  int64_t Count(const std::string& sql) { return QueryInt(**database, platform::Utf8ToWide(sql)); }
  // The next box of the main window is answered with `result`; its caption
  // and text are kept.
  void AnswerMainBox(int result) {
    // The answer is posted, so it must be queued before the call that opens the box. Queue one for
    // each box expected, in order: a delete that fails takes kIdYes for the question and kIdOk for
    // the error.
    platform::PostCall(0, {}, [this, result] {
      ShowMessagesExtended& box = MainMessages();
      // With no box up when the call runs, the marker is kept in boxTexts, so checks on the texts
      // or their number show it.
      if (!box.Showing()) return boxTexts.push_back(L"(no box)");
      boxTexts.push_back(box.CaptionLabel()->Text + L"|" + box.MessageLabel()->Text);
      box.CloseMessage(result);
    });
  }
  // A report that does not exist reads as an empty string.
  std::string Report() const {
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The last matching line wins, so after several launches this is the newest value. The "=" is
  // part of the match: "taskId" finds "taskId=101" and gives "101". No match gives an empty
  // string.
  std::string ReportValue(const std::string& name) const {
    std::istringstream lines(Report());
    std::string line;
    std::string found;
    while (std::getline(lines, line))
      if (line.rfind(name + "=", 0) == 0) found = line.substr(name.size() + 1);
    return found;
  }
  // Text form of a pointer, for comparing with the addresses a plug-in writes into the report.
  static std::string Address(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
  }
  // Repaints first, so the back buffer holds the current state; some cases go on to check pixels
  // in that same buffer.
  void Shot(const std::string& name) {
    window->GraphicForm()->RepaintNow();
    SavePng(*window->GraphicForm()->DisplayManager()->BackBuffer(), ReviewFolder() / ("results-" + name + ".png"));
  }

  static inline TempDir* installation = nullptr;
  // Filled once in SetUpTestSuite; the stored templates carry these ids in every case.
  static inline int32_t templates[3] = {};
  fs::path report;
  MessageRecorder messages;
  // Screen, database and window stand in this order because members are destroyed in reverse, so
  // the window goes first even without Stop.
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<InstallationDatabase> database;
  std::unique_ptr<shell::TMainForm> window;
  // Owned by the window; set by Start.
  shell::MainWindowData* data = nullptr;
  std::vector<UnicodeString> boxTexts;
};

}  // namespace rivo::test
