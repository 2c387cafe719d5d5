// The toolkit form's input: clicks and capture, overlap, disabled children,
// Tab order, focus, key preview, the wheel, popups, the lock, double clicks and
// deferred calls.
#include <gtest/gtest.h>

#include "platform/window/Desktop.h"
#include "tests/ui/UiFixture.h"

using namespace platform;
using rivo::test::Box;
using rivo::test::Log;
using rivo::test::UiTest;

namespace {

// The first press a component logged.
std::string FirstDown(const Log& log) {
  for (const std::string& e : log)
    if (e.find(":Down(") != std::string::npos) return e;
  return "none";
}

class GraphicFormInput : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    button = new Box(form.get(), "b", &log, TRect{10, 10, 60, 40});
    button->OnClick = [this](TObject* s) { log.push_back(s == button ? "OnClick(b)" : "OnClick(?)"); };
    Show();
    log.clear();
  }
  Box* button = nullptr;
};

TEST_F(GraphicFormInput, PressDragOffDragOnAndReleaseGiveOneClickBeforeMouseUp) {
  struct Case {
    std::vector<TPoint> path;  // moves between press and release
    TPoint release;
    bool clicks;
  };
  const Case cases[] = {
      {{}, {30, 20}, true},
      {{{100, 100}}, {100, 100}, false},
      {{{100, 100}, {20, 20}}, {20, 20}, true},
  };
  for (const Case& c : cases) {
    Press(30, 20);
    for (TPoint p : c.path) Move(p.X, p.Y);
    log.clear();
    Release(c.release.X, c.release.Y);
    const std::string up = "b:Up(0," + std::to_string(c.release.X - 10) + "," + std::to_string(c.release.Y - 10) + ",0)";
    if (c.clicks) {
      EXPECT_EQ(log, (Log{"b:Click", "OnClick(b)", up}));
    } else {
      EXPECT_EQ(log, (Log{up}));  // the capture keeps MouseUp coming, outside as well
    }
    EXPECT_EQ(form->Captured(), nullptr);
  }
  // Released outside: the coordinates are relative to the button and may be negative.
  Press(30, 20);
  Move(0, 0);
  log.clear();
  Release(2, 3);
  EXPECT_EQ(log, (Log{"b:Up(0,-8,-7,0)"}));
}

TEST_F(GraphicFormInput, OverlapGoesToTheLaterSiblingUntilTheEarlierIsBroughtToFront) {
  Box* later = new Box(form.get(), "later", &log, TRect{40, 20, 90, 60});
  Run();
  log.clear();
  Press(50, 30);
  Release(50, 30);
  EXPECT_EQ(FirstDown(log), "later:Down(0,10,10)");
  EXPECT_TRUE(button->BringToFront());
  log.clear();
  Press(50, 30);
  EXPECT_EQ(FirstDown(log), "b:Down(0,40,20)");
  Release(50, 30);
  EXPECT_FALSE(form->BringToFront());  // no parent
  (void)later;
}

TEST_F(GraphicFormInput, DisabledChildIsTransparentToTheMouseUnlessItAsks) {
  Box* under = new Box(form.get(), "under", &log, TRect{100, 10, 150, 60});
  Box* disabled = new Box(under, "disabled", &log, TRect{5, 5, 30, 30});
  disabled->SetEnabled(false);
  Run();
  log.clear();
  Press(110, 20);
  Release(110, 20);
  EXPECT_EQ(FirstDown(log), "under:Down(0,10,10)");
  disabled->MouseWhenDisabled(true);
  log.clear();
  Press(110, 20);
  Release(110, 20);
  EXPECT_EQ(FirstDown(log), "disabled:Down(0,5,5)");
  EXPECT_EQ(form->Focused(), nullptr);
}

