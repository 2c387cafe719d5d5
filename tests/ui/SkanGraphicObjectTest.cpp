// Switch scanning on a headless form: stepping, activation, the highlight,
// automatic stepping on the controllable clock, the guard that ends
// scanning, the area and the modes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/window/Desktop.h"
#include "shared/ui/ColorShades.h"
#include "shared/ui/SkanGraphicObject.h"
#include "tests/ui/ControlsFixture.h"

namespace rivo::test {
namespace {

namespace headless = platform::headless;

// The log without the pointer's entering and leaving.
Log WithoutHover(const Log& log) {
  // Closure entries such as "A:OnEnter" stay, because "On" follows the colon there; only entries
  // with ":Enter" or ":Leave" are dropped.
  Log kept;
  for (const std::string& entry : log)
    if (entry.find(":Enter") == std::string::npos && entry.find(":Leave") == std::string::npos) kept.push_back(entry);
  return kept;
}

// The boxes are 40 by 30 and stand 10 apart, so x 20 falls in A and x 70 in B. They are listed in
// that order, which makes indexes 0, 1 and 2 mean A, B and C in the expectations.
class ScanTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    a = new Box(form.get(), "A", &log, TRect{10, 10, 50, 40}, 0x2020E0);
    b = new Box(form.get(), "B", &log, TRect{60, 10, 100, 40}, 0x20C020);
    c = new Box(form.get(), "C", &log, TRect{110, 10, 150, 40}, 0xE02020);
    for (Box* item : {a, b, c}) {
      // This entry ends in ":OnClick" while the box's own virtual call logs ":Click", so a log
      // tells which of the two ran.
      item->OnClick = [this, item](TObject*) { log.push_back(item->name + ":OnClick"); };
      // The first flag makes the item current as it is added, the second highlights it through its
      // mouse closures. With both false a test starts with no current item and gets the shading.
      scan.AddComponent(item, false, false, false);
    }
    Show();
  }
  // Hooks the form with an area of four zeros, as the exercise windows do.
  void Hook() { scan.HookForm(form.get(), TRect{0, 0, 0, 0}); }
  void Type(const UnicodeString& text) {
    headless::Type(Id(), text);
    Run();
  }

  Box* a = nullptr;
  Box* b = nullptr;
  Box* c = nullptr;
  CSkanGraphicObject scan{TRect{0, 0, 0, 0}, nullptr, 2};
};

