// A real window on an X server (run by run-under-xvfb.sh): xdotool clicks and
// types into it, and a screenshot of the root window must equal the back
// buffer it was presented from.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/PlainMessage.h"
#include "platform/window/Desktop.h"
#include "platform/window/DrawnMessageBox.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempDir.h"
#include "tests/window/MissingWindowRequest.h"

using namespace platform;

namespace {

using rivo::test::PumpUntil;

bool Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return status == 0;
}

// Shows the plain box "Pytanie" while answer-box.sh answers it with its
// arguments (a key, optionally a screenshot file) and waits for that script
// to end: a script still pressing its key at a closed box would answer the
// next one. The process writes its component dump meanwhile (the script
// inherits its name), so that the script photographs the box once the dump
// lists it.
int AnswerPlainBox(const std::string& keyAndShot, unsigned flags,
                   const UnicodeString& text = L"Czy chcesz zamknąć program?") {
  rivo::test::TempDir dir;
  const std::filesystem::path done = dir.Path() / "answered";
  const std::filesystem::path dump = dir.Path() / "ui.dump";
  setenv("RIVO_UI_DUMP", dump.c_str(), 1);
  const std::string answer = std::string(std::getenv("RIVO_TEST_SOURCE")) + "/tests/window/answer-box.sh Pytanie ";
  EXPECT_TRUE(Shell("(" + answer + keyAndShot + "; touch '" + done.string() + "') &"));
  const int result = ShowPlainMessage(L"Pytanie", text, flags);
  unsetenv("RIVO_UI_DUMP");
  // As long as the script may take to give up (its 300 looks, on a busy machine).
  for (int i = 0; i < 1200 && !std::filesystem::exists(done); ++i) Shell("sleep 0.05");
  return result;
}

TEST(XvfbWindow, ClicksTypingAndScreenshotMatchTheBackBuffer) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through run-under-xvfb.sh";
  StartWindowSystem(WindowBackend::Sdl);
  ASSERT_EQ(ScreenWidth(), 1280);
  ASSERT_EQ(ScreenHeight(), 1024);

  auto window = Window::Create(WindowOptions{L"Rivo", {}, true});
  ASSERT_EQ(window->Bounds(), (TRect{0, 0, 1280, 1024}));

  // The back buffer: a gradient with a red rectangle at design (400, 300)–(600, 450).
  const int w = 1280, h = 1024;
  std::vector<uint32_t> back(static_cast<size_t>(w) * h);
  const TRect target{400, 300, 600, 450};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      back[static_cast<size_t>(y) * w + x] =
          target.Contains(x, y) ? 0xFFFF0000u : 0xFF000000u | (x & 0xFF) << 8 | (y & 0xFF) | ((x + y) & 0x7F) << 16;
  const PixelView view{reinterpret_cast<uint8_t*>(back.data()), w, h, w * 4};

  std::vector<TPoint> downs, ups, moves;
  std::wstring typed;
  window->SetProcedure([&](Window& win, Message& m) -> LRESULT {
    switch (m.message) {
      case WM_PAINT:
        win.Present(view, win.BeginPaint());
        return 0;
      case WM_LBUTTONDOWN:
        downs.push_back({XFromLParam(m.lParam), YFromLParam(m.lParam)});
        break;
      case WM_LBUTTONUP:
        ups.push_back({XFromLParam(m.lParam), YFromLParam(m.lParam)});
        break;
      case WM_MOUSEMOVE:
        moves.push_back({XFromLParam(m.lParam), YFromLParam(m.lParam)});
        break;
      case WM_CHAR:
        typed += static_cast<wchar_t>(m.wParam);
        break;
      default:
        break;
    }
    return DefaultWindowProcedure(win, m);
  });
  window->Show();
  ASSERT_TRUE(PumpUntil([&] { return window->UpdateRect().IsEmpty() && GetActiveWindow() == window->Id(); }, 10000));

  ASSERT_TRUE(Shell("xdotool mousemove 500 375 click 1"));
  ASSERT_TRUE(PumpUntil([&] { return !ups.empty(); }, 10000));
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], (TPoint{500, 375}));
  EXPECT_TRUE(target.Contains(downs[0].X, downs[0].Y));
  EXPECT_EQ(ups[0], (TPoint{500, 375}));
  EXPECT_EQ(GetCursorPos(), (TPoint{500, 375}));
  // The pointer moved on after the click: asked where it is, the window
  // system says where it went, not where it was last pressed (a component
  // hidden under a still pointer asks, to hover what now lies there).
  ASSERT_TRUE(Shell("xdotool mousemove 700 600"));
  ASSERT_TRUE(PumpUntil([&] { return !moves.empty() && moves.back() == TPoint{700, 600}; }, 10000));
  EXPECT_EQ(GetCursorPos(), (TPoint{700, 600}));

  // xdotool types letters missing from the keymap by remapping a spare key
  // for each one and restoring it at once, so the loop must read every key
  // while xdotool runs: started in the background, not waited for.
  ASSERT_TRUE(Shell("xdotool type --delay 60 'zażółć na' &"));
  PumpUntil([&] { return typed.size() >= 9; }, 10000);
  EXPECT_EQ(typed, L"zażółć na");

  // Repaint everything once more, let the server settle, then compare.
  window->Invalidate();
  PumpUntil([&] { return window->UpdateRect().IsEmpty(); }, 1000);
  rivo::test::TempDir dir;
  const std::string shot = (dir.Path() / "root.rgb").string();
  ASSERT_TRUE(Shell("import -window root -depth 8 rgb:" + shot));
  std::ifstream in(shot, std::ios::binary);
  const std::vector<unsigned char> rgb((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(rgb.size(), static_cast<size_t>(w) * h * 3);
  size_t different = 0;
  for (size_t i = 0; i < back.size(); ++i) {
    const uint32_t p = back[i];  // 0xAARRGGBB
    if (rgb[i * 3] != ((p >> 16) & 0xFF) || rgb[i * 3 + 1] != ((p >> 8) & 0xFF) || rgb[i * 3 + 2] != (p & 0xFF))
      ++different;
  }
  EXPECT_EQ(different, 0u);
}

}  // namespace

