// The main screen's frame on a headless full-screen window: its layout at
// the two design resolutions, the page colour as it is drawn, the quit
// question on Esc and on the quit button, the tab change and the panels
// that take the tabs' place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/MainScreenFrame.h"
#include "platform/forms/Form.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/DisplayManager.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicComboBox.h"
#include "shared/ui/GraphicEdit.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicTabControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/ui/ControlsFixture.h"
#include "tests/ui/ListFixture.h"

namespace {

using rivo::test::Picture;
using shell::MainScreenFrame;

constexpr int kVkEscape = 0x1B;

struct Box {
  // The defaulted comparison checks the members one by one, so a single EXPECT_EQ covers place and
  // size together, and the stream operator below lets a failed check print both boxes in figures.
  int left, top, width, height;
  bool operator==(const Box&) const = default;
};

Box BoundsOf(const CGraphicComponent* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << ")";
}

// Skin pictures of distinct sizes, so a button placed by the wrong
// neighbour's width shows.
struct SkinSizes {
  // The four button widths differ from each other within one set, while buttonH is shared: the top
  // bar is a single row, so only the widths decide where each neighbour lands.
  int patientW, patientH;
  int quitW, helpW, aboutW, optionsW, buttonH;
};

// Assigning replaces whatever picture the member held, so Build needs no files from an
// installation to fill the skin.
void Fill(CAppBitmaps::Picture& member, int w, int h, TColor colour) { member = Picture(w, h, colour, 255); }

// The pictures come as pointers to members, so one call gives all four pictures of a button the
// same size and its bounds cannot depend on which of them is in use.
void FillButton(CAppBitmaps& skin, CAppBitmaps::Picture CAppBitmaps::*n, CAppBitmaps::Picture CAppBitmaps::*o,
                CAppBitmaps::Picture CAppBitmaps::*p, CAppBitmaps::Picture CAppBitmaps::*d, int w, int h) {
  for (auto member : {n, o, p, d}) Fill(skin.*member, w, h, clWhite);
}

class MainScreenFrameTest : public ::testing::Test {
 protected:
  // Takes things down in the reverse of the order Build made them: the frame was given the form
  // and the skin, and the form was given the host, so each goes before what it was built on. A
  // second call finds only empty pointers, which matters because the layout test calls this itself
  // and the framework calls it again afterwards.
  void TearDown() override {
    frame.reset();
    form.reset();
    host.reset();
    skin.reset();
    platform::headless::SetMonitors({});
  }

