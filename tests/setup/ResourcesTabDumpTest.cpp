// The tab in the component-tree dump that the real-window scenario reads:
// the trees' cells where their boxes stand, the check cells' states, the
// chosen-words list's header with its title, and the page named while it
// slides.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/forms/Timer.h"
#include "platform/window/WindowSystem.h"
#include "shared/model/GrupaExtended.h"
#include "shared/model/SlowoExtended.h"
#include "shared/model/SzablonExtended.h"
#include "shared/ui/GraphicTreeView.h"
#include "tests/setup/ResourcesTabFixture.h"
#include "tests/support/TempDir.h"

namespace rivo::test {
namespace {

using DumpLine = std::vector<std::string>;

class ResourcesTabDump : public ResourcesTabTest {
 protected:
  void SetUp() override {
    ::setenv("RIVO_UI_DUMP", (dir.Path() / "ui.dump").c_str(), 1);
    ResourcesTabTest::SetUp();
    host->Show();
  }
  void TearDown() override {
    ResourcesTabTest::TearDown();
    ::unsetenv("RIVO_UI_DUMP");
  }

  std::vector<DumpLine> Dump() {
    form->RepaintNow();
    platform::ProcessMessages();
    std::ifstream in(dir.Path() / "ui.dump");
    std::vector<DumpLine> lines;
    for (std::string line; std::getline(in, line);) {
      DumpLine fields;
      std::stringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      lines.push_back(fields);
    }
    return lines;
  }

  static const DumpLine* Find(const std::vector<DumpLine>& dump, const std::string& name, const std::string& text) {
    for (const DumpLine& line : dump)
      if (line.size() >= 12 && line[0] == "comp" && line[3] == name && line[4] == text) return &line;
    return nullptr;
  }

  TempDir dir;
};

TEST_F(ResourcesTabDump, TreeCellsStandAfterTheirIndentAndCheckCellsGiveTheirStates) {
  DemoTypes();
  CGrupaExtended* animals = Group(1, L"Zwierzęta");
  Group(2, L"Owoce");
  CSlowoExtended* cat = lib.Word(1, L"kot");
  lib.Link(cat, lib.Media(11, 1));
  lib.Member(cat, animals);
  Tab();
  tab->OnGroupCheckClick(static_cast<CGraphicListCellCheck*>(animals->cells.begin()->first));
  // The section open, with room for its rows.
  tab->GroupsHeaderCell()->SetChecked(1);
  CGraphicTreeView* tree = tab->GroupTree();
  tree->SetBounds(tree->Left(), tree->Top(), tree->Width(), 300);

  const std::vector<DumpLine> dump = Dump();
  const DumpLine* checked = Find(dump, "groupTree", "Zwierzęta");
  const DumpLine* unchecked = Find(dump, "groupTree", "Owoce");
  ASSERT_NE(checked, nullptr);
  ASSERT_NE(unchecked, nullptr);
  EXPECT_EQ((*checked)[2], "CGraphicListCellCheck");
  EXPECT_EQ((*checked)[6], "1");
  EXPECT_EQ((*unchecked)[6], "0");
  // A top group's box stands one indent step right of the rows' left.
  EXPECT_EQ(std::stoi((*checked)[8]), tree->GetScreenRect().Left + tree->rowsArea.Left + tree->indent);

  // The header: the title with its counts, and its three-state check.
  const DumpLine* header = Find(dump, "chosenWords.header", HeaderText(0));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(HeaderText(0), "Słowa z grupy [ 1 - 1 ]");
  EXPECT_EQ((*header)[6], std::to_string(HeaderCell(0)->state));
  EXPECT_NE(Find(dump, "chosenWords", "kot"), nullptr);
  EXPECT_NE(Find(dump, "groupTree.header", "Grupy"), nullptr);
}

TEST_F(ResourcesTabDump, ThePageIsNamedSlidingWhileItsSlideRuns) {
  Tab();
  EXPECT_EQ(Find(Dump(), "sliding", ""), nullptr);
  tab->TogglePreview();
  EXPECT_NE(Find(Dump(), "sliding", ""), nullptr);
  for (int ticks = 0; tab->TimerShow()->Enabled() && ticks < 200; ++ticks) tab->TimerShowTick();
  ASSERT_FALSE(tab->TimerShow()->Enabled());
  EXPECT_EQ(Find(Dump(), "sliding", ""), nullptr);
}

}  // namespace
}  // namespace rivo::test
