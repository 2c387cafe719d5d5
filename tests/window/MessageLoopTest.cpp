// The message loop: the order of posted messages, input, paints and timers,
// merged invalidations, deferred calls, nested modal loops, quitting and
// handler exceptions.
#include <gtest/gtest.h>

#include <string>

#include "platform/window/Desktop.h"
#include "tests/window/RecordingWindow.h"

using namespace platform;
using rivo::test::HeadlessTest;
using rivo::test::RecordingWindow;

namespace {

class MessageLoop : public HeadlessTest {};

TEST_F(MessageLoop, PostedFirstThenInputThenPaintTimersLast) {
  RecordingWindow w;
  SetTimer(w.Id(), 7, 10);
  headless::AdvanceClock(55);  // five periods late: still one WM_TIMER
  w->InvalidateRect(TRect{0, 0, 10, 10});
  headless::MouseMove(w.Id(), 5, 6);
  PostMessage(w.Id(), WM_USER + 1);
  ProcessMessages();
  EXPECT_EQ(w.Numbers(), (std::vector<uint32_t>{WM_USER + 1, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
  EXPECT_EQ(w.messages.back().wParam, 7u);
  EXPECT_TRUE(w->UpdateRect().IsEmpty());

  // The next period counts from the late tick.
  w.messages.clear();
  headless::AdvanceClock(9);
  ProcessMessages();
  EXPECT_TRUE(w.messages.empty());
  headless::AdvanceClock(1);
  ProcessMessages();
  EXPECT_EQ(w.Numbers(), (std::vector<uint32_t>{WM_TIMER}));
}

TEST_F(MessageLoop, InvalidationsMergeIntoOnePaintAndHiddenWindowsWait) {
  RecordingWindow w;
  w->InvalidateRect(TRect{10, 10, 20, 20});
  w->InvalidateRect(TRect{30, 5, 40, 15});
  w->Hide();
  ProcessMessages();
  EXPECT_EQ(w.Numbers({WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}), std::vector<uint32_t>{});
  EXPECT_EQ(w->UpdateRect(), (TRect{10, 5, 40, 20}));

  TRect painted;
  w->SetProcedure([&](Window& win, Message& m) -> LRESULT {
    if (m.message == WM_PAINT) painted = win.BeginPaint();
    return 0;
  });
  w->Show();
  w->Update();  // paints now, without the loop
  EXPECT_EQ(painted, (TRect{0, 0, w->ClientWidth(), w->ClientHeight()}));

  // A procedure that ignores WM_PAINT gets it once, not forever.
  int paints = 0;
  w->SetProcedure([&](Window&, Message& m) -> LRESULT {
    paints += m.message == WM_PAINT;
    return 0;
  });
  w->Invalidate();
  ProcessMessages();
  ProcessMessages();
  EXPECT_EQ(paints, 1);
}

TEST_F(MessageLoop, CallPostedInsideAHandlerRunsAfterIt) {
  RecordingWindow w;
  std::vector<std::string> order;
  LifeToken token;
  w.onMessage = [&](const Message& m) {
    if (m.message != WM_LBUTTONUP) return;
    order.push_back("up begins");
    PostCall(w.Id(), token.Watch(), [&] { order.push_back("deferred"); });
    order.push_back("up ends");
  };
  headless::Click(w.Id(), 3, 3);
  headless::MouseMove(w.Id(), 4, 4);
  w.onMessage = [&, inner = w.onMessage](const Message& m) {
    if (m.message == WM_MOUSEMOVE && m.lParam == MakeLParam(4, 4)) order.push_back("next input");
    inner(m);
  };
  ProcessMessages();
  EXPECT_EQ(order, (std::vector<std::string>{"up begins", "up ends", "deferred", "next input"}));
}

TEST_F(MessageLoop, DeferredCallsDieWithTheirObjectOrWindow) {
  RecordingWindow w;
  int ran = 0;
  {
    LifeToken gone;
    PostCall(w.Id(), gone.Watch(), [&] { ++ran; });
  }
  LifeToken renewed;
  PostCall(0, renewed.Watch(), [&] { ++ran; });
  renewed.Renew();
  LifeToken alive;
  PostCall(w.Id(), alive.Watch(), [&] { ran += 10; });
  PostCall(0, LifeWatch{}, [&] { ran += 100; });
  PostMessage(w.Id(), WM_USER);
  const WindowId id = w.Id();
  w.Destroy();
  EXPECT_FALSE(IsMessageWaiting(id, WM_MOUSEMOVE));
  ProcessMessages();  // the window's posted call and message are dropped
  EXPECT_EQ(ran, 100);
  EXPECT_EQ(Window::Find(id), nullptr);
}

// What was pressed before a window came up is dropped, for every window;
// the pointer's moves stay, and what comes after is handled.
TEST_F(MessageLoop, DroppedPressesNeverReachAWindowAndTheMovesStay) {
  RecordingWindow host, drill;
  headless::Click(host.Id(), 5, 5);
  headless::MouseDown(drill.Id(), 6, 6, MouseButton::Left, 2);
  headless::MouseMove(drill.Id(), 7, 7);
  headless::MouseUp(drill.Id(), 6, 6);
  headless::Type(drill.Id(), L"a");
  headless::PressKey(drill.Id(), VK_ESCAPE);
  headless::MouseDown(drill.Id(), 6, 6, MouseButton::Right);
  DropWaitingPresses();
  headless::Click(drill.Id(), 8, 8);
  ProcessMessages();
  const std::vector<uint32_t> ignored = {WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS,
                                         WM_PAINT,      WM_MOUSELEAVE};
  // A click moves the pointer to its place first.
  EXPECT_EQ(host.Numbers(ignored), std::vector<uint32_t>{WM_MOUSEMOVE});
  EXPECT_EQ(drill.Numbers(ignored), (std::vector<uint32_t>{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

// The second press of a double click begun on another window (the window
// came up under the pointer between the two) is no press on the new one,
// nor is its release; the next click and a double click of its own are.
TEST_F(MessageLoop, TheSecondPressOfAnotherWindowsDoubleClickIsDropped) {
  RecordingWindow host, drill;
  headless::Click(host.Id(), 5, 5);
  headless::MouseDown(drill.Id(), 5, 5, MouseButton::Left, 2);
  headless::MouseUp(drill.Id(), 5, 5);
  ProcessMessages();
  const std::vector<uint32_t> ignored = {WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS,
                                         WM_PAINT,      WM_MOUSELEAVE, WM_MOUSEMOVE};
  EXPECT_EQ(host.Numbers(ignored), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(drill.Numbers(ignored), std::vector<uint32_t>{});
  headless::MouseDown(drill.Id(), 5, 5);
  headless::MouseUp(drill.Id(), 5, 5);
  headless::MouseDown(drill.Id(), 5, 5, MouseButton::Left, 2);
  headless::MouseUp(drill.Id(), 5, 5);
  ProcessMessages();
  EXPECT_EQ(drill.Numbers(ignored),
            (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
}

TEST_F(MessageLoop, NestedModalLoopsReturnTheirResultsWhileTimersFire) {
  RecordingWindow w;
  int ticks = 0;
  std::vector<int> depths;
  w.onMessage = [&](const Message& m) {
    if (m.message == WM_TIMER) ++ticks;
  };
  SetTimer(w.Id(), 1, 100);
  ModalLoop outer;
  ModalLoop inner;
  int innerResult = -1;
  const uintptr_t startInner = SetSystemTimer(150, [&](uintptr_t id) {
    KillSystemTimer(id);
    depths.push_back(LoopDepth());
    SetSystemTimer(200, [&](uintptr_t t) {
      KillSystemTimer(t);
      depths.push_back(LoopDepth());
      inner.End(7);
    });
    innerResult = inner.Run();  // from 150 ms to 350 ms
    SetSystemTimer(100, [&](uintptr_t t) {
      KillSystemTimer(t);
      outer.End(42);
    });
  });
  ASSERT_NE(startInner, 0u);
  EXPECT_EQ(outer.Run(), 42);
  EXPECT_EQ(innerResult, 7);
  EXPECT_EQ(depths, (std::vector<int>{1, 2}));
  EXPECT_EQ(TickCount(), 450u);
  EXPECT_EQ(ticks, 4);  // 100, 200, 300, 400 ms: the window timer ran on inside the inner loop
  EXPECT_FALSE(outer.Running());
  EXPECT_EQ(LoopDepth(), 0);
}

TEST_F(MessageLoop, QuitEndsEveryLoopAndTheMainLoopReturnsItsCode) {
  RecordingWindow w;
  ModalLoop modal;
  int modalResult = -1;
  PostCall(0, {}, [&] {
    PostCall(0, {}, [] { PostQuitMessage(3); });
    modalResult = modal.Run();
  });
  EXPECT_EQ(RunMessageLoop(), 3);
  EXPECT_EQ(modalResult, 0);
  EXPECT_FALSE(QuitRequested());
}

TEST_F(MessageLoop, AHeadlessLoopWithNothingToWaitForFailsInsteadOfHanging) {
  ModalLoop modal;
  EXPECT_THROW(modal.Run(), Exception);
  EXPECT_FALSE(modal.Running());
  EXPECT_EQ(LoopDepth(), 0);
}

TEST_F(MessageLoop, HandlerExceptionsGoToTheHookOrLeaveTheLoop) {
  RecordingWindow w;
  w.onMessage = [](const Message& m) {
    if (m.message == WM_USER) throw Exception(L"błąd w obsłudze");
    if (m.message == WM_USER + 1) throw std::runtime_error("obcy");
  };
  PostMessage(w.Id(), WM_USER);
  EXPECT_THROW(ProcessMessages(), Exception);

  std::vector<std::wstring> seen;
  SetLoopExceptionHook([&](const Exception& e) { seen.push_back(e.Message()); });
  PostMessage(w.Id(), WM_USER);
  PostMessage(w.Id(), WM_USER + 1);
  PostMessage(w.Id(), WM_USER + 2);
  ProcessMessages();
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"błąd w obsłudze", L"obcy"}));
  EXPECT_EQ(w.messages.back().message, WM_USER + 2u);  // the loop went on
}

TEST_F(MessageLoop, TimersRestartStopAndDieWithTheirWindow) {
  RecordingWindow w;
  SetTimer(w.Id(), 1, 100);
  headless::RunFor(60);
  SetTimer(w.Id(), 1, 100);  // restarts: next at 160
  headless::RunFor(99);
  EXPECT_TRUE(w.messages.empty());
  headless::RunFor(1);
  EXPECT_EQ(w.Numbers(), std::vector<uint32_t>{WM_TIMER});
  EXPECT_TRUE(KillTimer(w.Id(), 1));
  EXPECT_FALSE(KillTimer(w.Id(), 1));

  int calls = 0;
  const uintptr_t a = SetSystemTimer(50, [&](uintptr_t id) {
    if (++calls == 3) KillSystemTimer(id);
  });
  const uintptr_t b = SetSystemTimer(50, [](uintptr_t) {});
  EXPECT_NE(a, b);
  SetTimer(w.Id(), 2, 20);
  const WindowId id = w.Id();
  w.Destroy();
  SetTimer(id, 3, 20);  // a window that is gone gets no timer
  headless::RunFor(500);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(KillSystemTimer(b));
  EXPECT_FALSE(KillTimer(id, 2));
}

TEST_F(MessageLoop, TheWindowSystemIsNotReplacedUnderLivingWindows) {
  RecordingWindow w;
  EXPECT_THROW(StartWindowSystem(WindowBackend::Headless), Exception);
  EXPECT_EQ(CurrentWindowBackend(), WindowBackend::Headless);
}

}  // namespace
