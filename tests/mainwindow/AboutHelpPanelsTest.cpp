// The about panel and the help panel in the main window, headless with the
// controllable clock, on the skin and the help page of a fresh
// `rivo-admin init`: the about panel's layout at both design resolutions,
// its version, its animation and what stops it; the help page opened at the
// "Pacjent" section. Screenshots go to <build>/review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/shell/AboutPanel.h"
#include "app/shell/FontStyles.h"
#include "app/shell/HelpPanel.h"
#include "app/shell/MainForm.h"
#include "app/shell/MainFormUnit.h"
#include "app/shell/MainScreenFrame.h"
#include "platform/window/Headless.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/FontsContainer.h"
#include "shared/ui/GraphicButton.h"
#include "shared/ui/GraphicGroup.h"
#include "shared/ui/GraphicHtmlView.h"
#include "shared/ui/GraphicImage.h"
#include "shared/ui/GraphicLabel.h"
#include "shared/ui/GraphicTabControl.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/PngFile.h"
#include "tests/support/NoMainFormData.h"
#include "tests/support/TempDir.h"

namespace {

using shell::AboutPanel;
using shell::TMainForm;

std::unique_ptr<TBitmap> Shot(const platform::PixelView& view) {
  auto shot = std::make_unique<TBitmap>(view.width, view.height, pf24bit);
  for (int y = 0; y < view.height; ++y)
    for (int x = 0; x < view.width; ++x) {
      const uint32_t p = view.At(x, y);
      shot->SetPixel(x, y, static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16)));
    }
  return shot;
}

bool Dark(TColor c) { return (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 110; }

// The longest run of dark rows in one of the first columns of a text that
// begins with an upright stem: the height of its first capital.
int CapitalHeight(const TBitmap& shot, const TRect& r) {
  int first = -1;
  for (int x = r.Left; x < r.Right && first < 0; ++x)
    for (int y = r.Top; y < r.Bottom; ++y)
      if (Dark(shot.GetPixel(x, y))) {
        first = x;
        break;
      }
  int best = 0;
  for (int x = first; first >= 0 && x < first + 3; ++x)
    for (int y = r.Top, run = 0; y < r.Bottom; ++y) {
      run = Dark(shot.GetPixel(x, y)) ? run + 1 : 0;
      best = std::max(best, run);
    }
  return best;
}

class AboutHelpPanelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    installation = new rivo::test::TempDir;
    ASSERT_EQ(rivo::test::CopyCachedAdminInstallation("init", "init", installation->Path() / "Rivo"), "");
  }
  static void TearDownTestSuite() {
    delete installation;
    installation = nullptr;
  }
  void SetUp() override { ::setenv("RIVO_HOME", Home().c_str(), 1); }
  void TearDown() override {
    window.reset();
    if (started) FinaliseMainFormUnit();
    started = false;
    platform::headless::SetMonitors({});
    ::unsetenv("RIVO_HOME");
  }
  static std::filesystem::path Home() { return installation->Path() / "Rivo"; }
  void Start(int w, int h) {
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    InitialiseMainFormUnit();
    started = true;
    screen = std::make_unique<CScreen>();
    shell::RegisterFontStyles(GetFontsContainer(), *screen);
    window = rivo::test::ShowMainFormWithoutData(*screen);
  }
  void ClickOn(const CGraphicComponent* c) {
    const TRect r = c->AbsoluteRect();
    platform::headless::Click(window->Handle(), r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    platform::ProcessMessages();
  }
  void Save(const std::string& name) {
    platform::ProcessMessages();
    rivo::test::SavePng(*Shot(window->Window().Surface()), rivo::test::ReviewFolder() / name);
  }
  bool SectionsVisible() const {
    for (int i = 0; i < AboutPanel::kSectionCount; ++i)
      if (!window->About()->Section(i)->Visible()) return false;
    return true;
  }
  bool SectionsHidden() const {
    for (int i = 0; i < AboutPanel::kSectionCount; ++i)
      if (window->About()->Section(i)->Visible()) return false;
    return true;
  }

  static inline rivo::test::TempDir* installation = nullptr;
  std::unique_ptr<CScreen> screen;
  std::unique_ptr<TMainForm> window;
  bool started = false;
};