  // Expects nothing left from an earlier Build, since each assignment below would destroy an old
  // object while the ones built on it still stand. The monitor is set before CScreen is made,
  // because the scale used for the pictures and the layout has to be that of w by h.
  void Build(int w, int h, const SkinSizes& sizes) {
    rivo::test::RegisterControlStyles();
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    screen = std::make_unique<CScreen>();
    skin = std::make_unique<CAppBitmaps>(screen.get());
    Fill(skin->lPacjent, sizes.patientW, sizes.patientH, clBlue);
    // The cast cuts toward zero, as the expected layout does: at 1024 x 768 the width is 470 * 0.8
    // = 376 and the height 50 * 0.75 = 37.5, which gives 37.
    Fill(skin->patientNameBackground, static_cast<int>(470 * screen->scaleX), static_cast<int>(50 * screen->scaleY),
         clWhite);
    FillButton(*skin, &CAppBitmaps::bExit_n, &CAppBitmaps::bExit_o, &CAppBitmaps::bExit_p, &CAppBitmaps::bExit_d,
               sizes.quitW, sizes.buttonH);
    FillButton(*skin, &CAppBitmaps::bHelp_n, &CAppBitmaps::bHelp_o, &CAppBitmaps::bHelp_p, &CAppBitmaps::bHelp_d,
               sizes.helpW, sizes.buttonH);
    FillButton(*skin, &CAppBitmaps::bAbout_n, &CAppBitmaps::bAbout_o, &CAppBitmaps::bAbout_p, &CAppBitmaps::bAbout_d,
               sizes.aboutW, sizes.buttonH);
    FillButton(*skin, &CAppBitmaps::bOptions_n, &CAppBitmaps::bOptions_o, &CAppBitmaps::bOptions_p,
               &CAppBitmaps::bOptions_d, sizes.optionsW, sizes.buttonH);
    Fill(skin->tabcontrol_coverl, 20, 4, clGray);
    // The tab pictures' height of 54 is not scaled, and it returns in the layout table as the
    // height of the tab row at both resolutions.
    for (auto* tab : {&skin->tabcontrol_tab, &skin->tabcontrol_tabe, &skin->tabcontrol_taba})
      Fill(*tab, 50, 54, clSilver);
    for (auto* icon : {&skin->tabcontrol_pacjent, &skin->tabcontrol_wyniki, &skin->tabcontrol_zasoby,
                       &skin->tabcontrol_dodatki})
      Fill(*icon, 80, 30, clNavy);

    host = std::make_unique<TForm>(platform::WindowOptions{L"Rivo", {}, true});
    form = std::make_unique<CGraphicForm>(host.get());
    // Each hook only adds a word to calls, so a test can check which hooks ran and also in what
    // order. The lambdas hold the fixture, which outlives the frame.
    MainScreenFrame::Hooks hooks;
    hooks.stopPreviewVideos = [this] { calls.push_back("stop videos"); };
    hooks.closeMainWindow = [this] { calls.push_back("close"); };
    hooks.setHelpContext = [this](int c) { calls.push_back("help " + std::to_string(c)); };
    hooks.reselectAddOn = [this] { calls.push_back("reselect add-on"); };
    hooks.stopAboutAnimation = [this] { calls.push_back("stop animation"); };
    frame = std::make_unique<MainScreenFrame>(form.get(), *skin, std::move(hooks));
    frame->Layout(*screen, skin->unitX);
    frame->Tabs()->SetTabIndex(shell::kTabPacjent);
    // Drops whatever the layout and the first tab selection recorded, so that a test sees only the
    // calls it causes itself.
    calls.clear();
  }
  // Build leaves the window hidden. Tests that send input or read a drawn pixel call this first,
  // and the queue is run so that the messages from showing are handled before they go on.
  void Show() {
    host->Show();
    platform::ProcessMessages();
  }
  std::vector<CGraphicButton*> TopBar() const {
    return {frame->AboutButton(), frame->QuitButton(), frame->HelpButton(), frame->OptionsButton()};
  }