TEST_F(GraphicFormInput, RightButtonReachesTheComponentButStartsNoCapture) {
  Press(20, 20, MouseButton::Right);
  EXPECT_EQ(log, (Log{"b:Enter", "b:Down(1,10,10)"}));
  EXPECT_EQ(form->Captured(), nullptr);
  log.clear();
  Release(20, 20, MouseButton::Right);
  EXPECT_TRUE(log.empty());
  // During a left capture the right release goes to the captured component and keeps the capture.
  Press(20, 20);
  log.clear();
  Press(100, 100, MouseButton::Right);
  Release(100, 100, MouseButton::Right);
  EXPECT_EQ(form->Captured(), button);
  EXPECT_EQ(FirstDown(log), "b:Down(1,90,90)");
  Release(100, 100);
  EXPECT_EQ(form->Captured(), nullptr);
}

TEST_F(GraphicFormInput, TabOrderWrapsAndSkipsHiddenAndDisabledSubtrees) {
  button->SetFocusable(true);
  Box* group = new Box(form.get(), "group", &log, TRect{0, 50, 200, 100});
  Box* inner = new Box(group, "inner", &log, TRect{0, 0, 10, 10});
  inner->SetFocusable(true);
  Box* hidden = new Box(form.get(), "hidden", &log, TRect{0, 0, 10, 10});
  Box* hiddenInner = new Box(hidden, "hiddenInner", &log, TRect{0, 0, 5, 5});
  hiddenInner->SetFocusable(true);
  hidden->SetVisible(false);
  Box* last = new Box(form.get(), "last", &log, TRect{0, 120, 10, 130});
  last->SetFocusable(true);
  Run();

  std::vector<CGraphicComponent*> order;
  for (int i = 0; i < 4; ++i) {
    Key(VK_TAB);
    order.push_back(form->Focused());
  }
  EXPECT_EQ(order, (std::vector<CGraphicComponent*>{button, inner, last, button}));
  group->SetEnabled(false);
  Key(VK_TAB);
  EXPECT_EQ(form->Focused(), last);

  // Shift+Tab backwards, wrapping from the first to the last.
  group->SetEnabled(true);
  form->SetFocusedComponent(button);
  headless::KeyDown(Id(), VK_SHIFT);
  Key(VK_TAB);
  EXPECT_EQ(form->Focused(), last);
  Key(VK_TAB);
  EXPECT_EQ(form->Focused(), inner);
  headless::KeyUp(Id(), VK_SHIFT);
  Run();
}

TEST_F(GraphicFormInput, PressOnAFocusableComponentFocusesItAndOnALabelKeepsTheFocus) {
  button->SetFocusable(true);
  Box* label = new Box(form.get(), "label", &log, TRect{100, 100, 150, 130});
  Press(20, 20);
  Release(20, 20);
  EXPECT_EQ(form->Focused(), button);
  Press(110, 110);
  Release(110, 110);
  EXPECT_EQ(form->Focused(), button);
  (void)label;
  // Keys go to the focused component.
  log.clear();
  Key('A');
  EXPECT_EQ(log, (Log{"b:KeyDown(65)"}));
}

TEST_F(GraphicFormInput, KeyPreviewSeesCharactersFirstAndCanConsumeThem) {
  button->SetFocusable(true);
  form->SetFocusedComponent(button);
  form->OnKeyPreview = [](CGraphicForm*, wchar_t& key) {
    if (key == L'x') key = 0;
  };
  log.clear();
  headless::Type(Id(), L"xy");
  Run();
  EXPECT_EQ(log, (Log{"b:KeyPress(121)"}));
}

TEST_F(GraphicFormInput, WheelGoesToTheHoveredComponentAndEveryAncestor) {
  Box* inner = new Box(button, "inner", &log, TRect{5, 5, 20, 20});
  inner->handlesWheel = true;
  Move(20, 20);  // over inner at (5, 5)
  log.clear();
  headless::Wheel(Id(), 20, 20, 1);
  Run();
  // Every one is called whatever the flag says; positions are relative to each.
  EXPECT_EQ(log, (Log{"inner:Wheel(120,5,5,0)", "b:Wheel(120,10,10,1)"}));
}

