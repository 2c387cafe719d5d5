// The layout of the drawn plain box on small and large screens, and its
// hold on the windows behind it while it is up.
#include <gtest/gtest.h>

#include "platform/PlainMessage.h"
#include "platform/graphics/Bitmap.h"
#include "platform/window/Desktop.h"
#include "platform/window/DrawnMessageBox.h"
#include "platform/window/Headless.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowSystem.h"
#include "tests/window/RecordingWindow.h"

using namespace platform;
using rivo::test::HeadlessTest;

namespace {

class DrawnMessageBox : public HeadlessTest {};

// Texts of start-up failures: a long path without a blank, a long English
// engine message, a long caption, a file name with no separator at all.
TEST_F(DrawnMessageBox, LongTextsWrapInsideTheScreen) {
  const UnicodeString folder = L"/home/terapeuta/Dokumenty/gabinet-logopedyczny/instalacje/rivo-2026/zapasowa/";
  const UnicodeString path = folder + folder + folder + L"rivo.od";
  const struct {
    const wchar_t* caption;
    UnicodeString text;
  } texts[] = {
      {L"Rivo", L"Nie można odnaleźć pliku bazy danych " + path + L"."},
      {L"Rivo", L"Nie można otworzyć bazy danych: " + path + L": database disk image is malformed (11) " + path},
      {L"Błąd bardzo długiego tytułu okna, który sam nie mieści się na ekranie, choćby był największy z możliwych",
       L"Krótki tekst."},
      {L"Rivo", UnicodeString(400, L'W')},
  };
  for (const TRect screen : {TRect{0, 0, 1024, 768}, TRect{0, 0, 1280, 1024}, TRect{1280, 0, 2304, 768}}) {
    headless::SetMonitors({screen});
    for (const auto& t : texts) {
      const TRect box = DrawnMessageBoxBounds(t.caption, t.text, kMbOk | kMbIconError);
      EXPECT_GE(box.Left, screen.Left + 16) << screen.Width() << " " << WideToUtf8(t.text);
      EXPECT_LE(box.Right, screen.Right - 16) << screen.Width() << " " << WideToUtf8(t.text);
      EXPECT_GE(box.Top, screen.Top) << WideToUtf8(t.text);
      EXPECT_LE(std::abs((box.Left + box.Right) - (screen.Left + screen.Right)), 1);
    }
  }
  // A short text keeps its small box.
  headless::SetMonitors({TRect{0, 0, 1024, 768}});
  EXPECT_LE(DrawnMessageBoxBounds(L"Rivo", L"Czy chcesz zamknąć program?", kMbYesNo).Width(), 400);
}

// Blanks at the start of a line are the text's own (a line of counts set
// out under its heading): the line is drawn that far in, not flush left.
TEST_F(DrawnMessageBox, LeadingBlanksOfALineAreKept) {
  headless::SetMonitors({TRect{0, 0, 1024, 768}});
  const auto inkLeft = [](const UnicodeString& line) {
    const std::unique_ptr<TBitmap> picture = DrawnMessageBoxPicture(L"Rivo", line, kMbOk);
    // Below the caption's band, above the button.
    int left = picture->Width();
    for (int y = 45; y < picture->Height() - 60; ++y)
      for (int x = 4; x < picture->Width() / 2; ++x)
        if ((picture->GetPixel(x, y) & 0xFFFFFF) != 0xEDF7FA) left = std::min(left, x);  // not paper
    return left;
  };
  const int flush = inkLeft(L"wybrano   0 wymagane   1");
  const int indented = inkLeft(L"          wybrano   0 wymagane   1");
  EXPECT_LT(flush, 30);
  EXPECT_GT(indented, flush + 25);
}

// Up, the box is the only window that takes input: a click or a key meant
// for the window behind is dropped, and that window takes input again once
// the box is answered.
TEST_F(DrawnMessageBox, WhileUpNothingBehindItTakesInput) {
  rivo::test::RecordingWindow behind;
  const auto inputOf = [&behind] {
    std::vector<uint32_t> input;
    for (uint32_t m : behind.Numbers())
      if (m == WM_LBUTTONDOWN || m == WM_LBUTTONUP || m == WM_KEYDOWN || m == WM_CHAR) input.push_back(m);
    return input;
  };
  std::vector<uint32_t> behindWhileUp{0};
  PostCall(0, {}, [&] {
    const WindowId box = behind.Id() + 1;  // the window made next
    headless::Click(behind.Id(), 10, 10);
    headless::PressKey(behind.Id(), 'X');
    ProcessMessages();
    behindWhileUp = inputOf();
    headless::PressKey(box, VK_RETURN);
  });
  EXPECT_EQ(ShowDrawnMessageBox(L"Mało zasobów.", L"Należy wybrać więcej zasobów.", kMbOk), kIdOk);
  EXPECT_TRUE(behindWhileUp.empty());
  headless::Click(behind.Id(), 10, 10);
  ProcessMessages();
  EXPECT_EQ(inputOf(), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

}  // namespace