  std::unique_ptr<CScreen> screen;
  std::unique_ptr<CAppBitmaps> skin;
  std::unique_ptr<TForm> host;
  std::unique_ptr<CGraphicForm> form;
  std::unique_ptr<MainScreenFrame> frame;
  std::vector<std::string> calls;
};

TEST_F(MainScreenFrameTest, LayoutAtTheTwoDesignResolutions) {
  // The top bar is laid from the right edge inwards. At 1280 the quit button ends 10 short of the
  // edge, 1280 - 10 - 60 = 1210, then help stands at 1210 - 50 = 1160, about at 1160 - 40 = 1120
  // and options at 1120 - 30 = 1090. At 1024 the margin is 10 * 0.8 = 8, so quit stands at 1024 -
  // 8 - 48 = 968. The page begins where the tab row ends: 90 + 54 = 144, and 67 + 54 = 121.
  const struct {
    int w, h;
    SkinSizes sizes;
    Box root, picture, nameField, nameEdit, quit, help, about, options, tabs, page;
  } cases[] = {
      {1280, 1024, {120, 60, 60, 50, 40, 30, 70},
       {0, 0, 1280, 1024}, {15, 10, 120, 60}, {140, 10, 470, 50}, {10, 6, 450, 38},
       {1210, 10, 60, 70}, {1160, 10, 50, 70}, {1120, 10, 40, 70}, {1090, 10, 30, 70},
       {17, 90, 1248, 54}, {17, 144, 1248, 864}},
      // sx 0.8 and sy 0.75: every product is cut toward zero, a sum after
      // the addition (the edit: 376 - 16.0000002 gives 359).
      {1024, 768, {96, 45, 48, 40, 32, 24, 56},
       {0, 0, 1024, 768}, {12, 7, 96, 45}, {112, 7, 376, 37}, {8, 4, 359, 28},
       {968, 7, 48, 56}, {928, 7, 40, 56}, {896, 7, 32, 56}, {872, 7, 24, 56},
       {13, 67, 998, 54}, {13, 121, 998, 634}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Build(c.w, c.h, c.sizes);
    EXPECT_EQ(BoundsOf(frame->Root()), c.root);
    EXPECT_EQ(BoundsOf(frame->PatientPicture()), c.picture);
    EXPECT_EQ(BoundsOf(frame->NameField()), c.nameField);
    EXPECT_EQ(BoundsOf(frame->PatientName()), c.nameEdit);
    EXPECT_EQ(BoundsOf(frame->QuitButton()), c.quit);
    EXPECT_EQ(BoundsOf(frame->HelpButton()), c.help);
    EXPECT_EQ(BoundsOf(frame->AboutButton()), c.about);
    EXPECT_EQ(BoundsOf(frame->OptionsButton()), c.options);
    EXPECT_EQ(BoundsOf(frame->Tabs()), c.tabs);
    // Hidden pages are measured too: all of them must fill the same place, or a tab change would
    // make the content jump.
    for (int tab = 0; tab < shell::kMainTabCount; ++tab) EXPECT_EQ(BoundsOf(frame->Page(tab)), c.page) << tab;
    // The next round builds over the same members, so the first round's objects have to go in the
    // right order here, before Build overwrites them.
    TearDown();
  }
}

TEST_F(MainScreenFrameTest, TabsInOrderWithOnlyTheFirstPageShownInThePageColour) {
  Build(1280, 1024, {120, 60, 60, 50, 40, 30, 70});
  Show();
  CGraphicTabControl* tabs = frame->Tabs();
  ASSERT_EQ(tabs->TabCount(), 4);
  const wchar_t* captions[] = {L"Pacjent", L"Wyniki", L"Zasoby", L"Dodatki"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tabs->Tab(i)->Caption(), captions[i]);
    EXPECT_EQ(tabs->Tab(i)->Page(), frame->Page(i));
    // Only the page of the selected tab may be visible, since all pages share one rectangle and
    // would otherwise cover each other.
    EXPECT_EQ(frame->Page(i)->Visible(), i == 0) << i;
    EXPECT_EQ(frame->Page(i)->BackgroundColor(), 0xF6CF6D);
  }
  EXPECT_EQ(tabs->TabIndex(), 0);
  EXPECT_FALSE(frame->PatientName()->Enabled());
  // What the screen shows inside the page is the light blue (stored 0x00BBGGRR).
  EXPECT_EQ(form->DisplayManager()->BackBuffer()->GetPixel(600, 600), 0xF6CF6D);
}

// Esc over an open drop-down list closes the list, nothing picked, as a
// press outside it does; only the next Esc asks.
TEST_F(MainScreenFrameTest, EscClosesAnOpenDropDownListBeforeItAsks) {
  // Build registers the control styles only, so the list's styles are added here before the combo
  // box is made.
  rivo::test::RegisterListStyles();
  Build(1280, 1024, {120, 60, 60, 50, 40, 30, 70});
  auto* combo = new CGraphicComboBox(frame->Page(0));
  combo->AddItem(L"jeden", nullptr);
  combo->AddItem(L"dwa", nullptr);
  combo->DropDownList->SetSelectedIndex(0);
  // The height is left to the combo box, which is why the click below aims at the middle of its
  // actual rectangle and not at fixed figures.
  combo->SetBounds(100, 100, 200, kAutoCoordinate);
  Show();
  rivo::test::MessageRecorder messages(platform::kIdNo);
  const TRect r = combo->AbsoluteRect();
  platform::headless::MouseMove(host->Handle(), r.Left + 20, (r.Top + r.Bottom) / 2);
  platform::headless::Click(host->Handle(), r.Left + 20, (r.Top + r.Bottom) / 2);
  platform::ProcessMessages();
  ASSERT_TRUE(combo->IsOpen());
  combo->DropDownList->SetSelectedIndex(1);  // moved inside the open list
  platform::headless::PressKey(host->Handle(), kVkEscape);
  platform::ProcessMessages();
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(form->Popup(), nullptr);
  // Row 0 was selected before the list opened and row 1 only while it was open, so 0 here shows
  // that Esc took the move back.
  EXPECT_EQ(combo->DropDownList->selectedIndex, 0);
  platform::headless::PressKey(host->Handle(), kVkEscape);
  platform::ProcessMessages();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, L"Czy chcesz zamknąć program?");
}