TEST_F(GraphicFormInput, PopupTakesPressesInsideAndAnOutsidePressOnlyNotifiesIt) {
  Box* list = new Box(nullptr, "list", &log, TRect{100, 60, 180, 140});
  list->SetFocusable(true);
  std::vector<TObject*> notified;
  ASSERT_TRUE(form->OpenPopup(list, [&](TObject* s) {
    notified.push_back(s);
    delete form->ClosePopup();
  }));
  EXPECT_FALSE(form->OpenPopup(list, nullptr));
  EXPECT_EQ(form->Focused(), list);
  Run();
  log.clear();
  Press(110, 70);
  Release(110, 70);
  EXPECT_EQ(FirstDown(log), "list:Down(0,10,10)");
  log.clear();
  Press(20, 20);  // over the button: not delivered
  Release(20, 20);
  EXPECT_EQ(notified, (std::vector<TObject*>{form.get()}));
  EXPECT_EQ(form->Popup(), nullptr);
  for (const std::string& e : log) EXPECT_EQ(e.find("b:Down"), std::string::npos) << e;

  // Deactivating the window notifies with no Sender.
  Box* list2 = new Box(nullptr, "list2", &log, TRect{100, 60, 180, 140});
  notified.clear();
  form->OpenPopup(list2, [&](TObject* s) {
    notified.push_back(s);
    delete form->ClosePopup();
  });
  RawInput lost;
  lost.kind = RawInput::Kind::FocusLost;
  lost.window = Id();
  headless::Inject(lost);
  Run();
  EXPECT_EQ(notified, (std::vector<TObject*>{nullptr}));
}

TEST_F(GraphicFormInput, LockIgnoresInputAndUnlockRecomputesHover) {
  button->SetFocusable(true);
  form->Lock(-100, 0);
  Press(20, 20);
  Release(20, 20);
  Key('A');
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(form->Focused(), nullptr);
  // The window shows the darkened picture: white less 100.
  EXPECT_EQ(Shown(20, 20), RGB(155, 155, 155));
  button->SetBackgroundColor(clRed);  // dropped while frozen
  Run();
  EXPECT_EQ(Shown(20, 20), RGB(155, 155, 155));
  form->Unlock();
  Run();
  EXPECT_EQ(Shown(20, 20), clRed);
  EXPECT_EQ(form->Hovered(), button);  // the cursor rests over it
}

// A click whose handler raises (the failed save whose error box the loop
// shows) still ends its press: the next press, elsewhere, is a new one and
// not a second press of that button.
TEST_F(GraphicFormInput, AClickThatRaisesEndsItsPress) {
  Box* other = new Box(form.get(), "other", &log, TRect{100, 10, 150, 40});
  button->OnClick = [](TObject*) { throw Exception(L"odmowa"); };
  Run();
  Press(20, 20);
  EXPECT_THROW(Release(20, 20), Exception);
  EXPECT_EQ(form->Captured(), nullptr);
  log.clear();
  Press(120, 20);
  Release(120, 20);
  EXPECT_EQ(FirstDown(log), "other:Down(0,20,10)");
  (void)other;
}

// A box over a window a dialog keeps locked: the box's Unlock leaves the
// dialog's lock on, and its shade is not laid on twice.
TEST_F(GraphicFormInput, LocksNestAndOnlyTheLastUnlockGivesInputBack) {
  form->Lock(-100, 0);
  form->Lock(-100, 0);
  Run();
  EXPECT_EQ(Shown(20, 20), RGB(155, 155, 155));
  form->Unlock();
  Run();
  EXPECT_TRUE(form->Locked());
  Press(20, 20);
  Release(20, 20);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Shown(20, 20), RGB(155, 155, 155));
  form->Unlock();
  Run();
  EXPECT_FALSE(form->Locked());
  Press(20, 20);
  Release(20, 20);
  EXPECT_NE(std::find(log.begin(), log.end(), "OnClick(b)"), log.end());
  // An Unlock too many is no lock to take off later.
  form->Unlock();
  form->Lock(-100, 0);
  form->Unlock();
  EXPECT_FALSE(form->Locked());
}

