// The "Zasoby" tab of the real main window over the small demo: the demo's
// groups and templates listed, a group's words with their media, the
// selection mode, the preview with the demo's real picture, and the tab
// built anew after an options change. Screenshots for review go to
// <build>/review/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/setup/ResourcesTab.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainScreenFrame.h"
#include "app/shell/MainWindowData.h"
#include "platform/Text.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/SlowoExtended.h"
#include "shared/skin/Screen.h"
#include "shared/ui/Counter.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicListView.h"
#include "shared/ui/GraphicTabControl.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PngFile.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

Texts FirstColumn(const CGraphicListView& list) {
  Texts texts;
  for (auto& row : list.rows) texts.push_back(platform::WideToUtf8(row->Cell(0)->text));
  return texts;
}

class DemoResources : public ::testing::Test {
 protected:
  void SetUp() override {
    const rivo::test::CachedInstallation demo = rivo::test::CachedAdminInstallation("demo-small", "demo --small");
    ASSERT_EQ(demo.outcome.status, 0) << demo.outcome.output;
    ASSERT_TRUE(rivo::test::CopyInstallation(demo, dir.Path() / "Rivo"));
    ::setenv("RIVO_HOME", (dir.Path() / "Rivo").c_str(), 1);
    previous = fs::current_path();
    fs::current_path(dir.Path() / "Rivo");
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, 1280, 1024}});
    InitialiseMainFormUnit();
    screen = std::make_unique<CScreen>();
    database = std::make_unique<rivo::test::InstallationDatabase>(dir.Path() / "Rivo");
    shell::TMainForm::Startup startup;
    startup.screen = screen.get();
    startup.database = &**database;
    window = std::make_unique<shell::TMainForm>(std::make_unique<shell::MainWindowData>(&**database),
                                                std::move(startup));
    window->Show();
    window->Frame()->Tabs()->SetTabIndex(shell::kTabZasoby);
    platform::ProcessMessages();
  }
  void TearDown() override {
    window.reset();
    database.reset();
    FinaliseMainFormUnit();
    fs::current_path(previous);
    ::unsetenv("RIVO_HOME");
  }
  setup::ResourcesTab& Tab() { return *window->Resources(); }
  void SelectGroup(const std::string& name) {
    CGraphicTreeView& tree = *Tab().groupTree;
    for (int i = 0; i < tree.RowCount(); ++i)
      if (platform::WideToUtf8(tree.GetRow(i)->Cell(0)->text) == name) tree.SetSelectedIndex(i);
  }
  void Shot(const std::string& name) {
    platform::headless::RunFor(200);
    window->GraphicForm()->RepaintNow();
    rivo::test::SavePng(*window->GraphicForm()->DisplayManager()->BackBuffer(),
                        rivo::test::ReviewFolder() / ("resources-" + name + ".png"));
  }

  rivo::test::TempDir dir;
  fs::path previous;
  rivo::test::MessageRecorder messages;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<rivo::test::InstallationDatabase> database;
  std::unique_ptr<shell::TMainForm> window;
};

TEST_F(DemoResources, TheDemosGroupsTemplatesWordsAndPreview) {
  ASSERT_NE(window->Resources(), nullptr);
  const Texts groups = FirstColumn(*Tab().groupTree);
  for (const char* g : {"Owoce", "Pojazdy", "Zwierzęta"})
    EXPECT_NE(std::find(groups.begin(), groups.end(), g), groups.end()) << g;
  EXPECT_EQ(Tab().templateTree->RowCount(), 2);
  // The start lists the selected words (none in a fresh demo).
  EXPECT_EQ(platform::WideToUtf8(Tab().wordList->headerRow->Cell(0)->text), "Słowa z grupy [ 0 - 0 ]");

  SelectGroup("Zwierzęta");
  const Texts words = FirstColumn(*Tab().wordList);
  EXPECT_NE(std::find(words.begin(), words.end(), "kot"), words.end());
  EXPECT_NE(std::find(words.begin(), words.end(), "krowa"), words.end());
  Shot("groups");

  // Every listed word checked by its header, then the selection mode.
  Tab().OnWordHeaderClicked(static_cast<CGraphicListCellCheck*>(Tab().wordList->headerRow->Cell(0)));
  Tab().SwitchWordListMode();
  Shot("selection");

  // The preview of the first selected word with the demo's own files.
  Tab().TogglePreview();
  EXPECT_EQ(Tab().Mode(), 2);
  Tab().wordList->SetSelectedIndex(0);
  EXPECT_TRUE(Tab().pictureBox->Enabled());
  for (const auto& m : messages.Messages()) ADD_FAILURE() << platform::WideToUtf8(m.caption + L": " + m.text);
  Shot("preview");

  // An options change: the tab built anew, the selection kept.
  const int selected = CSlowoExtended::selectionCounter->counter3;
  Tab().ReloadDisplays();
  EXPECT_EQ(FirstColumn(*Tab().groupTree), groups);
  EXPECT_EQ(CSlowoExtended::selectionCounter->counter3, selected);
  Shot("reloaded");
}

}  // namespace
