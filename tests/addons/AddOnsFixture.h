// A real main window over an installation rivo-admin makes once, with the
// recording fixture plug-in under the identifiers a case asks for, a
// patient and four words; the plug-in appends what it reads at its start to
// a report file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/AddOnsTab.h"
#include "app/shell/FontStyles.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainWindowData.h"
#include "app/shell/MatchingRows.h"
#include "app/shell/PairsPanel.h"
#include "app/shell/PanelControls.h"
#include "app/shell/PatientsTab.h"
#include "app/shell/SecondsControls.h"
#include "app/shell/ShowPanel.h"
#include "platform/window/Desktop.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/Library.h"
#include "shared/model/MainParams.h"
#include "shared/model/SlowoExtended.h"
#include "shared/params/MemoryParams.h"
#include "shared/params/PokazParams.h"
#include "shared/params/SettingsKey.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListCell.h"
#include "shared/ui/GraphicListRow.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTabControl.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/fixtureplugin/ParamsReport.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"

namespace rivo::test {

namespace fs = std::filesystem;

// Runs the real main window on a headless window system, over one installation shared by the whole
// suite. The suite set-up seeds the database and keeps pristine copies of it and of the settings
// file; SetUp puts both back, so what one case changes there does not reach the next. A case fills
// the plug-in folder and settings, calls Start, and then looks at the add-ons list, the report
// file and the texts of answered boxes. Stop takes the window down before the database it uses.
inline const std::vector<std::string> kAllSix = {"recording_pokaz.so",        "recording_cwiczenia.so",
                                                 "recording_test.so",         "recording_memory.so",
                                                 "recording_podpisywanie.so", "recording_choose.so"};

// Run before the pristine copy is made, so each case can count on patient 1 and words 1 to 4.
inline constexpr char kSeed[] = R"SQL(
insert into Pacjenci (idPacjenta, imie, nazwisko) values (1, 'Zenon', 'Łukasik');
insert into Slowa (idSlowa, napis, dostepny) values (1, 'kot', 1), (2, 'pies', 1), (3, 'mysz', 1), (4, 'dom', 1);
)SQL";

