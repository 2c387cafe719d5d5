// The window system's input: mouse, wheel and key messages, typed Polish text,
// key states, capture, activation and replaced window procedures.
#include <gtest/gtest.h>

#include "platform/window/Desktop.h"
#include "tests/window/RecordingWindow.h"

using namespace platform;
using rivo::test::HeadlessTest;
using rivo::test::RecordingWindow;

namespace {

// Feeds synthetic mouse and key events through the headless backend and compares what a recording
// window's procedure receives. Events queue until ProcessMessages delivers them, so each check of
// a window's record comes after that call. Key states change as soon as the event is made, while
// SendMessage and the capture calls reach the procedure without the loop. The system is restarted
// for each test, so key states, capture and the active window start clean.
class Input : public HeadlessTest {};

TEST_F(Input, MouseButtonsBecomeTheirMessagesWithCoordinatesAndKeyFlags) {
  struct Case {
    MouseButton button;
    int clicks;
    uint32_t down;
    uint32_t up;
    // Expected in wParam of the press and of the moves while the button is held; the release
    // carries 0, since the button is up by then.
    WPARAM heldFlag;
  };
  // Only a click count of 2 gives the double-click message; a third click in a row is a plain
  // press again.
  const Case cases[] = {
      {MouseButton::Left, 1, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
      {MouseButton::Left, 2, WM_LBUTTONDBLCLK, WM_LBUTTONUP, MK_LBUTTON},
      {MouseButton::Left, 3, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
      {MouseButton::Right, 1, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
      {MouseButton::Right, 2, WM_RBUTTONDBLCLK, WM_RBUTTONUP, MK_RBUTTON},
      {MouseButton::Middle, 1, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON},
  };
  RecordingWindow w;
  for (const Case& c : cases) {
    w.messages.clear();
    headless::MouseDown(w.Id(), 300, 200, c.button, c.clicks);
    headless::MouseMove(w.Id(), -5, 1030);  // outside the window while held
    headless::MouseUp(w.Id(), 301, 201, c.button);
    ProcessMessages();
    // Stops the test on a mismatch, because the checks below index three messages.
    ASSERT_EQ(w.Numbers(), (std::vector<uint32_t>{c.down, WM_MOUSEMOVE, c.up})) << c.down;
    EXPECT_EQ(w.messages[0].lParam, MakeLParam(300, 200));
    EXPECT_EQ(w.messages[0].wParam, c.heldFlag);
    // Coordinates are packed as signed 16-bit halves: -5 travels as 0xFFFB and would read as 65531
    // without sign extension.
    EXPECT_EQ(XFromLParam(w.messages[1].lParam), -5);
    EXPECT_EQ(YFromLParam(w.messages[1].lParam), 1030);
    EXPECT_EQ(w.messages[1].wParam, c.heldFlag);
    EXPECT_EQ(w.messages[2].wParam, 0u);
  }
  // The window's client area starts at the screen's origin, so the point of the last release is
  // also the screen position.
  EXPECT_EQ(GetCursorPos(), (TPoint{301, 201}));
}

TEST_F(Input, WheelNotchesAre120WithTheScreenPosition) {
  RecordingWindow w;
  headless::Wheel(w.Id(), 10, 20, 1);
  headless::Wheel(w.Id(), 10, 20, -2);
  ProcessMessages();
  ASSERT_EQ(w.Numbers(), (std::vector<uint32_t>{WM_MOUSEWHEEL, WM_MOUSEWHEEL}));
  EXPECT_EQ(WheelDeltaFromWParam(w.messages[0].wParam), 120);
  // One call makes one message however many notches it covers: -2 gives a single delta of -2 *
  // 120.
  EXPECT_EQ(WheelDeltaFromWParam(w.messages[1].wParam), -240);
  EXPECT_EQ(w.messages[0].lParam, MakeLParam(10, 20));
}

TEST_F(Input, KeysGiveVirtualKeysAndTheCharactersOfControlKeys) {
  struct Case {
    int vk;
    int character;  // 0: no WM_CHAR
  };
  // A letter pressed as a key brings no WM_CHAR here; text comes through headless::Type.
  const Case cases[] = {{VK_RETURN, '\r'}, {VK_ESCAPE, 0x1B}, {VK_TAB, '\t'}, {VK_BACK, '\b'},
                        {VK_SPACE, 0},     {VK_LEFT, 0},      {VK_F1 + 4, 0}, {'A', 0}};
  RecordingWindow w;
  for (const Case& c : cases) {
    w.messages.clear();
    headless::PressKey(w.Id(), c.vk);
    ProcessMessages();
    std::vector<uint32_t> expected{WM_KEYDOWN, WM_KEYUP};
    // The character comes between the key's press and its release.
    if (c.character) expected.insert(expected.begin() + 1, WM_CHAR);
    ASSERT_EQ(w.Numbers(), expected) << c.vk;
    EXPECT_EQ(w.messages[0].wParam, static_cast<WPARAM>(c.vk));
    if (c.character) {
      EXPECT_EQ(w.messages[1].wParam, static_cast<WPARAM>(c.character));
    }
  }
  // Ctrl+V makes the control character 22, as TranslateMessage does.
  w.messages.clear();
  headless::KeyDown(w.Id(), VK_CONTROL);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);
  headless::PressKey(w.Id(), 'V');
  headless::KeyUp(w.Id(), VK_CONTROL);
  ProcessMessages();
  EXPECT_EQ(w.Numbers({WM_KEYDOWN, WM_KEYUP}), std::vector<uint32_t>{WM_CHAR});
  // Index 2 follows the presses of Ctrl and V; 'V' is 86, and 86 - 64 = 22.
  EXPECT_EQ(w.messages[2].wParam, 22u);
  // Only the down bit is tested, because one press leaves the toggle bit set.
  EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
}

TEST_F(Input, TypedPolishTextArrivesAsCharacters) {
  RecordingWindow w;
  headless::Type(w.Id(), L"zażółć");
  ProcessMessages();
  std::wstring got;
  for (const Message& m : w.messages) {
    ASSERT_EQ(m.message, WM_CHAR);
    got += static_cast<wchar_t>(m.wParam);
  }
  EXPECT_EQ(got, L"zażółć");
}

TEST_F(Input, KeyStateTogglesWithEachPress) {
  RecordingWindow w;
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  headless::KeyDown(w.Id(), VK_CAPITAL);
  // High bit for held, low bit for toggled; the cast keeps the negative short from being
  // sign-extended in the comparison.
  EXPECT_EQ(static_cast<unsigned short>(GetKeyState(VK_CAPITAL)), 0x8001u);
  headless::KeyUp(w.Id(), VK_CAPITAL);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  headless::PressKey(w.Id(), VK_CAPITAL);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  headless::MouseDown(w.Id(), 1, 1, MouseButton::Right);
  EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
}

TEST_F(Input, CaptureSendsTheMouseToTheCapturingWindowInItsCoordinates) {
  RecordingWindow big;
  RecordingWindow small(false);
  small->SetBounds(TRect{100, 50, 300, 250});
  small->Show();
  ProcessMessages();
  // Showing the small window moved the activation, which both windows recorded.
  big.messages.clear();
  small.messages.clear();

  SetCapture(small.Id());
  EXPECT_EQ(GetCapture(), small.Id());
  headless::MouseMove(big.Id(), 10, 20);
  ProcessMessages();
  EXPECT_TRUE(big.messages.empty());
  ASSERT_EQ(small.Numbers(), std::vector<uint32_t>{WM_MOUSEMOVE});
  // The point (10, 20) relative to the small window's corner at (100, 50): 10 - 100 = -90 and 20 -
  // 50 = -30.
  EXPECT_EQ(small.messages[0].lParam, MakeLParam(-90, -30));

  SetCapture(big.Id());  // the loser hears of it
  EXPECT_EQ(small.Numbers().back(), WM_CAPTURECHANGED);
  ReleaseCapture();
  EXPECT_EQ(big.Numbers().back(), WM_CAPTURECHANGED);
  EXPECT_EQ(GetCapture(), 0u);
  ReleaseCapture();  // nothing to release: nothing sent
  EXPECT_EQ(big.Numbers({WM_CAPTURECHANGED}).size(), 0u);
}

TEST_F(Input, ActivationMovesBetweenWindowsInTheWindowsOrder) {
  RecordingWindow a;
  RecordingWindow b(false);
  EXPECT_EQ(GetActiveWindow(), a.Id());
  b->Show();
  ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), b.Id());
  EXPECT_EQ(a.Numbers(), (std::vector<uint32_t>{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}));
  EXPECT_EQ(a.messages[1].wParam, static_cast<WPARAM>(WA_INACTIVE));
  EXPECT_EQ(b.Numbers({WM_SHOWWINDOW, WM_PAINT}), (std::vector<uint32_t>{WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));

  // Keys go to the active window, whatever window reported them.
  a.messages.clear();
  headless::PressKey(a.Id(), 'X');
  ProcessMessages();
  EXPECT_TRUE(a.messages.empty());
  EXPECT_EQ(b.Numbers().back(), WM_KEYUP);

  // The window active before takes the keyboard back when the active one
  // is hidden or destroyed; a window shown without activation does not.
  a.messages.clear();
  b->Hide();
  ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), a.Id());
  EXPECT_EQ(a.Numbers(), (std::vector<uint32_t>{WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}));
  b->Show(false);
  ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), a.Id());
  b->Activate();
  ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), b.Id());
  // Kept beforehand, since Id() reads the window that Destroy() frees.
  const WindowId bId = b.Id();
  b.Destroy();
  ProcessMessages();
  EXPECT_EQ(GetActiveWindow(), a.Id());
  headless::MouseMove(bId, 1, 1);  // input for a window that is gone is dropped
  ProcessMessages();
}

TEST_F(Input, AReplacedProcedurePassesMessagesOnToTheOneItReplaced) {
  RecordingWindow w;
  std::vector<uint32_t> seenFirst;
  // The lambda holds previous by reference because it is assigned only when SetProcedure returns,
  // before any message is sent below.
  WindowProcedure previous = w->SetProcedure([&](Window& win, Message& m) -> LRESULT {
    seenFirst.push_back(m.message);
    if (m.message == WM_USER) return 5;  // handled: not passed on
    return previous(win, m);
  });
  EXPECT_EQ(SendMessage(w.Id(), WM_USER), 5);
  // Passed on to the recorder, whose default procedure answers 0.
  EXPECT_EQ(SendMessage(w.Id(), WM_USER + 1), 0);
  EXPECT_EQ(seenFirst, (std::vector<uint32_t>{WM_USER, WM_USER + 1}));
  EXPECT_EQ(w.Numbers(), std::vector<uint32_t>{WM_USER + 1});
  // No window has this id, so the send yields 0 instead of failing.
  EXPECT_EQ(SendMessage(9999, WM_USER), 0);
}

}  // namespace
