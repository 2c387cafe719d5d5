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
#include "app/shell/OptionsPanel.h"
#include "platform/Text.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/SlowoExtended.h"
#include "shared/skin/Screen.h"
#include "shared/ui/Counter.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCanvas.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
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
    platform::headless::SetMonitors({monitor});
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
    CGraphicTreeView& tree = *Tab().GroupTree();
    for (int i = 0; i < tree.RowCount(); ++i)
      if (platform::WideToUtf8(tree.GetRow(i)->Cell(0)->text) == name) tree.SetSelectedIndex(i);
  }
  void Shot(const std::string& name) {
    platform::headless::RunFor(200);
    window->GraphicForm()->RepaintNow();
    rivo::test::SavePng(*window->GraphicForm()->DisplayManager()->BackBuffer(),
                        rivo::test::ReviewFolder() / ("resources-" + name + ".png"));
  }

  TRect monitor{0, 0, 1280, 1024};
  rivo::test::TempDir dir;
  fs::path previous;
  rivo::test::MessageRecorder messages;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<rivo::test::InstallationDatabase> database;
  std::unique_ptr<shell::TMainForm> window;
};

TEST_F(DemoResources, TheDemosGroupsTemplatesWordsAndPreview) {
  ASSERT_NE(window->Resources(), nullptr);
  const Texts groups = FirstColumn(*Tab().GroupTree());
  for (const char* g : {"Owoce", "Pojazdy", "Zwierzęta"})
    EXPECT_NE(std::find(groups.begin(), groups.end(), g), groups.end()) << g;
  EXPECT_EQ(Tab().TemplateTree()->RowCount(), 2);
  // The start lists the selected words (none in a fresh demo).
  EXPECT_EQ(platform::WideToUtf8(Tab().WordList()->headerRow->Cell(0)->text), "Słowa z grupy [ 0 - 0 ]");

  SelectGroup("Zwierzęta");
  const Texts words = FirstColumn(*Tab().WordList());
  EXPECT_NE(std::find(words.begin(), words.end(), "kot"), words.end());
  EXPECT_NE(std::find(words.begin(), words.end(), "krowa"), words.end());
  Shot("groups");

  // Every listed word checked by its header, then the selection mode.
  Tab().OnWordHeaderClicked(static_cast<CGraphicListCellCheck*>(Tab().WordList()->headerRow->Cell(0)));
  Tab().SwitchWordListMode();
  Shot("selection");

  // The preview of the first selected word with the demo's own files.
  Tab().TogglePreview();
  EXPECT_EQ(Tab().Mode(), 2);
  Tab().WordList()->SetSelectedIndex(0);
  EXPECT_TRUE(Tab().PictureBox()->Enabled());
  for (const auto& m : messages.Messages()) ADD_FAILURE() << platform::WideToUtf8(m.caption + L": " + m.text);
  Shot("preview");

  // An options change: the tab built anew, the selection kept.
  const int selected = CSlowoExtended::selectionCounter->counter3;
  Tab().ReloadDisplays();
  EXPECT_EQ(FirstColumn(*Tab().GroupTree()), groups);
  EXPECT_EQ(CSlowoExtended::selectionCounter->counter3, selected);
  Shot("reloaded");
}