TEST_F(MainScreenFrameTest, EscAndTheQuitButtonAskBeforeClosing) {
  Build(1280, 1024, {120, 60, 60, 50, 40, 30, 70});
  Show();
  rivo::test::MessageRecorder messages(platform::kIdNo);
  platform::headless::PressKey(host->Handle(), kVkEscape);
  platform::ProcessMessages();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, L"Zakończenie pracy.");
  EXPECT_EQ(messages.Messages()[0].text, L"Czy chcesz zamknąć program?");
  EXPECT_EQ(messages.Messages()[0].flags, platform::kMbYesNo);
  // The videos are stopped even though the answer was No, so the stop does not depend on the
  // answer; only closing does.
  EXPECT_EQ(calls, (std::vector<std::string>{"stop videos"}));  // No changes nothing else

  // The answer is already Yes when the letter key is pressed, so a question wrongly raised by it
  // would show both in the message count and as an early "close" in calls.
  messages.SetAnswer(platform::kIdYes);
  platform::headless::PressKey(host->Handle(), 'A');
  platform::ProcessMessages();
  EXPECT_EQ(messages.Messages().size(), 1u);  // other keys pass on
  const Box quit = BoundsOf(frame->QuitButton());
  // Clicks the button's centre: 1210 + 60 / 2 = 1240 across and 10 + 70 / 2 = 45 down.
  platform::headless::Click(host->Handle(), quit.left + quit.width / 2, quit.top + quit.height / 2);
  platform::ProcessMessages();
  EXPECT_EQ(messages.Messages().size(), 2u);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop videos", "stop videos", "close"}));
}

TEST_F(MainScreenFrameTest, ChangingTabsSetsTheHelpPageAndReopensTheAddOnPanel) {
  Build(1280, 1024, {120, 60, 60, 50, 40, 30, 70});
  // Build leaves tab 0 selected, so visiting it last makes every step a real change. Each one
  // stops the videos and then sets the help page; tab 3 alone goes on to reselect the add-on,
  // after its help page is set.
  for (int tab : {1, 2, 3, 0}) frame->Tabs()->SetTabIndex(tab);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop videos", "help 1", "stop videos", "help 7", "stop videos",
                                             "help 6", "reselect add-on", "stop videos", "help 8"}));
}

TEST_F(MainScreenFrameTest, AboutAndOptionsPanelsTakeThePlaceOfTheTabs) {
  Build(1280, 1024, {120, 60, 60, 50, 40, 30, 70});
  // Starting from tab 2 and not the first one shows that closing a panel returns to the page the
  // user left.
  frame->Tabs()->SetTabIndex(2);
  auto* about = new CGraphicGroup(frame->Root());
  auto* options = new CGraphicGroup(frame->Root());
  // Both panels are hidden before the frame gets them, so the first toggle of each is an opening
  // one.
  about->SetVisible(false);
  options->SetVisible(false);
  frame->SetAboutPanel(about);
  frame->SetOptionsPanel(options);
  // Forgets the calls made by the change to tab 2, which would otherwise stand before those of the
  // panel.
  calls.clear();

  frame->ToggleAboutPanel();
  EXPECT_TRUE(about->Visible());
  EXPECT_FALSE(frame->Tabs()->Visible());
  EXPECT_FALSE(frame->Page(2)->Visible());
  // The whole top bar is off while the panel is up, the panel's own button included, so the other
  // panel cannot be opened on top of it from there.
  for (auto* b : TopBar()) EXPECT_FALSE(b->Enabled());
  frame->ToggleAboutPanel();
  EXPECT_FALSE(about->Visible());
  EXPECT_TRUE(frame->Tabs()->Visible());
  EXPECT_TRUE(frame->Page(2)->Visible());
  for (auto* b : TopBar()) EXPECT_TRUE(b->Enabled());
  // Opening and closing together make just these two calls. No help page is set on the way back,
  // as the tabs reappear without a tab change.
  EXPECT_EQ(calls, (std::vector<std::string>{"stop videos", "stop animation"}));

  frame->ToggleOptionsPanel();
  EXPECT_TRUE(options->Visible());
  EXPECT_FALSE(frame->Tabs()->Visible());
  EXPECT_FALSE(frame->Tabs()->Enabled());
  EXPECT_FALSE(frame->Page(2)->Visible());
  for (auto* b : TopBar()) EXPECT_FALSE(b->Enabled());
  frame->ToggleOptionsPanel();
  EXPECT_FALSE(options->Visible());
  EXPECT_TRUE(frame->Tabs()->Enabled());
  EXPECT_TRUE(frame->Page(2)->Visible());
  for (auto* b : TopBar()) EXPECT_TRUE(b->Enabled());
  // The selection itself stayed at 2 through both panels; only visibility and the enabled state
  // were switched.
  EXPECT_EQ(frame->Tabs()->TabIndex(), 2);
}

}  // namespace
