// The main window's side of the templates over the small demo: the main
// tabs and help contexts while the template panel is open, and the
// plug-ins' closure SaveSelectionAsTemplate (its row, its mirror rows only
// for a kind other than 0, -1 and no row when storing fails, and kinds 1
// and 3 never listed, kind 0 only after the next start).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/setup/ResourcesTab.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainScreenFrame.h"
#include "app/shell/MainWindowData.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/db/DBFSQLite.h"
#include "shared/db/TemplateStore.h"
#include "shared/model/MultimediaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/params/ParamsCallback.h"
#include "shared/skin/Screen.h"
#include "shared/ui/Counter.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTabControl.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/MainBoxAnswers.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Runs the real main window headless over a private copy of the small demo, so a test may damage
// files or rows without touching the cached installation. SetUp prepares what lasts for the whole
// test, and Start and Stop open and close one run of the program on top of it. A test can call
// Stop and then Start to see what a run left on disk. Between the two, window and database are
// null, so Tab and the helpers that use them must not be called.
class MainWindowTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    const rivo::test::CachedInstallation demo = rivo::test::CachedAdminInstallation("demo-small", "demo --small");
    ASSERT_EQ(demo.outcome.status, 0) << demo.outcome.output;
    ASSERT_TRUE(rivo::test::CopyInstallation(demo, dir.Path() / "Rivo"));
    ::setenv("RIVO_HOME", (dir.Path() / "Rivo").c_str(), 1);
    previous = fs::current_path();
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    InitialiseMainFormUnit();
    // Made once and kept across restarts: Start hands the window only a raw pointer to it, so it
    // has to outlive each window.
    screen = std::make_unique<CScreen>();
    Start();
  }
  void TearDown() override {
    Stop();
    FinaliseMainFormUnit();
    fs::current_path(previous);
    ::unsetenv("RIVO_HOME");
  }
  // The database is opened first because the window's data and its startup settings both take a
  // raw pointer to the same connection. The queued messages are handled before returning, so tests
  // see the resources tab settled.
  void Start() {
    database = std::make_unique<rivo::test::InstallationDatabase>(dir.Path() / "Rivo");
    shell::TMainForm::Startup startup;
    startup.screen = screen.get();
    startup.database = &**database;
    window =
        std::make_unique<shell::TMainForm>(std::make_unique<shell::MainWindowData>(&**database), std::move(startup));
    window->Show();
    window->Frame()->Tabs()->SetTabIndex(shell::kTabZasoby);
    platform::ProcessMessages();
  }
  // The window goes first, since it still points to the database and its exit stores the selection
  // as the "predef" template.
  void Stop() {
    window.reset();
    database.reset();
  }
  setup::ResourcesTab& Tab() { return *window->Resources(); }
  std::vector<bool> TabsEnabled() const {
    std::vector<bool> enabled;
    for (int i = 0; i < shell::kMainTabCount; ++i) enabled.push_back(window->Frame()->Tabs()->Tab(i)->Enabled());
    return enabled;
  }
  Texts TemplateNames() {
    Texts names;
    for (auto& row : Tab().TemplateTree()->rows) names.push_back(platform::WideToUtf8(row->Cell(0)->text));
    return names;
  }
  // Selects the words of the group named so by its header check.
  void SelectGroupWords(const std::string& name) {
    // Choosing the group's row lists its words, and the click on the list's header check then
    // selects them all. A name that matches no row leaves the listed words as they were, and the
    // click acts on those.
    CGraphicTreeView& tree = *Tab().GroupTree();
    for (int i = 0; i < tree.RowCount(); ++i)
      if (platform::WideToUtf8(tree.GetRow(i)->Cell(0)->text) == name) tree.SetSelectedIndex(i);
    Tab().OnWordHeaderClicked(static_cast<CGraphicListCellCheck*>(Tab().WordList()->headerRow->Cell(0)));
  }
  // Gives one inner list per row found, so an unknown id yields an empty result. A database NULL
  // reads as the text "NULL", which keeps it apart from an empty string.
  std::vector<Texts> Row(int32_t id) {
    return rivo::test::Query(
        **database, L"select nazwa, typ, opis, wpisano from Szablony where idSzablonu = " + std::to_wstring(id));
  }
  // Counts through a connection of its own, apart from the window's. A failed query also gives 0,
  // so a 0 alone does not prove that the mirror could be read.
  size_t MirrorRows(int32_t id) {
    std::unique_ptr<CDBFSQLite> mirror = db::OpenTemplateMirror();
    int32_t code = 0;
    TSQLiteResults results;
    mirror->ExecuteQueries({L"select * from SlowaWSzablonie where idSzablonu = " + std::to_wstring(id)}, code, results);
    return code == 0 && !results.empty() && results.back() ? results.back()->rows.size() : 0;
  }

  // Repaints first so that the back buffer holds the present state. It lets no time pass, so a
  // test waiting for something delayed must run the clock itself beforehand.
  void Shot(const std::string& name) {
    window->GraphicForm()->RepaintNow();
    rivo::test::SavePng(*window->GraphicForm()->DisplayManager()->BackBuffer(),
                        rivo::test::ReviewFolder() / ("templates-" + name + ".png"));
  }

  rivo::test::TempDir dir;
  fs::path previous;
  rivo::test::MessageRecorder messages;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<rivo::test::InstallationDatabase> database;
  std::unique_ptr<shell::TMainForm> window;
};