namespace {

TEST(XvfbWindow, ThePlainMessageBoxIsTheProgramsOwnCentredBoxWithPolishButtons) {
  // Starting SDL again would unload its X library, which hides from the
  // leak checker what that library keeps for the process.
  if (CurrentWindowBackend() != WindowBackend::Sdl) StartWindowSystem(WindowBackend::Sdl);
  struct Case {
    const char* key;
    unsigned flags;
    int expected;
  };
  const Case cases[] = {
      {"Escape", kMbYesNo | kMbIconQuestion, kIdNo},
      {"Return", kMbYesNo | kMbIconQuestion, kIdYes},
      {"Escape", kMbOkCancel, kIdCancel},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerPlainBox(c.key, c.flags), c.expected) << c.key;
  // Centred on the screen, in the program's own faces: kept for a look.
  const TRect screen = Monitors().front();
  const TRect box = DrawnMessageBoxBounds(L"Pytanie", L"Czy chcesz zamknąć program?", kMbYesNo);
  EXPECT_LE(std::abs((box.Left + box.Right) - (screen.Left + screen.Right)), 1);
  EXPECT_LE(std::abs((box.Top + box.Bottom) - (screen.Top + screen.Bottom)), 1);
  if (const char* review = std::getenv("RIVO_REVIEW")) {
    EXPECT_EQ(AnswerPlainBox(std::string("t ") + review + "/plain-message-box.png", kMbYesNo), kIdYes);
    // A long path wraps inside the box.
    const UnicodeString folder = L"/home/terapeuta/Dokumenty/gabinet-logopedyczny/instalacje/rivo-2026/zapasowa/";
    EXPECT_EQ(AnswerPlainBox(std::string("Return ") + review + "/plain-message-box-long.png", kMbOk,
                             L"Nie można odnaleźć pliku bazy danych " + folder + folder + folder +
                                 L"rivo.od.\n\nSprawdź, czy dysk jest podłączony."),
              kIdOk);
  }
}

}  // namespace

