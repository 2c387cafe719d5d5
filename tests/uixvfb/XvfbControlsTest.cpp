// One of each control in a real window on an X server (run by
// run-under-xvfb.sh): xdotool clicks the button, the check box, a radio
// button, a tab and the scroll bar and types into the edit; each control
// must have reacted, and the screenshot is kept for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/forms/Form.h"
#include "platform/graphics/Canvas.h"
#include "platform/window/Desktop.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/TransBitmap.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/GraphicTabControl.h"
#include "tests/support/PumpUntil.h"

using namespace platform;
using rivo::test::PumpUntil;

namespace {

// True only when the command ran and exited with 0. A command ending in "&" returns at once, so
// there it says only that the shell started it.
bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// The picture belongs to the caller; the controls in the test are handed its bare pointer with
// get().
std::unique_ptr<CTransBitmap> Picture(int width, int height, TColor colour) {
  auto picture = std::make_unique<CTransBitmap>();
  picture->CreateColor(width, height);
  TCanvas* c = picture->Color()->Canvas();
  c->Brush.Color = colour;
  c->FillRect(TRect{0, 0, width, height});
  return picture;
}

// xdotool clicks the middle of the component.
bool ClickOn(const CGraphicComponent* c) {
  // The point is taken from the component's current size and turned into screen coordinates, which
  // xdotool works in: a 90 x 30 button is hit at its own (45, 15).
  const TPoint p = c->ClientToScreen(c->Width() / 2, c->Height() / 2);
  // True means only that xdotool ran. The click itself arrives as window messages, so each call
  // has to be followed by a PumpUntil on its effect.
  return Shell("xdotool mousemove " + std::to_string(p.X) + " " + std::to_string(p.Y) + " click 1");
}

TEST(XvfbControls, EachControlReactsToTheMouseAndTheKeyboard) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through run-under-xvfb.sh";
  StartWindowSystem(WindowBackend::Sdl);
  CFontsContainer& fonts = GetFontsContainer();
  for (const wchar_t* name : {L"def.label", L"def.group", L"def.button", L"def.checkbox", L"def.radiobutton",
                              L"def.edit", L"def.tabcontrol"})
    fonts.AddStyle(name, L"Tahoma", -16, clBlack, 0);

  // The window sits at the screen's origin and is 420 x 300, so the 430 x 310 crop at the end
  // holds all of it with ten pixels to spare.
  TForm host(WindowOptions{L"Kontrolki", {0, 0, 420, 300}, false});
  CGraphicForm form(&host);
  form.SetBackgroundColor(0xE0E0E0);

  auto* group = new CGraphicGroup(&form);
  group->SetBounds(5, 5, 410, 290);
  group->SetBackgroundColor(0xE0E0E0);
  group->SetFrameColor(0x808080);
  group->SetBorderWidth(1);
  group->Caption = L"Ćwiczenie";
  auto* label = new CGraphicLabel(group);
  label->SetBounds(15, 30, 60, 24);
  label->Text = L"Imię:";
  label->SetAlignment(kAlignLeft | kAlignMiddle);
  auto* edit = new CGraphicEdit(group);
  edit->SetBounds(80, 30, 180, kAutoCoordinate);
  auto* button = new CGraphicButton(group, L"Dalej");
  button->SetBounds(15, 70, 90, 30);
  button->SetBackgroundColor(0xC0C0C0);
  // A counter, not a flag: the wait below asks for exactly 1.
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  auto* check = new CGraphicCheckRadio(group, 0);
  check->SetBounds(15, 115, 140, 20);
  check->Caption = L"Głośno";
  auto* first = new CGraphicCheckRadio(group, 1);
  first->SetBounds(15, 145, 140, 20);
  first->Caption = L"Wolno";
  // Checked from the start, so that finding it at 0 later proves that the click on the second
  // button cleared it.
  first->SetChecked(1);
  auto* second = new CGraphicCheckRadio(group, 1);
  second->SetBounds(15, 170, 140, 20);
  second->Caption = L"Szybko";
  auto picture = Picture(48, 48, 0x3060C0);
  auto* image = new CGraphicImage(group);
  // Deliberately smaller than the 48 x 48 picture; the width read at the end must be the picture's
  // 48, not this 10.
  image->SetBounds(200, 70, 10, 10);
  image->SetBitmap(picture.get());
  auto thumb = Picture(16, 24, 0x606060), thumbActive = Picture(16, 24, 0x303030), up = Picture(16, 16, 0x909090),
       upActive = Picture(16, 16, 0x707070), down = Picture(16, 16, 0x909090), downActive = Picture(16, 16, 0x707070);
  auto* bar = new CGraphicScrollBar(group, 1);
  bar->SetBounds(380, 30, 16, 160);
  bar->SetBitmaps(thumb.get(), thumbActive.get(), up.get(), upActive.get(), down.get(), downActive.get());
  // The position starts at 0, so one click on the down arrow must make it 1.
  bar->SetRange(0, 10, 0);
  auto* tabs = new CGraphicTabControl(group);
  tabs->SetBounds(15, 220, 380, 30);
  tabs->SetBackgroundColor(0xD0D0D0);
  tabs->AddTab(L"Pacjent", nullptr, kAutoCoordinate, nullptr);
  tabs->AddTab(L"Wyniki", nullptr, kAutoCoordinate, nullptr);
  // The first tab is selected to begin with, so index 1 can only come from the click.
  tabs->SetTabIndex(0);