// The helpers that reach into the window or its data (Tab, List, Cells, Word) dereference pointers
// that Start fills, so they are for use between Start and Stop.
class AddOns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation = new rivo::test::TempDir;
    const rivo::test::CachedInstallation init = rivo::test::CachedAdminInstallation("init", "init");
    ASSERT_EQ(init.outcome.status, 0) << init.outcome.output;
    ASSERT_TRUE(rivo::test::CopyInstallation(init, Root()));
    rivo::test::ExecOnDataFile(Root() / "rivo.od", kSeed);
    fs::copy_file(Root() / "rivo.od", installation->Path() / "pristine.od");
    // RIVO_REGISTRY must be set by now and name an existing file, as copy_file throws when its
    // source is missing.
    fs::copy_file(std::getenv("RIVO_REGISTRY"), installation->Path() / "pristine.ini");
  }
  static void TearDownTestSuite() {
    delete installation;
    installation = nullptr;
  }
  static fs::path Root() { return installation->Path() / "Rivo"; }

  // Every case starts from the seeded data and the installation's settings.
  void SetUp() override {
    // Without overwrite_existing the copy would fail, as the target is already there from the
    // suite set-up or the case before.
    fs::copy_file(installation->Path() / "pristine.od", Root() / "rivo.od", fs::copy_options::overwrite_existing);
    fs::copy_file(installation->Path() / "pristine.ini", std::getenv("RIVO_REGISTRY"),
                  fs::copy_options::overwrite_existing);
    ::setenv("RIVO_HOME", Root().c_str(), 1);
    report = installation->Path() / "report.txt";
    // The plug-in appends to the report, so a file left by the case before would mix its lines
    // with this one's.
    fs::remove(report);
    ::setenv(rivo::test::kReportVariable, report.c_str(), 1);
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    InitialiseMainFormUnit();
  }
  void TearDown() override {
    // The window goes first, while the main form unit is still initialised; clearing the hook then
    // keeps one set by a case from outliving it.
    Stop();
    platform::SetLoopExceptionHook({});
    FinaliseMainFormUnit();
    ::unsetenv("RIVO_HOME");
    ::unsetenv(rivo::test::kReportVariable);
  }
  static void Plugins(const std::vector<std::string>& names, const std::string& failing = {}) {
    // Emptied first, so the folder holds just the plug-ins named here. The names must differ, the
    // failing one included: copy_file without an overwrite option throws when the target exists.
    fs::remove_all(Root() / "Plugins");
    fs::create_directories(Root() / "Plugins");
    for (const std::string& name : names) fs::copy_file(fs::path(RECORDING_PLUGINS) / name, Root() / "Plugins" / name);
    if (!failing.empty()) fs::copy_file(fs::path(FAILING_PLUGINS) / failing, Root() / "Plugins" / failing);
  }
  static void MainSetting(const char* name, int32_t value) {
    const params::CSettingsKey key(shell::kOptionsKey, "\\main");
    key.Create();
    key.WriteNumber(name, value);
  }
  static std::optional<int32_t> Stored(const char* subkey, const char* name) {
    return params::CSettingsKey(shell::kOptionsKey, subkey).Number(name);
  }
  void Start(TRect monitor = {0, 0, 1280, 1024}) {
    // Set before CScreen is built, so that the screen is created with the case's monitor already
    // in place. A second Start needs a Stop before it, as replacing the screen or the database
    // would pull them from under a living window.
    platform::headless::SetMonitors({monitor});
    screen = std::make_unique<CScreen>();
    // The program's font styles at this screen's heights, as its start-up
    // window registers them before the main window: the panels' texts and
    // their pictures for review in the faces a therapist sees.
    shell::RegisterFontStyles(GetFontsContainer(), *screen);
    database = std::make_unique<rivo::test::InstallationDatabase>(Root());
    shell::TMainForm::Startup startup;
    startup.screen = screen.get();
    startup.database = &**database;
    auto owned = std::make_unique<shell::MainWindowData>(&**database);
    // The plain pointer is taken before the move, after which the window has the ownership. It is
    // not cleared by Stop, so data must not be used after that.
    data = owned.get();
    window = std::make_unique<shell::TMainForm>(std::move(owned), std::move(startup));
    window->Show();
    // Handles the messages waiting after Show, so the case begins with a window that has worked
    // through them.
    platform::ProcessMessages();
  }
  void Stop() {
    // The window and its data were given a pointer to the database, so they must be gone before it
    // is closed.
    window.reset();
    database.reset();
  }
  shell::AddOnsTab& Tab() { return *window->AddOns(); }
  CGraphicListView& List() { return *Tab().List(); }
  std::vector<std::string> Cells(int cell) {
    std::vector<std::string> texts;
    for (int i = 0; i < List().RowCount(); ++i) {
      CGraphicListRow* row = List().GetRow(i);
      // A row with too few cells gives "(none)", which keeps one entry per row and tells a missing
      // cell from an empty text: for rows of 3 and 1 cells, Cells(2) gives the first row's text
      // and "(none)".
      texts.push_back(cell < row->CellCount() ? platform::WideToUtf8(row->Cell(cell)->GetText()) : "(none)");
    }
    return texts;
  }
  std::string Report() const {
    std::ifstream in(report);
    std::stringstream text;
    // When the file does not exist nothing is inserted and the result is an empty string.
    text << in.rdbuf();
    return text.str();
  }
  // The value of a report line "name=value", empty when missing.
  std::string ReportValue(const std::string& name) const {
    std::istringstream lines(Report());
    std::string line;
    std::string found;
    // The loop runs on after a match, so the last line wins: "a=1" followed by "a=2" gives "2".
    // The "=" in the prefix keeps "a" from matching "ab=3".
    while (std::getline(lines, line))
      if (line.rfind(name + "=", 0) == 0) found = line.substr(name.size() + 1);
    return found;
  }
  // The next box of the main window is answered with `result`; its caption
  // and text are kept.
  void AnswerMainBox(int result) {
    // Posted rather than run here, so a case calls this before the action that opens the box. With
    // no box showing, "(no box)" is recorded, so the case can tell that none came; otherwise the
    // entry is "caption|text", read before the box is closed.
    platform::PostCall(0, {}, [this, result] {
      ShowMessagesExtended& box = MainMessages();
      if (!box.Showing()) return boxTexts.push_back(L"(no box)");
      boxTexts.push_back(box.CaptionLabel()->Text + L"|" + box.MessageLabel()->Text);
      box.CloseMessage(result);
    });
  }
  // The ids are those of kSeed, so Word(1) looks up "kot".
  CSlowoExtended* Word(int32_t id) { return Find(*data->LoadedLibrary()->words, id); }
  // Gives a pointer as text, for comparison with an address that was written out with the same %p
  // format.
  static std::string Address(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
  }
  // As the user types into an edit: through its filter, key by key.
  static void Type(CGraphicEdit* edit, const UnicodeString& text) {
    for (wchar_t c : text) edit->KeyPress(c);
  }

  // Null outside the suite's set-up and tear-down, and Root() dereferences it, so paths can be
  // asked for only between the two.
  static inline rivo::test::TempDir* installation = nullptr;
  fs::path report;
  rivo::test::MessageRecorder messages;
  // Declared before the database and the window, so it is destroyed after them even if Stop was
  // not reached.
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<rivo::test::InstallationDatabase> database;
  std::unique_ptr<shell::TMainForm> window;
  shell::MainWindowData* data = nullptr;
  std::vector<UnicodeString> boxTexts;
};

}  // namespace rivo::test
