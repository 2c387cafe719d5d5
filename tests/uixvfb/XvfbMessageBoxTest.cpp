// The system's message box in a real window on an X server (run by
// run-under-xvfb.sh): a full-screen test screen, a No/Yes box over it, the
// screen darkened behind the box, and the box answered with the keyboard
// through xdotool ("c" first, which does nothing without a Cancel button,
// then "t" for Yes); the pointer moving over the frozen screen leaves it up.
// The screenshot is kept for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/forms/Form.h"
#include "platform/graphics/Canvas.h"
#include "platform/window/Desktop.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/BitmapFunctions.h"
#include "shared/skin/Screen.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/PixelShade.h"
#include "shared/ui/ShowMessagesExtended.h"
#include "tests/support/PumpUntil.h"

using namespace platform;
using rivo::test::PumpUntil;

namespace {

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// A button picture: a filled rectangle with its caption.
std::unique_ptr<CTransBitmap> ButtonPicture(TColor colour, const UnicodeString& caption) {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateColor(110, 44);
  TCanvas* c = picture->Color()->Canvas();
  c->Brush.Color = colour;
  c->FillRect(TRect{0, 0, 110, 44});
  c->Font.Name = L"Tahoma";
  c->Font.Height = -20;
  c->Font.Color = clWhite;
  c->Brush.Style = bsClear;
  c->TextOut(30, 10, caption);
  return picture;
}

TColor ShownPixel(TForm& form, int x, int y) {
  const uint32_t p = form.Window().Surface().At(x, y);
  return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

TEST(XvfbMessageBox, BoxOverADarkenedScreenAnsweredWithTheKeyboard) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through run-under-xvfb.sh";
  StartWindowSystem(WindowBackend::Sdl);
  CFontsContainer& fonts = GetFontsContainer();
  fonts.AddStyle(L"def.label", L"Tahoma", -28, clBlack, 0);
  fonts.AddStyle(L"msg.label.caption", L"Tahoma", -24, 0x202020, 0);
  fonts.AddStyle(L"msg.label.msg", L"Tahoma", -20, 0x202020, 0);
  CScreen screen;
  ASSERT_EQ(screen.initFailed, 0);

  // The test screen: a full-screen window with a few coloured areas.
  TForm host(WindowOptions{L"Rivo", {}, true});
  CGraphicForm form(&host);
  form.SetBackgroundColor(0xE8D8C0);
  const TColor colours[] = {0x3050D0, 0x30A040, 0xC06020, 0x20A0E0};
  for (int i = 0; i < 4; ++i) {
    auto* tile = new CGraphicLabel(&form);
    tile->SetBounds(80 + i * 290, 120, 250, 300);
    tile->SetBackgroundColor(colours[i]);
    tile->Text = L"Ćwiczenie " + std::to_wstring(i + 1);
    tile->SetAlignment(kAlignCenter | kAlignMiddle);
  }
  auto* title = new CGraphicLabel(&form);
  title->SetBounds(80, 40, 1100, 50);
  title->SetTransparent(true);
  title->Text = L"Ekran testowy okna komunikatu";

  auto background = CreateBitmap24(420, 240);
  TCanvas* c = background->Canvas();
  c->Brush.Color = 0x506080;
  c->FillRect(TRect{0, 0, 420, 240});
  c->Brush.Color = 0xF6CF6D;
  c->FillRect(TRect{6, 6, 414, 234});
  auto no = ButtonPicture(0x3030C0, L"Nie");
  auto yes = ButtonPicture(0x30A030, L"Tak");
  auto other = ButtonPicture(0x808080, L"OK");
  const TPoint okAt{155, 170}, noAt{60, 170}, yesAt{250, 170}, cancelAt{155, 170};
  const TRect captionRect{20, 14, 400, 50}, messageRect{30, 60, 390, 160};
  ShowMessagesExtended box;
  box.Init(&host, &form, &screen, 0xF6CF6D, background.get(), 20, 20, 400, 220, other.get(), other.get(),
           other.get(), nullptr, no.get(), no.get(), no.get(), nullptr, yes.get(), yes.get(), yes.get(), nullptr,
           other.get(), other.get(), other.get(), nullptr, &okAt, &noAt, &yesAt, &cancelAt, &captionRect,
           &messageRect, false);
  box.SetCaptionStyle(L"msg.label.caption");
  box.SetMessageStyle(L"msg.label.msg");
  box.MaxMediaWidth = screen.usableWidth;
  box.MaxMediaHeight = screen.usableHeight;
  box.MessageBrightness = -25;
  ASSERT_EQ(box.GetInitLevel(), 3);

  host.Show();
  // Waits are on events (active, painted); the bounds only end a probe that
  // went wrong. Only "nothing happened" is judged after a pause.
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == host.Handle(); }, 30000));
  PumpUntil([&] { return host.Window().UpdateRect().IsEmpty(); }, 30000);
  const TColor tileBefore = ShownPixel(host, 200, 300);

  bool darkened = false;
  bool stayedAfterC = false;
  bool stayedOverScreen = false;
  PostCall(0, {}, [&] {
    TForm* boxForm = box.BoxForm();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == boxForm->Handle(); }, 30000));
    PumpUntil([&] { return host.Window().UpdateRect().IsEmpty() && boxForm->Window().UpdateRect().IsEmpty(); }, 30000);
    TBitmap expected(1, 1, pf24bit);
    expected.SetPixel(0, 0, tileBefore);
    ShadePicture(&expected, -25, -25);
    darkened = ShownPixel(host, 200, 300) == expected.GetPixel(0, 0);
    if (const char* folder = std::getenv("RIVO_REVIEW")) {
      std::filesystem::create_directories(folder);
      const std::string shot = std::string(folder) + "/message-box.png";
      EXPECT_TRUE(Shell("import -window root " + shot));
      EXPECT_TRUE(std::filesystem::exists(shot));
    }
    // The pointer wandering over the frozen screen is no answer, though with
    // no window manager the X server may move the keyboard focus after it.
    ASSERT_TRUE(Shell("xdotool mousemove 100 800 sleep 0.2 mousemove 1200 100"));
    PumpUntil([] { return false; }, 500);
    stayedOverScreen = boxForm->Visible();
    // With the pointer over the box, as a user's would be.
    const TPoint middle = boxForm->Window().ClientToScreen({boxForm->Width() / 2, boxForm->Height() / 2});
    ASSERT_TRUE(Shell("xdotool mousemove " + std::to_string(middle.X) + " " + std::to_string(middle.Y) + " key c"));
    PumpUntil([] { return false; }, 500);
    stayedAfterC = boxForm->Visible();
    ASSERT_TRUE(Shell("xdotool key t"));
  });
  // Should the keys never arrive, the box closes as Cancel instead of hanging.
  const uintptr_t rescue = SetSystemTimer(20000, [&](uintptr_t) { box.CloseMessage(0); });
  const int result = box.ShowMessage(L"Koniec ćwiczenia", L"Czy zakończyć ćwiczenie i zapisać wynik?", 4, 0);
  KillSystemTimer(rescue);
  EXPECT_EQ(result, 6);
  EXPECT_TRUE(darkened);
  EXPECT_TRUE(stayedAfterC);
  EXPECT_TRUE(stayedOverScreen);
  EXPECT_FALSE(form.Locked());
}

}  // namespace
