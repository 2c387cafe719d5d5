// The switch scanner's highlight in the component-tree dump: the "scan"
// mark stands on the highlighted item while its highlight is drawn, and on
// nothing once the highlight is taken off, the item hidden or gone, or the
// list emptied. A scenario worked by switches reads only this.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "shared/ui/DumpName.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ControlsFixture.h"

namespace rivo::test {
namespace {

using DumpLine = std::vector<std::string>;

class ScanDumpMark : public ControlsTest {
 protected:
  void SetUp() override {
    // The forms join the dump when they are made with it on.
    ::setenv("RIVO_UI_DUMP", (dir.Path() / "ui.dump").c_str(), 1);
    ControlsTest::SetUp();
    group = new Box(form.get(), "group", &log, TRect{0, 0, 200, 60}, clSilver);
    a = new Box(group, "A", &log, TRect{10, 10, 50, 40}, 0x2020E0);
    SetDumpName(a, L"answer 1");
    MakeB();
    scan.AddComponent(a, false, false, false);
    scan.AddComponent(b, false, true, false);
    Show();
  }
  // B is highlighted by its closures.
  void MakeB() {
    b = new Box(group, "B", &log, TRect{60, 10, 100, 40}, 0x20C020);
    SetDumpName(b, L"bNext");
    b->OnMouseEnter = [this](TObject*) { log.push_back("B:OnEnter"); };
    b->OnMouseLeave = [this](TObject*) { log.push_back("B:OnLeave"); };
  }
  void TearDown() override {
    ControlsTest::TearDown();
    ::unsetenv("RIVO_UI_DUMP");
  }

  // The "scan" marks of the dump written by a fresh paint.
  std::vector<DumpLine> Marks() {
    form->Invalidate();
    Run();
    std::ifstream in(dir.Path() / "ui.dump");
    std::vector<DumpLine> marks;
    for (std::string line; std::getline(in, line);) {
      DumpLine fields;
      std::stringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      if (fields.size() >= 12 && fields[0] == "comp" && fields[3] == "scan") marks.push_back(fields);
    }
    return marks;
  }
  // The one mark's item name, or "" when there is no mark (several fail).
  std::string Marked() {
    const std::vector<DumpLine> marks = Marks();
    EXPECT_LE(marks.size(), 1u);
    return marks.empty() ? "" : marks[0][4];
  }

  TempDir dir;
  Box* group = nullptr;
  Box* a = nullptr;
  Box* b = nullptr;
  CSkanGraphicObject scan{TRect{0, 0, 0, 0}, nullptr, 2};
};

TEST_F(ScanDumpMark, StandsOnTheHighlightedItemWhereItIsShown) {
  EXPECT_EQ(Marked(), "");  // nothing highlighted yet
  scan.Next();
  const std::vector<DumpLine> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  // comp depth class name text enabled checked colour left top width height,
  // the item's rectangle on the screen (the window stands at 100, 50).
  EXPECT_EQ(marks[0][2], "CSkanGraphicObject");
  EXPECT_EQ(marks[0][4], "answer 1");
  EXPECT_EQ((DumpLine{marks[0][8], marks[0][9], marks[0][10], marks[0][11]}), (DumpLine{"110", "60", "40", "30"}));
  // The highlight by closures moves the mark with it; back wraps to A.
  scan.Next();
  EXPECT_EQ(Marked(), "bNext");
  scan.Previous();
  EXPECT_EQ(Marked(), "answer 1");
}

TEST_F(ScanDumpMark, GoesWithTheHighlight) {
  struct Case {
    const char* name;
    std::function<void()> takeOff;
  };
  const Case cases[] = {
      {"scanning stopped", [this] {
         scan.Start(2000);
         scan.Stop();
       }},
      {"automatic stepping stopped", [this] { scan.StopAutoStep(); }},
      {"list reset", [this] { scan.Reset(); }},
      {"its parent hidden", [this] { group->SetVisible(false); }},
      {"the item destroyed", [this] {
         delete b;
         b = nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scan.Reset();
    group->SetVisible(true);
    if (!b) MakeB();
    scan.AddComponent(a, false, false, false);
    scan.AddComponent(b, false, true, false);
    scan.StartAutoStep(3, false);
    scan.Next();
    scan.Next();
    ASSERT_EQ(Marked(), "bNext");
    c.takeOff();
    EXPECT_EQ(Marked(), "");
  }
  // HighlightCurrent, after a screen rebuilt its items, marks the current one.
  scan.Reset();
  scan.AddComponent(a, true, false, false);
  EXPECT_EQ(Marked(), "");
  scan.HighlightCurrent();
  EXPECT_EQ(Marked(), "answer 1");
}

}  // namespace
}  // namespace rivo::test
