// The help panel on the main screen's frame, headless with the controllable
// clock: the page of each help context under the program folder, the view
// kept hidden until the page is laid out and the help timer ticked, the
// context across closing and reopening, and a missing page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/HelpPanel.h"
#include "app/shell/MainScreenFrame.h"
#include "platform/forms/Form.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicHtmlView.h"
#include "shared/ui/GraphicTabControl.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ControlsFixture.h"

namespace {

using rivo::test::Picture;
using shell::HelpPanel;
using shell::MainScreenFrame;

// The project's own help page, as rivo-admin installs it.
std::filesystem::path ProjectHelpPage() {
  const char* source = std::getenv("RIVO_TEST_SOURCE");
  return std::filesystem::path(source ? source : ".") / "Help" / "help.html";
}

class HelpPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rivo::test::RegisterControlStyles();
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    screen = std::make_unique<CScreen>();
    skin = std::make_unique<CAppBitmaps>(screen.get());
    for (auto* p : {&skin->bCofnij_n, &skin->bCofnij_o, &skin->bCofnij_p, &skin->bCofnij_d, &skin->bHelp_n,
                    &skin->bHelp_o, &skin->bHelp_p, &skin->bHelp_d, &skin->bAbout_n, &skin->bAbout_o,
                    &skin->bAbout_p, &skin->bAbout_d, &skin->bExit_n, &skin->bExit_o, &skin->bExit_p,
                    &skin->bExit_d, &skin->bOptions_n, &skin->bOptions_o, &skin->bOptions_p, &skin->bOptions_d})
      *p = Picture(60, 40, clWhite, 255);
    for (auto* p : {&skin->suwak1, &skin->suwak1light, &skin->suwak2, &skin->suwak2light, &skin->suwak3,
                    &skin->suwak3light})
      *p = Picture(24, 24, clGray, 255);
    for (auto* tab : {&skin->tabcontrol_tab, &skin->tabcontrol_tabe, &skin->tabcontrol_taba})
      *tab = Picture(50, 54, clSilver, 255);
    std::filesystem::create_directories(installation.Path() / "Help");
    std::filesystem::copy_file(ProjectHelpPage(), installation.Path() / "Help" / "help.html");

    host = std::make_unique<TForm>(platform::WindowOptions{L"Rivo", {}, true});
    form = std::make_unique<CGraphicForm>(host.get());
    MainScreenFrame::Hooks frameHooks;
    frameHooks.toggleHelp = [this] { help->ToggleHelp(); };
    frame = std::make_unique<MainScreenFrame>(form.get(), *skin, std::move(frameHooks));
    frame->Layout(*screen, skin->unitX);
    frame->Tabs()->SetTabIndex(shell::kTabPacjent);
    HelpPanel::Hooks hooks;
    hooks.stopPreviewVideos = [this] { calls.push_back("stop videos"); };
    hooks.stopAboutAnimation = [this] { calls.push_back("stop animation"); };
    hooks.programFolder = [this] { return folder; };
    folder = installation.Path();
    help = std::make_unique<HelpPanel>(*frame, *skin, *screen, 10, 10, std::move(hooks));
    host->Show();
    platform::ProcessMessages();
  }
  void TearDown() override {
    help.reset();
    frame.reset();
    form.reset();
    host.reset();
  }
  void ClickHelpButton() {
    const TRect r = frame->HelpButton()->AbsoluteRect();
    platform::headless::Click(host->Handle(), r.Left + 5, r.Top + 5);
    platform::ProcessMessages();
  }
  void ClickClose() {
    const TRect r = help->CloseButton()->AbsoluteRect();
    platform::headless::Click(host->Handle(), r.Left + 5, r.Top + 5);
    platform::ProcessMessages();
  }
  // Opens help and lets the page appear.
  void OpenAndWait() {
    help->ToggleHelp();
    platform::headless::RunFor(150);
  }
  bool TopBarEnabled() const {
    for (auto* b : {frame->AboutButton(), frame->QuitButton(), frame->HelpButton(), frame->OptionsButton()})
      if (!b->Enabled()) return false;
    return true;
  }

  rivo::test::TempDir installation;
  std::filesystem::path folder;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<CAppBitmaps> skin;
  std::unique_ptr<TForm> host;
  std::unique_ptr<CGraphicForm> form;
  std::unique_ptr<MainScreenFrame> frame;
  std::unique_ptr<HelpPanel> help;
  std::vector<std::string> calls;
};

