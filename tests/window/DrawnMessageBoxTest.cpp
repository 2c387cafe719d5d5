// The layout of the drawn plain box on small and large screens.
#include <gtest/gtest.h>

#include "platform/PlainMessage.h"
#include "platform/window/Desktop.h"
#include "platform/window/DrawnMessageBox.h"
#include "platform/window/Headless.h"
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

}  // namespace