TEST_F(GraphicFormInput, DoubleClickIsSetWhileTheSecondClickRuns) {
  std::vector<bool> seen;
  button->OnClick = [&](TObject*) { seen.push_back(form->DoubleClick()); };
  Press(20, 20);
  Release(20, 20);
  headless::MouseDown(Id(), 20, 20, MouseButton::Left, 2);
  headless::MouseUp(Id(), 20, 20);
  Run();
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_FALSE(form->DoubleClick());
}

TEST_F(GraphicFormInput, PostCallFromAClickRunsAfterTheReleaseIsHandled) {
  button->OnClick = [&](TObject*) {
    form->PostCall([&](TObject* s) { log.push_back(s ? "posted(?)" : "posted"); });
  };
  Press(20, 20);
  log.clear();
  Release(20, 20);
  EXPECT_EQ(log, (Log{"b:Click", "b:Up(0,10,10,0)", "posted"}));
  // A call still queued when the form goes is dropped.
  form->PostCall([&](TObject*) { log.push_back("late"); });
  form.reset();
  Run();
  EXPECT_EQ(log.back(), "posted");
}

TEST_F(GraphicFormInput, DeletingAComponentClearsEveryReferenceTheFormHolds) {
  Box* group = new Box(form.get(), "group", &log, TRect{100, 50, 200, 150});
  Box* inner = new Box(group, "inner", &log, TRect{10, 10, 50, 50});
  inner->SetFocusable(true);
  Press(120, 70);
  EXPECT_EQ(form->Captured(), inner);
  EXPECT_EQ(form->Hovered(), inner);
  EXPECT_EQ(form->Focused(), inner);
  delete group;
  EXPECT_EQ(form->Captured(), nullptr);
  EXPECT_EQ(form->Hovered(), nullptr);
  EXPECT_EQ(form->Focused(), nullptr);
  Release(120, 70);
  Key('A');
  Move(150, 140);
  EXPECT_EQ(form->Hovered(), form.get());
}

TEST_F(GraphicFormInput, AClosureMayDeleteItsOwnComponentOrTheWholeForm) {
  bool destroyed = false;
  button->destroyed = &destroyed;
  button->OnClick = [&](TObject* s) { delete static_cast<Box*>(s); };
  Press(20, 20);
  Release(20, 20);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(form->Captured(), nullptr);

  Box* other = new Box(form.get(), "o", &log, TRect{10, 10, 60, 40});
  other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { form.reset(); };
  Press(20, 20);
  EXPECT_EQ(form, nullptr);
  Release(20, 20);
  Move(30, 30);
  Key(VK_TAB);
}

TEST_F(GraphicFormInput, HidingTheHoveredOrFocusedComponentTellsIt) {
  button->SetFocusable(true);
  Press(20, 20);
  Release(20, 20);
  log.clear();
  button->SetVisible(false);
  EXPECT_EQ(log, (Log{"b:Leave(2)", "b:FocusLeave", "b:VisibleChanged"}));
  log.clear();
  button->SetVisible(false);
  EXPECT_TRUE(log.empty());
}

TEST_F(GraphicFormInput, ReleaseMouseEndsHoverAndCaptureWithAForcedUp) {
  Press(20, 20);
  log.clear();
  form->ReleaseMouse();
  EXPECT_EQ(log, (Log{"b:Leave(3)", "b:Up(0,10,10,1)"}));
  EXPECT_EQ(form->Captured(), nullptr);
  log.clear();
  Release(20, 20);
  EXPECT_EQ(log, (Log{"b:Enter"}));  // only the reposted move: no click, no MouseUp
}

}  // namespace