TEST_F(HelpPanelTest, ThePanelTakesTheTabsPlaceAndItsViewWaitsForLayoutAndTheTimer) {
  EXPECT_FALSE(help->Panel()->Visible());
  EXPECT_EQ(help->HelpContext(), 0u);
  // The panel over the tabs' place: their left and width, 76 and 930 high.
  EXPECT_EQ(help->Panel()->Left(), frame->Tabs()->Left());
  EXPECT_EQ(help->Panel()->Width(), frame->Tabs()->Width());
  EXPECT_EQ(help->Panel()->Top(), 76);
  EXPECT_EQ(help->Panel()->Height(), 930);
  EXPECT_EQ(help->CloseButton()->Top() + help->CloseButton()->Height(), 930);

  help->SetHelpContext(8);
  ClickHelpButton();
  EXPECT_TRUE(help->Panel()->Visible());
  EXPECT_FALSE(frame->Tabs()->Visible());
  EXPECT_FALSE(frame->Page(shell::kTabPacjent)->Visible());
  EXPECT_FALSE(TopBarEnabled());
  EXPECT_EQ(calls, (std::vector<std::string>{"stop videos"}));
  // Laid out, but not shown before the timer's first tick.
  EXPECT_EQ(help->Browser()->PageName(), L"help.html");
  EXPECT_FALSE(help->Browser()->Visible());
  platform::headless::RunFor(99);
  EXPECT_FALSE(help->Browser()->Visible());
  platform::headless::RunFor(2);
  EXPECT_TRUE(help->Browser()->Visible());
  EXPECT_FALSE(help->Timer().Enabled());
  EXPECT_EQ(help->Browser()->FirstVisibleAnchor(), "pacjent");

  ClickClose();
  EXPECT_FALSE(help->Panel()->Visible());
  EXPECT_FALSE(help->Browser()->Visible());
  EXPECT_TRUE(frame->Tabs()->Visible());
  EXPECT_TRUE(frame->Page(shell::kTabPacjent)->Visible());
  EXPECT_TRUE(TopBarEnabled());
  EXPECT_EQ(calls, (std::vector<std::string>{"stop videos", "stop animation"}));
}

// The text of the page's section that starts at the element with `id`, up
// to the next element that carries an id, without its tags and with its
// heading; empty when no element has that id.
std::string SectionText(const std::string& page, const std::string& id) {
  const size_t at = page.find("id=\"" + id + "\"");
  if (at == std::string::npos) return {};
  const size_t from = page.find('>', at) + 1;
  const size_t next = page.find(" id=\"", from);
  const std::string html = page.substr(from, next == std::string::npos ? std::string::npos : next - from);
  std::string text;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag && !(c == ' ' && (text.empty() || text.back() == ' ')) && c != '\n') text += c;
  }
  return text;
}

TEST_F(HelpPanelTest, EveryContextOpensASectionThatSaysWhatItsScreenDoes) {
  // 1 to 12 the main screens, 13 the odd-one-out's panel, 14 the caption panel's.
  const char* anchors[] = {"",        "wyniki", "terapia-memory", "terapia-test", "terapia-cwiczenia",
                           "terapia-pokaz", "terapia", "zasoby", "pacjent", "obsluga", "wymagania",
                           "wprowadzenie", "szablony", "terapia-wybieranie", "terapia-podpisywanie"};
  std::ifstream in(installation.Path() / "Help" / "help.html", std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (unsigned context = 1; context <= HelpPanel::kLastContext; ++context) {
    SCOPED_TRACE(anchors[context]);
    EXPECT_EQ(HelpPanel::PageOfContext(context), L"/Help/help.html#" + platform::Utf8ToWide(anchors[context]));
    // More than a heading: a few sentences of what the screen is for.
    EXPECT_GE(SectionText(page, anchors[context]).size(), 300u) << SectionText(page, anchors[context]);
    help->SetHelpContext(context);
    OpenAndWait();
    CGraphicHtmlView* view = help->Browser();
    const int top = view->AnchorTop(anchors[context]);
    ASSERT_GE(top, 0) << "the page lacks the anchor";
    // At the top of the view, or as near as the page's end lets it come.
    EXPECT_EQ(view->ScrollTop(), std::min(top, view->PageHeight() - view->Height()));
    EXPECT_TRUE(view->Visible());
    help->ToggleHelp();
  }
  EXPECT_EQ(HelpPanel::PageOfContext(0), L"/Help/help.html");
  EXPECT_EQ(HelpPanel::PageOfContext(HelpPanel::kLastContext + 1), L"");

  // Beyond the last context the panel opens empty and says nothing.
  rivo::test::MessageRecorder messages;
  help->SetHelpContext(HelpPanel::kLastContext + 1);
  OpenAndWait();
  EXPECT_TRUE(help->Panel()->Visible());
  EXPECT_FALSE(help->Browser()->Visible());
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(HelpPanelTest, TheContextSurvivesClosingAndReopening) {
  help->SetHelpContext(1);
  OpenAndWait();
  help->ToggleHelp();
  EXPECT_EQ(help->HelpContext(), 1u);
  OpenAndWait();
  EXPECT_EQ(help->Browser()->FirstVisibleAnchor(), "wyniki");
}

TEST_F(HelpPanelTest, AMissingPageIsReportedAndTheCloseButtonStillWorks) {
  std::filesystem::remove(installation.Path() / "Help" / "help.html");
  rivo::test::MessageRecorder messages;
  help->SetHelpContext(8);
  ClickHelpButton();
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, L"Help error");
  EXPECT_EQ(messages.Messages()[0].text, L"Nie można otworzyć pliku pomocy.");
  EXPECT_EQ(messages.Messages()[0].flags, platform::kMbOk);
  platform::headless::RunFor(300);
  EXPECT_TRUE(help->Panel()->Visible());
  EXPECT_FALSE(help->Browser()->Visible());
  ClickClose();
  EXPECT_FALSE(help->Panel()->Visible());
  EXPECT_TRUE(frame->Tabs()->Visible());
  EXPECT_TRUE(TopBarEnabled());
}

}  // namespace