  host.Show();
  // Waits are on events (active, painted, the click's effect); the bounds
  // only end a probe that went wrong.
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == host.Handle(); }, 30000));
  PumpUntil([&] { return host.Window().UpdateRect().IsEmpty(); }, 30000);

  // The edit must hold the focus before any key is sent, or the letters would go elsewhere; hence
  // both steps are asserted.
  ASSERT_TRUE(ClickOn(edit));
  ASSERT_TRUE(PumpUntil([&] { return form.Focused() == edit; }, 30000));
  // Sent to the background so that the loop below can handle each letter as it comes, 60 ms apart,
  // while xdotool is still typing.
  ASSERT_TRUE(Shell("xdotool type --delay 60 'Ola' &"));
  // The result is not looked at here, because the comparison after it fails on a short text and
  // prints what did arrive.
  PumpUntil([&] { return edit->GetText().size() >= 3; }, 30000);
  EXPECT_EQ(edit->GetText(), L"Ola");

  ASSERT_TRUE(ClickOn(button));
  EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }, 30000));
  ASSERT_TRUE(ClickOn(check));
  EXPECT_TRUE(PumpUntil([&] { return check->Checked() == 1; }, 30000));
  ASSERT_TRUE(ClickOn(second));
  EXPECT_TRUE(PumpUntil([&] { return second->Checked() == 1; }, 30000));
  EXPECT_EQ(first->Checked(), 0);
  // ClickOn would hit the middle of the whole 380-pixel strip, so the second tab's own middle is
  // worked out: its left edge plus half its width, and 15 as half of the strip's height of 30.
  const TPoint secondTab = tabs->ClientToScreen(tabs->TabX(1) + tabs->Tab(1)->Width() / 2, 15);
  ASSERT_TRUE(Shell("xdotool mousemove " + std::to_string(secondTab.X) + " " + std::to_string(secondTab.Y) +
                    " click 1"));
  EXPECT_TRUE(PumpUntil([&] { return tabs->TabIndex() == 1; }, 30000));
  // Aimed at the down arrow rather than the bar's middle: the bar is 16 x 160 and the arrow's
  // picture 16 x 16, so (8, 152) is eight pixels in from the side and from the bottom.
  const TPoint barDown = bar->ClientToScreen(8, bar->Height() - 8);
  ASSERT_TRUE(Shell("xdotool mousemove " + std::to_string(barDown.X) + " " + std::to_string(barDown.Y) +
                    " click 1"));
  EXPECT_TRUE(PumpUntil([&] { return bar->Position == 1; }, 30000));
  EXPECT_EQ(image->Width(), 48);

  // Let the last paints reach the screen, then keep the picture.
  ASSERT_TRUE(Shell("xdotool mousemove 1000 900"));
  // The condition is never true, so messages are handled for the full 300 ms; the pointer's move
  // away is then dealt with before the update rectangle is checked.
  PumpUntil([] { return false; }, 300);
  PumpUntil([&] { return host.Window().UpdateRect().IsEmpty(); }, 30000);
  const char* folder = std::getenv("RIVO_SCREENSHOTS");
  if (folder) {
    std::filesystem::create_directories(folder);
    const std::string shot = std::string(folder) + "/controls.png";
    EXPECT_TRUE(Shell("import -window root -crop 430x310+0+0 " + shot));
    EXPECT_TRUE(std::filesystem::exists(shot));
  }
}

}  // namespace