// The display mode on the options panel changes which media a word shows,
// never which words are selected: the checked group and its words stay, the
// header's selection count stays, the media-type counts follow the mode.
TEST_F(DemoResources, ADisplayModeChangeKeepsTheSelectionAndTheCountsFollowTheMode) {
  CGraphicTreeView& tree = *Tab().GroupTree();
  CGraphicListCellCheck* animals = nullptr;
  for (int i = 0; i < tree.RowCount(); ++i)
    if (platform::WideToUtf8(tree.GetRow(i)->Cell(0)->text) == "Zwierzęta")
      animals = static_cast<CGraphicListCellCheck*>(tree.GetRow(i)->Cell(0));
  ASSERT_NE(animals, nullptr);
  Tab().OnGroupCheckClick(animals);
  const int selected = CSlowoExtended::selectionCounter->counter3;
  ASSERT_GT(selected, 0);
  struct Shown {
    int selected;
    uint8_t groupCell;
    std::string header;
    Texts columns;  // the header's media-type cells with their counts
  };
  // The tab is built anew on a change: the group's words listed again.
  auto shown = [this] {
    SelectGroup("Zwierzęta");
    Shown now{CSlowoExtended::selectionCounter->counter3, 0, {}, {}};
    CGraphicTreeView& t = *Tab().GroupTree();
    for (int i = 0; i < t.RowCount(); ++i)
      if (platform::WideToUtf8(t.GetRow(i)->Cell(0)->text) == "Zwierzęta")
        now.groupCell = static_cast<CGraphicListCellCheck*>(t.GetRow(i)->Cell(0))->state;
    const auto& cells = Tab().WordList()->headerRow->cells;
    now.header = platform::WideToUtf8(cells[0]->text);
    for (size_t i = 1; i < cells.size(); ++i) {
      std::string column = platform::WideToUtf8(cells[i]->text);
      if (auto* counter = dynamic_cast<CCounter*>(static_cast<TObject*>(const_cast<void*>(cells[i]->data))))
        column += " " + std::to_string(counter->counter1) + "/" + std::to_string(counter->counter2);
      now.columns.push_back(column);
    }
    return now;
  };
  const Shown full = shown();
  EXPECT_EQ(full.groupCell, 1);

  shell::OptionsPanel& options = *window->Options();
  auto choose = [this](CGraphicCheckRadio* radio) {
    window->Frame()->OptionsButton()->OnClick(window->Frame()->OptionsButton());
    const TRect r = radio->AbsoluteRect();
    platform::headless::Click(window->Handle(), r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    platform::ProcessMessages();
    window->Frame()->OptionsButton()->OnClick(window->Frame()->OptionsButton());
    platform::ProcessMessages();
  };
  choose(options.LimitedMode());
  ASSERT_EQ(options.LimitedMode()->Checked(), 1);
  const Shown limited = shown();
  EXPECT_EQ(limited.selected, selected);
  EXPECT_EQ(limited.groupCell, 1);
  EXPECT_EQ(limited.header, full.header);
  // The limited mode leaves out phonogestures, sign language and letters.
  Texts withoutLimited;
  for (const std::string& column : full.columns)
    if (column.rfind("Fon.", 0) != 0 && column.rfind("Mig.", 0) != 0 && column.rfind("Lit.", 0) != 0)
      withoutLimited.push_back(column);
  ASSERT_LT(withoutLimited.size(), full.columns.size());
  EXPECT_EQ(limited.columns, withoutLimited);
  Shot("limited-mode");

  choose(options.FullMode());
  ASSERT_EQ(options.FullMode()->Checked(), 1);
  const Shown back = shown();
  EXPECT_EQ(back.selected, selected);
  EXPECT_EQ(back.groupCell, 1);
  EXPECT_EQ(back.header, full.header);
  EXPECT_EQ(back.columns, full.columns);
}

// The pointer on a check cell of the chosen-words list's header shows that
// cell's counts, for the word column and for every media-type column alike,
// and still does after the template panel was opened and closed.
TEST_F(DemoResources, EveryHeaderCheckCellShowsItsCountsUnderThePointer) {
  SelectGroup("Zwierzęta");
  CGraphicListView& list = *Tab().WordList();
  ASSERT_GT(list.RowCount(), 0);
  const CGraphicListRow* header = list.headerRow.get();
  auto pointAt = [this](int x, int y) {
    platform::headless::MouseMove(window->Handle(), x, y);
    platform::ProcessMessages();
  };
  // The word column, a picture column and a sound column, by their caption.
  struct Case {
    std::string caption;  // the header cell's caption, before its counts
    std::string shown;    // the bubble's text begins with it
  };
  const Case cases[] = {{"Słowa z grupy", "Zaznaczone: [ "}, {"Obr.", "Obrazek [ "}, {"Lek.", "Lektor [ "}};
  auto check = [&](const char* when) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(when) + ": " + c.caption);
      int index = -1;
      for (int i = 0; i < header->CellCount(); ++i)
        if (const std::string text = platform::WideToUtf8(header->Cell(i)->text);
            text == c.caption || text.rfind(c.caption + " [", 0) == 0)
          index = i;
      ASSERT_GE(index, 0);
      const TRect area = list.AbsoluteRect();
      const int x = area.Left + list.GetCellLeft(header, index) + list.GetColumnWidth(index) / 2;
      pointAt(x, area.Top + header->height / 2);
      EXPECT_TRUE(Tab().HintPanel()->Visible());
      EXPECT_EQ(platform::WideToUtf8(Tab().HintLabel()->Text).rfind(c.shown, 0), 0u)
          << platform::WideToUtf8(Tab().HintLabel()->Text);
      // Off the header, onto the first word: the bubble goes.
      pointAt(x, area.Top + header->height + list.GetRow(0)->height / 2);
      EXPECT_FALSE(Tab().HintPanel()->Visible());
    }
  };
  check("at start");
  Tab().OpenTemplatePanel();
  platform::ProcessMessages();
  Tab().CloseTemplatePanel();
  platform::ProcessMessages();
  check("after the template panel");
}