TEST_F(AboutHelpPanelsTest, AboutLayoutAtBothResolutions) {
  for (auto [w, h, column, gap, gapY] : {std::tuple{1280, 1024, 520, 10, 10}, std::tuple{1024, 768, 416, 8, 7}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Start(w, h);
    AboutPanel* about = window->About();
    ASSERT_TRUE(about);
    ClickOn(window->Frame()->AboutButton());
    ASSERT_TRUE(about->Panel()->Visible());
    EXPECT_FALSE(window->Frame()->Tabs()->Visible());
    CGraphicGroup* panel = about->Panel();
    EXPECT_EQ(panel->Left(), window->Frame()->Tabs()->Left());
    EXPECT_EQ(panel->Width(), window->Frame()->Tabs()->Width());
    EXPECT_EQ(panel->Top(), static_cast<int>(76 * screen->scaleY));
    EXPECT_EQ(panel->Height(), static_cast<int>(930 * screen->scaleY));
    // Two columns of one width with one gap, centred in the panel.
    const CGraphicGroup* first = about->Section(0);
    const CGraphicGroup* product = about->Section(9);
    EXPECT_EQ(first->Width(), column);
    EXPECT_EQ(product->Width(), column);
    EXPECT_EQ(first->Left(), panel->Width() / 2 - column - gap / 2);
    EXPECT_EQ(product->Left(), first->Left() + column + gap);
    EXPECT_EQ(product->Top(), first->Top());
    const CGraphicGroup* ninth = about->Section(8);
    EXPECT_EQ(product->Height(), ninth->Top() + ninth->Height() - first->Top());
    // Stacked from gy down at one gap, gy at most (less where the column
    // would push the back button off the panel), the button one gap below.
    EXPECT_EQ(first->Top(), gapY);
    const int stackGap = about->Section(1)->Top() - first->Top() - first->Height();
    EXPECT_GE(stackGap, 0);
    EXPECT_LE(stackGap, gapY);
    for (int i = 1; i < 9; ++i) {
      EXPECT_EQ(about->Section(i)->Left(), first->Left()) << i;
      EXPECT_EQ(about->Section(i)->Top(), about->Section(i - 1)->Top() + about->Section(i - 1)->Height() + stackGap)
          << i;
    }
    EXPECT_EQ(about->BackButton()->Top(), ninth->Top() + ninth->Height() + stackGap);
    EXPECT_LE(about->BackButton()->Top() + about->BackButton()->Height(), panel->Height());
    // The labels stay inside their sections.
    for (int i = 0; i < AboutPanel::kSectionCount; ++i) {
      const CGraphicGroup* s = about->Section(i);
      for (int c = 0; c < s->ChildCount(); ++c) {
        const CGraphicComponent* e = s->Child(c);
        EXPECT_GE(e->Left(), 0) << i;
        EXPECT_LE(e->Left() + e->Width(), s->Width()) << i << " element " << c;
        EXPECT_LE(e->Top() + e->Height(), s->Height()) << i << " element " << c;
      }
    }
    // The texts are large enough to read at each size: the capitals of the
    // sections that begin with an upright stem (Ilustracje, Nagrania,
    // Fonogesty, Projekt), measured on the screen as the stem's dark rows.
    platform::ProcessMessages();
    const std::unique_ptr<TBitmap> shot = Shot(window->Window().Surface());
    for (int i : {2, 5, 6, 8}) {
      const TRect r = about->Section(i)->Child(1)->AbsoluteRect();
      EXPECT_GE(CapitalHeight(*shot, r), w == 1280 ? 12 : 9) << "section " << i + 1;
    }
    const std::wstring version = about->VersionLabel()->Text;
    EXPECT_EQ(version.rfind(L"Wersja Zenara ", 0), 0u) << platform::WideToUtf8(version);
    EXPECT_EQ(std::count(version.begin(), version.end(), L'.'), 3);
    Save("about-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    ClickOn(about->BackButton());
    EXPECT_FALSE(about->Panel()->Visible());
    EXPECT_TRUE(window->Frame()->Tabs()->Visible());
    TearDown();
    SetUp();
  }
}

TEST_F(AboutHelpPanelsTest, AnimationFramesTheirTimesAndWhatStopsIt) {
  Start(1280, 1024);
  AboutPanel* about = window->About();
  window->Frame()->ToggleAboutPanel();
  EXPECT_FALSE(about->AnimationTimer());
  ClickOn(about->Section(1));
  ASSERT_TRUE(about->AnimationTimer());
  EXPECT_TRUE(SectionsHidden());
  EXPECT_TRUE(about->AnimationImage()->Visible());
  Save("about-animation.png");
  // Frames 1, 2, 3, 4, 5, 0, 1 at 0 to 6 s; a click meanwhile changes nothing.
  const int expected[] = {0, 1, 2, 3, 4, 5, 6};
  for (int second = 0; second < 7; ++second) {
    SCOPED_TRACE(second);
    EXPECT_EQ(about->FrameIndex(), expected[second]);
    EXPECT_TRUE(about->AnimationImage()->Visible());
    const CGraphicImage* image = about->AnimationImage();
    EXPECT_EQ(image->Left(), about->Panel()->Width() / 2 - image->Width() / 2);
    if (second == 2) {
      about->StartAboutAnimation();
      EXPECT_EQ(about->FrameIndex(), 2);
    }
    platform::headless::RunFor(1000);
  }
  EXPECT_TRUE(SectionsVisible());
  EXPECT_FALSE(about->AnimationImage()->Visible());
  EXPECT_FALSE(about->AnimationTimer()->Enabled());

  // Played again from the first picture; hiding the panel stops it and
  // shows the sections, not the picture, when it comes back.
  about->StartAboutAnimation();
  EXPECT_EQ(about->FrameIndex(), 0);
  platform::headless::RunFor(1000);
  window->Frame()->ToggleAboutPanel();
  EXPECT_FALSE(about->AnimationTimer()->Enabled());
  window->Frame()->ToggleAboutPanel();
  EXPECT_TRUE(SectionsVisible());
  EXPECT_FALSE(about->AnimationImage()->Visible());

  // Closing the help panel stops it as well.
  about->StartAboutAnimation();
  window->Frame()->ToggleAboutPanel();  // the tabs back, so help can open
  about->StartAboutAnimation();
  ASSERT_TRUE(about->AnimationTimer()->Enabled());
  window->Help()->ToggleHelp();
  window->Help()->ToggleHelp();
  EXPECT_FALSE(about->AnimationTimer()->Enabled());
  EXPECT_TRUE(SectionsVisible());
}

TEST_F(AboutHelpPanelsTest, AFrameMissingAtTheStartStopsAtOnce) {
  // The first frame's pictures moved aside for this case only.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
    const std::string name = entry.path().filename().string();
    if (name.find("bSt_1_") == std::string::npos) continue;
    moved.emplace_back(entry.path(), entry.path().string() + ".aside");
  }
  ASSERT_FALSE(moved.empty());
  for (const auto& [from, to] : moved) std::filesystem::rename(from, to);
  Start(1280, 1024);
  AboutPanel* about = window->About();
  window->Frame()->ToggleAboutPanel();
  about->StartAboutAnimation();
  EXPECT_TRUE(SectionsVisible());
  EXPECT_FALSE(about->AnimationTimer()->Enabled());
  EXPECT_FALSE(about->AnimationImage()->Visible());
  for (const auto& [from, to] : moved) std::filesystem::rename(to, from);
}

TEST_F(AboutHelpPanelsTest, HelpOnThePatientsTabShowsThePatientSection) {
  ASSERT_TRUE(std::filesystem::is_regular_file(Home() / "Help" / "help.html")) << "init installs no help page";
  Start(1280, 1024);
  EXPECT_EQ(window->HelpContext(), 8);
  ClickOn(window->Frame()->HelpButton());
  CGraphicHtmlView* view = window->Help()->Browser();
  EXPECT_FALSE(view->Visible());
  platform::headless::RunFor(150);
  ASSERT_TRUE(view->Visible());
  EXPECT_EQ(view->PageName(), L"help.html");
  EXPECT_EQ(view->FirstVisibleAnchor(), "pacjent");
  Save("help-pacjent.png");
  ClickOn(window->Help()->CloseButton());
  EXPECT_TRUE(window->Frame()->Tabs()->Visible());
  window->Frame()->Tabs()->SetTabIndex(shell::kTabWyniki);
  ClickOn(window->Frame()->HelpButton());
  platform::headless::RunFor(150);
  EXPECT_EQ(view->FirstVisibleAnchor(), "wyniki");
}

}  // namespace
