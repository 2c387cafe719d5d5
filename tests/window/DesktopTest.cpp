// The desktop services: presenting, the caret, the cursor, the clipboard and the
// screen metrics.
#include <gtest/gtest.h>

#include "platform/window/Desktop.h"
#include "tests/window/RecordingWindow.h"

using namespace platform;
using rivo::test::HeadlessTest;
using rivo::test::RecordingWindow;

namespace {

class Desktop : public HeadlessTest {};

// A back buffer of one colour, as the toolkit's display manager would hand over.
struct Buffer {
  Buffer(int w, int h, uint32_t pixel) : width(w), height(h), pixels(static_cast<size_t>(w) * h, pixel) {}
  // The view borrows the pixels, so the Buffer has to outlive it. The last value is the row length
  // in bytes, four to a pixel.
  PixelView View() { return PixelView{reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4}; }
  int width, height;
  std::vector<uint32_t> pixels;
};

TEST_F(Desktop, PresentCopiesTheRectangleClippedToWindowAndSource) {
  RecordingWindow w;
  Buffer blue(100, 50, 0xFF0000FFu);  // B, G, R, A = FF, 00, 00, FF
  // The rectangle reaches past the 100 x 50 source, so only columns 90 to 99 and rows 40 to 49 may
  // be copied.
  w->Present(blue.View(), TRect{90, 40, 200, 200});
  // Looks at the window's live pixels, not a copy: the second Present below is seen through this
  // same view.
  PixelView shown = w->Surface();
  EXPECT_EQ(shown.width, 1280);
  EXPECT_EQ(shown.data[(40 * 1280 + 90) * 4], 0xFF);  // blue byte first
  EXPECT_EQ(shown.At(99, 49), 0xFF0000FFu);
  EXPECT_EQ(shown.At(100, 49), 0xFF000000u);  // beyond the source
  EXPECT_EQ(shown.At(89, 45), 0xFF000000u);   // outside the rectangle
  EXPECT_EQ(shown.At(95, 39), 0xFF000000u);
  // The negative corner is cut off, leaving columns and rows 0 to 4.
  w->Present(blue.View(), TRect{-10, -10, 5, 5});
  EXPECT_EQ(shown.At(0, 0), 0xFF0000FFu);
}

TEST_F(Desktop, CaretIsInvertedIntoTheWindowAndBlinks) {
  RecordingWindow w;
  Buffer white(1280, 1024, 0xFFFFFFFFu);
  w->Present(white.View(), TRect{0, 0, 1280, 1024});
  ASSERT_TRUE(CreateCaret(w.Id(), 2, 10));
  ASSERT_TRUE(SetCaretPos(50, 60));
  EXPECT_FALSE(GetCaretState().shown);  // created hidden
  EXPECT_EQ(w->Surface().At(50, 60), 0xFFFFFFFFu);
  ASSERT_TRUE(ShowCaret(w.Id()));
  // A 2 x 10 caret at (50, 60) covers columns 50 to 51 and rows 60 to 69; this is its last pixel,
  // and column 52 is the first beyond it.
  EXPECT_EQ(w->Surface().At(51, 69), 0xFF000000u);
  EXPECT_EQ(w->Surface().At(52, 60), 0xFFFFFFFFu);

  // Presenting over it keeps it drawn, and the pixels beside it untouched.
  w->Present(white.View(), TRect{45, 55, 51, 75});
  EXPECT_EQ(w->Surface().At(50, 60), 0xFF000000u);
  EXPECT_EQ(w->Surface().At(51, 60), 0xFF000000u);

  // One blink step takes 530 ms: the first removes the caret from the pixels, the second draws it
  // again.
  headless::RunFor(530);
  EXPECT_FALSE(GetCaretState().drawn);
  EXPECT_EQ(w->Surface().At(50, 60), 0xFFFFFFFFu);
  headless::RunFor(530);
  EXPECT_TRUE(GetCaretState().drawn);

  // Hidden twice, shown once: still hidden.
  HideCaret(w.Id());
  HideCaret(w.Id());
  ShowCaret(w.Id());
  EXPECT_FALSE(GetCaretState().shown);
  EXPECT_EQ(w->Surface().At(50, 60), 0xFFFFFFFFu);
  // Evens out the second hide, so the caret is back.
  ShowCaret(w.Id());
  EXPECT_TRUE(GetCaretState().drawn);
  ASSERT_TRUE(DestroyCaret());
  // Destroying a drawn caret must also restore the pixels under it.
  EXPECT_EQ(w->Surface().At(50, 60), 0xFFFFFFFFu);
  EXPECT_EQ(GetCaretState().window, 0u);
  EXPECT_FALSE(DestroyCaret());
}

TEST_F(Desktop, CursorCounterShapeAndClipping) {
  EXPECT_EQ(ShowCursor(false), -1);
  EXPECT_EQ(ShowCursor(false), -2);
  EXPECT_EQ(ShowCursor(true), -1);
  EXPECT_EQ(ShowCursor(true), 0);
  SetCursorShape(CursorShape::Hand);
  EXPECT_EQ(GetCursorShape(), CursorShape::Hand);

  RecordingWindow w;
  const TRect clip{100, 100, 200, 150};
  ClipCursor(&clip);
  EXPECT_EQ(GetCursorPos(), (TPoint{100, 100}));  // moved inside
  // The clip's right and bottom edges lie outside it, so (500, 10) is held to (199, 100), both in
  // the position and in the message the window gets.
  headless::MouseMove(w.Id(), 500, 10);
  ProcessMessages();
  EXPECT_EQ(GetCursorPos(), (TPoint{199, 100}));
  EXPECT_EQ(w.messages.back().lParam, MakeLParam(199, 100));
  TRect got;
  EXPECT_TRUE(GetClipCursor(got));
  EXPECT_EQ(got, clip);
  ClipCursor(nullptr);
  EXPECT_FALSE(GetClipCursor(got));
  // Emptied so that the check below sees only what SetCursorPos causes: one mouse move, delivered
  // once messages are processed, though the position changes at once.
  w.messages.clear();
  SetCursorPos(TPoint{700, 800});
  EXPECT_EQ(GetCursorPos(), (TPoint{700, 800}));
  ProcessMessages();
  ASSERT_EQ(w.Numbers(), std::vector<uint32_t>{WM_MOUSEMOVE});
  EXPECT_EQ(w.messages[0].lParam, MakeLParam(700, 800));
}

TEST_F(Desktop, ClipboardTextAndScreenMetrics) {
  SetClipboardText(L"Źdźbło\r\ntrawy");
  EXPECT_EQ(GetClipboardText(), L"Źdźbło\r\ntrawy");
  EXPECT_EQ(ScreenWidth(), 1280);
  EXPECT_EQ(ScreenHeight(), 1024);
  // Two monitors side by side: the screen width must be the primary's 1024, not the 2048 of both.
  // Set before the window is made, as its bounds come from the primary.
  headless::SetMonitors({TRect{0, 0, 1024, 768}, TRect{1024, 0, 2048, 768}});
  EXPECT_EQ(Monitors().size(), 2u);
  EXPECT_EQ(ScreenWidth(), 1024);
  // A full-screen window covers the primary monitor.
  RecordingWindow w;
  EXPECT_EQ(w->Bounds(), (TRect{0, 0, 1024, 768}));
}

}  // namespace