namespace {

// The box closes on the press of its key; the key the answering script
// pressed must not stay held on the server after it, or the server drops
// the next press of that key (the first "n" typed after answering "Nie").
TEST(XvfbWindow, TheKeyThatAnsweredABoxTypesAgainAfterIt) {
  if (CurrentWindowBackend() != WindowBackend::Sdl) StartWindowSystem(WindowBackend::Sdl);
  auto window = Window::Create(WindowOptions{L"Pisanie", TRect{100, 100, 500, 300}, false, true});
  std::wstring typed;
  window->SetProcedure([&](Window& win, Message& m) -> LRESULT {
    if (m.message == WM_CHAR) typed += static_cast<wchar_t>(m.wParam);
    return DefaultWindowProcedure(win, m);
  });
  window->Show();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == window->Id(); }, 10000));

  EXPECT_EQ(AnswerPlainBox("n", kMbYesNo | kMbIconQuestion), kIdNo);
  window->Activate();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == window->Id(); }, 10000));
  typed.clear();
  ASSERT_TRUE(Shell("xdotool mousemove 300 200 type --delay 60 'nan' &"));
  PumpUntil([&] { return typed.size() >= 3; }, 5000);
  EXPECT_EQ(typed, L"nan");
}

// A box over a box: the inner one closes, the outer one is made active and
// closes at once after it, before the server has said so. The keyboard must
// come back to the window below (it went to no window at all, and the
// program took no key any more).
TEST(XvfbWindow, AWindowHiddenWhileBecomingActiveHandsTheKeyboardOn) {
  if (CurrentWindowBackend() != WindowBackend::Sdl) StartWindowSystem(WindowBackend::Sdl);
  auto main = Window::Create(WindowOptions{L"Spod", TRect{100, 100, 700, 500}, false, true});
  auto outer = Window::Create(WindowOptions{L"Postep", TRect{200, 200, 500, 300}, false, true});
  auto inner = Window::Create(WindowOptions{L"Blad", TRect{250, 220, 450, 280}, false, true});
  std::wstring typed;
  main->SetProcedure([&](Window& win, Message& m) -> LRESULT {
    if (m.message == WM_CHAR) typed += static_cast<wchar_t>(m.wParam);
    return DefaultWindowProcedure(win, m);
  });
  for (Window* w : {main.get(), outer.get(), inner.get()}) {
    w->Show();
    w->Activate();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == w->Id(); }, 10000));
  }
  inner->Hide();
  outer->Hide();
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == main->Id(); }, 5000));
  ASSERT_TRUE(Shell("xdotool mousemove 150 150 type --delay 60 'ok' &"));
  PumpUntil([&] { return typed.size() >= 2; }, 5000);
  EXPECT_EQ(typed, L"ok");
}

// The server's late answer to a request about a window already gone (a
// message SDL sent to a box that closed meanwhile) is written down, and the
// program and its windows go on: Xlib's own handler ended the process.
TEST(XvfbWindow, AnErrorAboutAWindowAlreadyGoneIsWrittenDownAndTheProgramGoesOn) {
  if (CurrentWindowBackend() != WindowBackend::Sdl) StartWindowSystem(WindowBackend::Sdl);
  auto window = Window::Create(WindowOptions{L"Dalej", TRect{100, 100, 500, 300}, false, true});
  std::vector<TPoint> downs;
  window->SetProcedure([&](Window& win, Message& m) -> LRESULT {
    if (m.message == WM_LBUTTONDOWN) downs.push_back({XFromLParam(m.lParam), YFromLParam(m.lParam)});
    return DefaultWindowProcedure(win, m);
  });
  window->Show();
  window->Activate();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == window->Id(); }, 10000));
  // SDL swaps in a handler of its own around a move and puts back the one
  // it found: that must still be the program's.
  window->SetBounds(TRect{150, 120, 550, 320});

  testing::internal::CaptureStderr();
  const unsigned long missing = SendToMissingWindow();
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(missing, 0u) << "no X window with the keyboard";
  char id[32];
  std::snprintf(id, sizeof id, "resource 0x%lx", missing);
  EXPECT_NE(said.find("BadWindow"), std::string::npos) << said;
  EXPECT_NE(said.find("request 25.0"), std::string::npos) << said;  // X_SendEvent
  EXPECT_NE(said.find(id), std::string::npos) << said;

  ASSERT_TRUE(Shell("xdotool mousemove 350 220 click 1"));
  ASSERT_TRUE(PumpUntil([&] { return !downs.empty(); }, 10000));
  EXPECT_EQ(downs[0], (TPoint{200, 100}));
}

}  // namespace