TEST_F(MainWindowTemplates, TheTabsAndHelpContextsWhileThePanelIsOpen) {
  ASSERT_NE(window->Patients(), nullptr);
  // The demo must start with a patient selected, or the check below that all four tabs come back
  // would fail.
  ASSERT_NE(window->Patients()->SelectedPatient(), nullptr);
  Tab().OpenNewTemplatePanel();
  EXPECT_EQ(TabsEnabled(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(window->HelpContext(), 12);
  Tab().CloseTemplatePanel();
  EXPECT_EQ(TabsEnabled(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(window->HelpContext(), 7);

  // Without a patient, "Wyniki" and "Dodatki" stay off after the panel.
  window->Patients()->List()->ClearSelection();
  ASSERT_EQ(window->Patients()->SelectedPatient(), nullptr);
  Tab().OpenTemplatePanel();
  EXPECT_EQ(TabsEnabled(), (std::vector<bool>{false, false, false, false}));
  Tab().CloseTemplatePanel();
  EXPECT_EQ(TabsEnabled(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(MainWindowTemplates, TheClosureStoresItsRowAndMirrorsOnlyOtherKinds) {
  // Taken before anything is stored, to compare with the tree both before and after the restart.
  const Texts listed = TemplateNames();
  SelectGroupWords("Zwierzęta");
  size_t mirrored = 0;
  size_t pairs = 0;
  // The expected sizes are counted from the live selection, one for each word and medium in state
  // 1. A medium shown for two selected words counts twice, because the state is asked per word.
  // Only media that are not predefined are expected in the mirror.
  for (CSlowoExtended* w = CSlowoExtended::selectionHead; w; w = w->next)
    for (const CMultimediaExtended* item : w->mediaItems)
      if (item->GetStateForWord(w) == 1) {
        ++pairs;
        if (!item->predefiniowana.AsBool()) ++mirrored;
      }
  // With no pairs the file-size check below would be satisfied by an empty file.
  ASSERT_GT(pairs, 0u);

  const int32_t own = window->SaveSelectionAsTemplate(L"", 0);
  ASSERT_GT(own, 0);
  // The empty name is stored as NULL, not as an empty string.
  EXPECT_EQ(Row(own), (std::vector<Texts>{{"NULL", "0", "", "3"}}));
  EXPECT_EQ(MirrorRows(own), 0u);
  // The file is nothing but 8 bytes per pair: 5 pairs would make 40 bytes.
  EXPECT_EQ(fs::file_size(platform::ResolveFileName(db::TemplateFileName(own))), pairs * 8);

  // The plug-ins call it through the settings object's closure.
  const TSaveTemplateCallback closure = params::BindSaveTemplate<&shell::TMainForm::SaveSelectionAsTemplate>(window.get());
  const int32_t task = closure.code(closure.object, L"Zadanie", 1);
  ASSERT_GT(task, own);
  EXPECT_EQ(Row(task), (std::vector<Texts>{{"Zadanie", "1", "", "3"}}));
  EXPECT_EQ(MirrorRows(task), mirrored);
  const int32_t third = window->SaveSelectionAsTemplate(L"Trzeci", 3);
  ASSERT_GT(third, task);

  // A directory where the next file goes: -1, no row, nothing shown.
  const fs::path blocked = platform::ResolveFileName(db::TemplateFileName(third + 1));
  // Ids are expected to run on without a gap, so the next template's file would be named after
  // third + 1. A directory of that name makes the writing of the file fail.
  fs::create_directory(blocked);
  EXPECT_EQ(window->SaveSelectionAsTemplate(L"Nieudany", 2), -1);
  EXPECT_EQ(rivo::test::QueryInt(**database, L"select count(*) from Szablony where nazwa = 'Nieudany'"), 0);
  EXPECT_TRUE(messages.Messages().empty());
  // The exit stores "predef" under that id.
  fs::remove(blocked);

  // Nothing listed now; after a restart the kind-0 one only.
  EXPECT_EQ(TemplateNames(), listed);
  Stop();
  Start();
  Texts expected = listed;
  // The unnamed kind-0 template comes first in the tree, and its NULL name shows as empty text.
  expected.insert(expected.begin(), "");
  EXPECT_EQ(TemplateNames(), expected);
}

// The exit that cannot store "predef" says that this run's selection is not
// kept and why, naming the file: on a first run (no "predef" yet) with a
// damaged template mirror, and with a folder where the template's file goes.
TEST_F(MainWindowTemplates, AnExitThatCannotKeepTheSelectionSaysWhyNamingTheFile) {
  const fs::path home = dir.Path() / "Rivo";
  // Found by resolving the mirror's own file name, as the template files lie in the same folder.
  const fs::path sh = fs::path(platform::ResolveFileName(L"Data\\sh\\szablony.de")).parent_path();
  const std::string predef = "nazwa = 'predef' and typ = 3";
  // The first exit stores the "predef" row and its file, which the query below needs in order to
  // learn the id.
  Stop();
  const auto rows = rivo::test::QueryDataFile(home / "rivo.od", "select idSzablonu from Szablony where " + predef);
  ASSERT_EQ(rows.size(), 1u);
  const fs::path predefFile = sh / rows[0][0];
  const struct {
    const char* what;
    const char* file;  // of the review picture
    std::function<void()> arrange;
    std::wstring reason;
  } cases[] = {
      {"a folder where the file goes", "folder",
       [&] {
         // The file has to go first, or the folder could not take its name.
         fs::remove(predefFile);
         fs::create_directory(predefFile);
       },
       L"Nie można zapisać pliku szablonu \"" + platform::PathToWide(predefFile) +
           L"\": Wskazano folder zamiast pliku"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    Start();
    // Counted after the start, so that only messages of the exit are looked at.
    const size_t before = messages.Messages().size();
    rivo::test::MainBoxAnswers mainBox;
    // The box as the therapist sees it, before it is answered.
    platform::PostCall(0, {}, [&] {
      // This runs while the exit waits in its message box. Handling the messages here lets the box
      // paint before its picture is taken, and with no box showing no picture is saved.
      platform::ProcessMessages();
      if (TForm* box = MainMessages().Showing() ? MainMessages().BoxForm() : nullptr)
        rivo::test::SavePng(box->Window().Surface(),
                            rivo::test::ReviewFolder() / ("templates-exit-" + std::string(c.file) + ".png"));
    });
    // Prepared before Stop, because the box opens inside Stop, which cannot return until it is
    // answered.
    mainBox.Answer(kMsgResultOk);
    Stop();
    // The text may reach either the main box or the message recorder, so both are gathered and
    // exactly one message is allowed in total.
    std::vector<UnicodeString> shown = mainBox.texts;
    for (size_t i = before; i < messages.Messages().size(); ++i) shown.push_back(messages.Messages()[i].text);
    ASSERT_EQ(shown.size(), 1u);
    const std::wstring text = shown[0];
    EXPECT_TRUE(
        text.starts_with(L"Wybór zasobów z tej sesji nie został zapisany i nie będzie zaznaczony przy "
                         L"następnym uruchomieniu.\n" +
                         c.reason))
        << platform::WideToUtf8(text);
    EXPECT_EQ(text.find(L"Uruchom ponownie"), std::wstring::npos);
  }
  // A first run with a damaged mirror: the selection is no mirrored
  // template, so it is kept all the same and nothing is said.
  fs::remove(predefFile);
  // Without the row the next exit has to store "predef" as new, as on a first run.
  rivo::test::ExecOnDataFile(home / "rivo.od", "delete from Szablony where " + predef);
  // The whole mirror is replaced by 4096 letters, so it no longer reads as a database.
  std::ofstream(sh / "szablony.de", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  Start();
  const size_t before = messages.Messages().size();
  // No answer is prepared, as no box is expected.
  rivo::test::MainBoxAnswers mainBox;
  Stop();
  EXPECT_TRUE(mainBox.texts.empty());
  EXPECT_EQ(messages.Messages().size(), before);
  EXPECT_EQ(rivo::test::QueryDataFile(home / "rivo.od", "select count(*) from Szablony where " + predef),
            (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(MainWindowTemplates, ThePanelAndTheBubblesOnTheScreen) {
  CGraphicTreeView& tree = *Tab().TemplateTree();
  ASSERT_GT(tree.RowCount(), 0);
  // The row keeps its object as an untyped pointer, so it is cast back to TObject first and only
  // then down to the template class.
  auto* first = static_cast<CSzablonExtended*>(static_cast<TObject*>(tree.GetRow(0)->data));
  first->opis.SetString(L"Zwierzęta domowe i z wiejskiego podwórka: obrazki, zdjęcia i nagrania lektora.");
  Tab().OnTemplateCheckClick(static_cast<CGraphicListCellCheck*>(first->cells[0]));
  EXPECT_GT(CSlowoExtended::selectionCounter->counter3, 0);
  Tab().OnTemplateRowEnter(tree.GetRow(0));
  // The description's bubble is looked for only after time has run, unlike the counts bubble
  // below, which is there at once.
  platform::headless::RunFor(1100);
  EXPECT_TRUE(Tab().HintPanel()->Visible());
  Shot("description");
  // Both bubbles use the same hint panel, so the first must be dismissed or the next visibility
  // check could pass on it.
  Tab().OnTemplateRowLeave(tree.GetRow(0));
  Tab().ShowHeaderCellCounts(Tab().WordList()->headerRow->Cell(0), 0);
  EXPECT_TRUE(Tab().HintPanel()->Visible());
  Shot("counts");
  Tab().OnHeaderCellLeave();
  Tab().OpenTemplatePanel();
  // The panel opens with the name of the template checked above already filled in.
  EXPECT_EQ(platform::WideToUtf8(Tab().TemplateName()->GetText()), platform::WideToUtf8(first->nazwa.AsString()));
  Shot("panel");
  Tab().CloseTemplatePanel();
  for (const auto& m : messages.Messages()) ADD_FAILURE() << platform::WideToUtf8(m.caption + L": " + m.text);
}

}  // namespace