// Small e steps forward and small q steps back; capitals do neither. With no current item, e
// begins at 0 and q at the last item, and both wrap and pass over hidden items.
TEST_F(ScanTest, KeysStepThroughTheEligibleItems) {
  struct Case {
    const char* name;
    bool bHidden;
    const wchar_t* keys;
    // Needs an index for each key, since the loop reads it without a bounds check.
    std::vector<int> indexes;  // after each key
  };
  const Case cases[] = {
      {"forward wraps", false, L"eeee", {0, 1, 2, 0}},
      {"back from A", false, L"eq", {0, 2}},
      {"back from none", false, L"q", {2}},
      {"B hidden", true, L"eee", {0, 2, 0}},
      {"B hidden back", true, L"eqq", {0, 2, 0}},
      {"other keys", false, L"eExW", {0, 0, 0, 0}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Set in each round, because B would otherwise stay hidden from the case before.
    b->SetVisible(!t.bHidden);
    scan.Reset();  // no current item
    // Reset empties the list along with the current index, so the boxes have to be listed again.
    for (Box* item : {a, b, c}) scan.AddComponent(item, false, false, false);
    Hook();
    const std::wstring keys = t.keys;
    for (size_t i = 0; i < keys.size(); ++i) {
      Type(keys.substr(i, 1));
      EXPECT_EQ(scan.CurrentIndex(), t.indexes[i]) << "after key " << i;
    }
  }
}

// The search has to give up after one round of the list and return -1; otherwise it would never
// end when nothing is visible.
TEST_F(ScanTest, NoEligibleItemEndsTheSearch) {
  for (Box* item : {a, b, c}) item->SetVisible(false);
  EXPECT_EQ(scan.Next(), -1);
  EXPECT_EQ(scan.Previous(), -1);
  a->SetVisible(true);
  // B is still hidden and C is now disabled, which leaves A alone: the second step passes both and
  // wraps back to 0.
  c->SetEnabled(false);
  EXPECT_EQ(scan.Next(), 0);
  EXPECT_EQ(scan.Next(), 0);
  CSkanGraphicObject empty(TRect{0, 0, 0, 0}, nullptr, 2);
  EXPECT_EQ(empty.Next(), -1);
  EXPECT_EQ(empty.Previous(), -1);
  EXPECT_EQ(empty.Activate(), -1);
}

TEST_F(ScanTest, HighlightShadesTheItemAndLeavingRepaintsIt) {
  // Read before the first step, while A is unshaded; both the shading and the later repaint are
  // measured against it.
  const TColor normal = Buffer(20, 20);
  scan.Next();
  // The buffer is shaded as soon as Next returns; the shown picture is checked only after Run.
  EXPECT_EQ(Buffer(20, 20), ui::DarkerBy(normal, 50));
  EXPECT_EQ(Buffer(5, 5), clSilver);  // only the item
  Run();
  EXPECT_EQ(Shown(20, 20), ui::DarkerBy(normal, 50));
  scan.Next();
  Run();
  EXPECT_EQ(Buffer(20, 20), normal);
  EXPECT_EQ(Buffer(70, 20), ui::DarkerBy(0x20C020, 50));
}

TEST_F(ScanTest, HighlightByClosuresCallsEnterAndLeave) {
  CSkanGraphicObject byClosures(TRect{0, 0, 0, 0}, nullptr, 2);
  for (Box* item : {a, b}) {
    item->OnMouseEnter = [this, item](TObject*) { log.push_back(item->name + ":OnEnter"); };
    item->OnMouseLeave = [this, item](TObject*) { log.push_back(item->name + ":OnLeave"); };
    byClosures.AddComponent(item, false, true, false);
  }
  // Cleared after the set-up so that only the two steps are logged. The whole log is compared, so
  // the order counts: A is left before B is entered.
  log.clear();
  byClosures.Next();
  byClosures.Next();
  EXPECT_EQ(log, (Log{"A:OnEnter", "A:OnLeave", "B:OnEnter"}));
}

TEST_F(ScanTest, OneCurrentItemStaysAndIsActivated) {
  CSkanGraphicObject single(TRect{0, 0, 0, 0}, nullptr, 2);
  // The first flag makes B current without a step, so the index is 0 from the start.
  single.AddComponent(b, true, false, false);
  single.HookForm(form.get(), TRect{0, 0, 0, 0});
  const TColor normal = Buffer(70, 20);
  log.clear();
  Type(L"eq");
  EXPECT_EQ(single.CurrentIndex(), 0);
  EXPECT_EQ(Buffer(70, 20), normal);  // nothing drawn
  Type(L"w");
  EXPECT_EQ(log, (Log{"B:OnClick"}));
}

// Activate returns 1 when a closure ran and -1 when the item has none or is hidden. With both
// closures set only OnClick runs.
TEST_F(ScanTest, ActivationPrefersTheClickClosure) {
  struct Case {
    const char* name;
    bool click, down, visible;
    int result;
    Log log;
  };
  const Case cases[] = {
      {"both", true, true, true, 1, {"A:OnClick"}},
      {"mouse down only", false, true, true, 1, {"A:OnDown(0,0,0)"}},
      {"neither", false, false, true, -1, {}},
      {"hidden", true, true, false, -1, {}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    CSkanGraphicObject one(TRect{0, 0, 0, 0}, nullptr, 2);
    a->SetVisible(t.visible);
    // SetUp gave A a click closure and the case before may have left its own, so both are cleared
    // before this case sets any.
    a->OnClick = nullptr;
    a->OnMouseDown = nullptr;
    if (t.click) a->OnClick = [this](TObject*) { log.push_back("A:OnClick"); };
    if (t.down)
      a->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
        EXPECT_EQ(sender, a);
        log.push_back("A:OnDown(" + std::to_string(button) + "," + std::to_string(x) + "," + std::to_string(y) + ")");
      };
    one.AddComponent(a, true, false, false);
    log.clear();
    EXPECT_EQ(one.Activate(), t.result);
    EXPECT_EQ(log, t.log);  // the item's own virtual mouse calls do not run
  }
}

TEST_F(ScanTest, ActivationSurvivesAClosureThatEmptiesTheList) {
  // False holds back the immediate step, so it is Next below that makes A current.
  scan.StartAutoStep(3, false);
  scan.Next();
  // The closure empties the very list that Activate is working on. Activate must still return 1
  // and must not use the item's entry afterwards.
  a->OnClick = [this](TObject*) { scan.Reset(); };
  EXPECT_EQ(scan.Activate(), 1);
  EXPECT_EQ(scan.CurrentIndex(), -1);
  EXPECT_EQ(scan.Count(), 0);
  EXPECT_FALSE(scan.AutoStepping());
  // An item destroyed while listed is skipped, never touched.
  CSkanGraphicObject list(TRect{0, 0, 0, 0}, nullptr, 2);
  list.AddComponent(a, true, false, false);
  list.AddComponent(b, false, false, false);
  delete a;
  a = nullptr;
  EXPECT_EQ(list.Activate(), -1);
  // The destroyed item's entry keeps its place, so B is still index 1; the second step passes over
  // entry 0 and comes back to 1.
  EXPECT_EQ(list.Next(), 1);
  EXPECT_EQ(list.Next(), 1);
}

TEST_F(ScanTest, AutomaticSteppingFollowsTheClock) {
  EXPECT_EQ(scan.StartAutoStep(3, true), 1);
  EXPECT_EQ(scan.CurrentIndex(), 0);  // at once
  // A second start is refused and the pace stays at 3 seconds, as the steps below show.
  EXPECT_EQ(scan.StartAutoStep(1, true), -1);
  struct Step {
    uint64_t ms;
    int index;
  };
  // The times add up: at 2999 ms A is still current, at 3000 B, at 6000 C, and at 9000 the scan
  // wraps to A.
  for (const Step& s : {Step{2999, 0}, Step{1, 1}, Step{3000, 2}, Step{3000, 0}}) {
    headless::RunFor(s.ms);
    EXPECT_EQ(scan.CurrentIndex(), s.index) << "after " << s.ms;
  }
  // Activation holds the pace: the next step comes a full interval later.
  headless::RunFor(2000);
  // This falls at 11000 ms, so the step due at 12000 moves to 14000: 2999 ms later A is still
  // current, and one more brings B.
  scan.Activate();
  headless::RunFor(2999);
  EXPECT_EQ(scan.CurrentIndex(), 0);
  headless::RunFor(1);
  EXPECT_EQ(scan.CurrentIndex(), 1);
  EXPECT_EQ(scan.StopAutoStep(), 1);
  headless::RunFor(10000);
  EXPECT_EQ(scan.CurrentIndex(), 1);
}

TEST_F(ScanTest, TwoMovementsWithinTheGuardTimeEndScanning) {
  struct Case {
    uint64_t secondAfter;
    bool ended;
  };
  // The two delays lie on either side of the guard time: 500 ms ends scanning, 2500 ms does not.
  for (const Case& t : {Case{500, true}, Case{2500, false}}) {
    SCOPED_TRACE(t.secondAfter);
    auto* start = new Box(form.get(), "start", &log, TRect{160, 100, 190, 130});
    int startClicks = 0;
    start->OnClick = [&](TObject*) { ++startClicks; };
    CSkanGraphicObject guarded(TRect{0, 0, 0, 0}, start, 1);
    guarded.AddComponent(a, false, false, false);
    guarded.AddComponent(b, false, false, false);
    // The form to hook is given first; the start component's click hooks it.
    guarded.HookForm(form.get(), TRect{0, 0, 0, 0});
    // The scanner remembers the form after unhooking, so the click below can hook it again without
    // being given it.
    guarded.UnhookForm(form.get());
    guarded.StartAutoStep(3, true);
    // The start component's click starts scanning, then its own click runs.
    headless::Click(Id(), 170, 110);
    Run();
    EXPECT_TRUE(guarded.Running());
    EXPECT_EQ(startClicks, 1);
    EXPECT_FALSE(start->Visible());
    EXPECT_TRUE(guarded.PointerHidden());
    EXPECT_EQ(guarded.Start(2000), -1);

    Move(20, 20);
    EXPECT_TRUE(guarded.Running());  // one movement only arms the guard
    headless::RunFor(t.secondAfter);
    Move(30, 30);
    // Ending undoes the whole state together: the pointer and the start component come back,
    // automatic stepping stops and the key preview is taken off the form.
    EXPECT_EQ(!guarded.Running(), t.ended);
    EXPECT_EQ(!guarded.PointerHidden(), t.ended);
    EXPECT_EQ(start->Visible(), t.ended);
    EXPECT_EQ(!guarded.AutoStepping(), t.ended);
    EXPECT_EQ(!form->OnKeyPreview, t.ended);
    if (!t.ended) {
      // The later movement armed the guard again: a third one soon after ends it.
      headless::RunFor(100);
      Move(40, 40);
      EXPECT_FALSE(guarded.Running());
    }
    scan.UnhookForm(form.get());
    // The start component goes first; guarded lives until the end of the round and so outlives it.
    delete start;
  }
}

// A window puts its own keys (Esc) in front of the scanner's. When the
// pointer ends scanning, those stay and the scanner's part behind them
// rests until the form is hooked again.
TEST_F(ScanTest, KeysPutInFrontStayWhenTheGuardEndsScanning) {
  CSkanGraphicObject guarded(TRect{0, 0, 0, 0}, nullptr, 2);
  guarded.AddComponent(a, false, false, false);
  guarded.AddComponent(b, false, false, false);
  guarded.HookForm(form.get(), TRect{0, 0, 0, 0});
  guarded.Start(2000);
  Log own;
  // The capture copies the scanner's preview before the assignment replaces it, so this must come
  // after HookForm; before it, next would be empty and the key would go no further.
  form->OnKeyPreview = [&own, next = form->OnKeyPreview](CGraphicForm* f, wchar_t& key) {
    own.push_back(std::string(1, static_cast<char>(key)));
    if (next) next(f, key);
  };
  Type(L"e");
  EXPECT_EQ(guarded.CurrentIndex(), 0);
  Move(20, 20);
  headless::RunFor(100);
  Move(30, 30);
  ASSERT_FALSE(guarded.Running());
  Type(L"e");
  EXPECT_EQ(own, (Log{"e", "e"}));
  EXPECT_EQ(guarded.CurrentIndex(), 0);  // the scanner did not step
  guarded.HookForm(form.get(), TRect{0, 0, 0, 0});
  Type(L"e");
  // Only two items are listed, so a key handled twice would lead from 0 back to 0; 1 shows that it
  // stepped once.
  EXPECT_EQ(guarded.CurrentIndex(), 1);
  // Its own preview, with nothing in front, goes.
  guarded.UnhookForm(form.get());
  EXPECT_FALSE(form->OnKeyPreview);
}

TEST_F(ScanTest, PressesOutsideTheAreaAreSwitches) {
  struct Case {
    const char* name;
    std::optional<TRect> area;
    int mode;
    platform::MouseButton button;
    int index;  // after the press on B's place, from A current
    Log log;
  };
  const Case cases[] = {
      {"left activates", TRect{0, 0, 0, 0}, 2, platform::MouseButton::Left, 0, {"A:OnClick"}},
      {"right steps in mode 2", TRect{0, 0, 0, 0}, 2, platform::MouseButton::Right, 1, {}},
      {"right does nothing in mode 1", TRect{0, 0, 0, 0}, 1, platform::MouseButton::Right, 0, {}},
      {"no area: the component gets it", std::nullopt, 2, platform::MouseButton::Left, 0,
       {"B:Down(0,10,10)", "B:Click", "B:OnClick", "B:Up(0,10,10,0)"}},
      {"inside the area: the component gets it", TRect{0, 0, 199, 149}, 2, platform::MouseButton::Left, 0,
       {"B:Down(0,10,10)", "B:Click", "B:OnClick", "B:Up(0,10,10,0)"}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    scan.Reset();
    for (Box* item : {a, b, c}) scan.AddComponent(item, item == a, false, false);
    // A rectangle, even one of zeros, turns presses outside it into switches, while nullopt leaves
    // them to the components. The point 70, 20 is outside the zeros and inside 0, 0, 199, 149.
    scan.HookForm(form.get(), t.area);
    scan.Mode = t.mode;
    log.clear();
    // B starts at 60, 10, so its own entries give the point as 10, 10. A switch press takes the
    // release with it: the first case logs no "B:Up".
    Press(70, 20, t.button);
    Release(70, 20, t.button);
    EXPECT_EQ(scan.CurrentIndex(), t.index);
    EXPECT_EQ(WithoutHover(log), t.log);
  }
  scan.HookForm(form.get(), TRect{0, 0, 0, 0});
  // While suspended, a press is dropped altogether: neither A's click closure nor B's own calls
  // run.
  scan.MouseSuspended = true;
  log.clear();
  Press(70, 20);
  Release(70, 20);
  EXPECT_TRUE(WithoutHover(log).empty());
}

}  // namespace
}  // namespace rivo::test