// At either screen size every header caption of the chosen words shows
// whole (the list scrolled to each column in turn), and every template name
// of the selection tree shows whole in its row, on as many lines as the
// row was measured for.
class DemoResourcesAt : public DemoResources, public ::testing::WithParamInterface<TRect> {
 protected:
  DemoResourcesAt() { monitor = GetParam(); }
  void CheckTemplateRows(const char* when);
};

TEST_P(DemoResourcesAt, HeaderCaptionsAndTemplateNamesShowWhole) {
  SelectGroup("Zwierzęta");
  CGraphicListView& list = *Tab().WordList();
  const CGraphicListRow& header = *list.headerRow;
  ASSERT_GT(header.CellCount(), 8);
  for (int i = 1; i < header.CellCount(); ++i) {
    list.horizontalOffset = list.GetCellLeft(&header, i) - list.GetCellLeft(&header, 0);
    list.Invalidate();
    window->GraphicForm()->RepaintNow();
    EXPECT_EQ(platform::WideToUtf8(header.Cell(i)->shown), platform::WideToUtf8(header.Cell(i)->text));
  }
  // The last column's counts, the list scrolled to its end: the bubble
  // and its text whole on the screen.
  const int last = header.CellCount() - 1;
  Tab().ShowHeaderCellCounts(header.Cell(last), last);
  ASSERT_TRUE(Tab().HintPanel()->Visible());
  const TRect bubble = Tab().HintPanel()->AbsoluteRect();
  EXPECT_GE(bubble.Left, 0);
  EXPECT_LE(bubble.Right, monitor.Width());
  EXPECT_LE(Tab().HintLabel()->Left() + Tab().HintLabel()->Width(), Tab().HintPanel()->Width());
  Shot("last-bubble-" + std::to_string(monitor.Width()));
  Tab().OnHeaderCellLeave();
  list.horizontalOffset = 0;
  list.Invalidate();
  window->GraphicForm()->RepaintNow();

  // The names as the tab is first built, and as it is built again after an
  // options change, which fills the templates before it lays the page out.
  CheckTemplateRows("at start");
  Shot("header-" + std::to_string(monitor.Width()));
  Tab().ReloadDisplays();
  window->GraphicForm()->RepaintNow();
  CheckTemplateRows("rebuilt");
}

void DemoResourcesAt::CheckTemplateRows(const char* when) {
  SCOPED_TRACE(when);
  const CGraphicTreeView& tree = *Tab().TemplateTree();
  ASSERT_GE(tree.RowCount(), 2);
  for (int i = 0; i < tree.RowCount(); ++i) {
    const CGraphicListRow& row = *tree.GetRow(i);
    const CGraphicListCell& cell = *row.Cell(0);
    SCOPED_TRACE(platform::WideToUtf8(cell.text));
    UnicodeString joined = cell.shown;
    std::replace(joined.begin(), joined.end(), L'\n', L' ');
    EXPECT_EQ(platform::WideToUtf8(joined), platform::WideToUtf8(cell.text));
    const int lines = 1 + static_cast<int>(std::count(cell.shown.begin(), cell.shown.end(), L'\n'));
    CGraphicCanvas measure(const_cast<CGraphicTreeView*>(&tree));
    measure.SetFont(tree.rowFont);
    EXPECT_EQ(row.height - tree.defaultRowHeight, (lines - 1) * measure.GetCanvas()->TextHeight(cell.text));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoResourcesAt, ::testing::Values(TRect{0, 0, 1280, 1024}, TRect{0, 0, 1024, 768}),
                         [](const ::testing::TestParamInfo<TRect>& screenInfo) {
                           return "Screen" + std::to_string(screenInfo.param.Width());
                         });

}  // namespace
