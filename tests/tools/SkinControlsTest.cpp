// The generated skin handed to the toolkit controls the way the screens hand
// it over: each control accepts its picture set (a missing required picture
// raises), the pictures of one state family match in size, and the tab strip
// builds its framed tabs from the skin's nine-slice sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/forms/Form.h"
#include "platform/window/Headless.h"
#include "platform/window/WindowSystem.h"
#include "shared/skin/AppBitmaps.h"
#include "shared/skin/ResourceManagerBitmaps.h"
#include "shared/skin/Screen.h"
#include "shared/ui/GraphicCheckRadio.h"
#include "shared/ui/GraphicForm.h"
#include "shared/ui/GraphicScrollBar.h"
#include "shared/ui/GraphicTabControl.h"
#include "tests/support/InstallationCache.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TempDir.h"

namespace {

// A null picture, or one without a colour bitmap, counts as a mismatch, so the callers can pass
// pointers straight from the skin and a picture that was never loaded fails the check instead of
// crashing it. Only the colour bitmaps are measured.
bool SameSize(const CTransBitmap* a, const CTransBitmap* b) {
  return a && b && a->Color() && b->Color() && a->Color()->Width() == b->Color()->Width() &&
         a->Color()->Height() == b->Color()->Height();
}

// Each test gets its own installation, the headless window system and a host form. The environment
// variable and the monitor list are process-wide, so TearDown has to put both back.
class SkinControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // `init` once per build; each test works on its own copy.
    const rivo::test::CachedInstallation init = rivo::test::CachedAdminInstallation("init", "init");
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which
    // therefore has to cope with a null host.
    ASSERT_EQ(init.outcome.status, 0) << init.outcome.output;
    ASSERT_TRUE(rivo::test::CopyInstallation(init, dir.Path() / "Rivo"));
    ::setenv("RIVO_HOME", (dir.Path() / "Rivo").c_str(), 1);
    // Started before the host form is made, so that the form is created on the headless backend.
    platform::StartWindowSystem(platform::WindowBackend::Headless);
    host = std::make_unique<TForm>(platform::WindowOptions{L"test", {0, 0, 400, 300}, false});
  }
  void TearDown() override {
    // The fixture object outlives TearDown, so without this reset the host would be destroyed only
    // after RIVO_HOME and the monitor are gone.
    host.reset();
    ::unsetenv("RIVO_HOME");
    platform::headless::SetMonitors({});
  }
  // CScreen takes no size, so w and h reach it only through the monitor list, which must be set
  // before it is constructed.
  static CScreen Screen(int w, int h) {
    platform::headless::SetMonitors({TRect{0, 0, w, h}});
    return CScreen();
  }
  // Thumb, then the two end buttons, each with its pointer-over twin.
  static void HandScrollBar(CGraphicScrollBar& bar, CTransBitmap* thumb, CTransBitmap* thumbLight,
                            CTransBitmap* first, CTransBitmap* firstLight, CTransBitmap* second,
                            CTransBitmap* secondLight) {
    // The assertion returns from this helper only: after a raise the size checks below are
    // skipped, but the calling test goes on with its next control.
    ASSERT_NO_THROW(bar.SetBitmaps(thumb, thumbLight, first, firstLight, second, secondLight));
    EXPECT_TRUE(SameSize(thumb, thumbLight));
    EXPECT_TRUE(SameSize(first, firstLight));
    EXPECT_TRUE(SameSize(second, secondLight));
  }
  rivo::test::TempDir dir;
  std::unique_ptr<TForm> host;
};

TEST_F(SkinControlsTest, MainSetFillsCheckBoxRadioScrollBarAndTabPictureSets) {
  // Everything is rebuilt for each screen size; at the end of a round the form goes first, then
  // the skin, then the screen.
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 1024}, std::pair{1600, 1200}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    // The skin is given this object's address, so it is declared first and destroyed last.
    const CScreen screen = Screen(w, h);
    CAppBitmaps skin(&screen);
    ASSERT_NO_THROW(skin.Load());
    // Made after the skin so its controls go before the pictures they borrow.
    auto form = std::make_unique<CGraphicForm>(host.get());

    // The patient dialog's radio buttons, in the order it hands them over.
    auto& radio = *new CGraphicCheckRadio(form.get(), 1);
    // Nine picture places follow the flag. As the small sets below show, they begin with the
    // checked and unchecked pictures for up, pointer-over and disabled. Here the disabled pair and
    // the last three places are null, which must not raise.
    ASSERT_NO_THROW(radio.SetBitmaps(true, skin.r2.get(), skin.r1.get(), skin.r4.get(), skin.r3.get(), nullptr,
                                     nullptr, nullptr, nullptr, nullptr));
    // Three comparisons tie all four pictures to one size.
    EXPECT_TRUE(SameSize(skin.r2.get(), skin.r1.get()) && SameSize(skin.r4.get(), skin.r3.get()) &&
                SameSize(skin.r2.get(), skin.r4.get()));

    // Small radio buttons and tick check boxes of the settings panels.
    auto& smallRadio = *new CGraphicCheckRadio(form.get(), 1);
    ASSERT_NO_THROW(smallRadio.SetBitmaps(true, skin.crUpCheckedSmall.get(), skin.crUpUncheckedSmall.get(),
                                          skin.crEnterCheckedSmall.get(), skin.crEnterUncheckedSmall.get(),
                                          skin.crDisableCheckedSmall.get(), skin.crDisableUncheckedSmall.get(),
                                          nullptr, nullptr, nullptr));
    // The second constructor argument is 0 for the tick boxes and 1 for the radio buttons.
    auto& tick = *new CGraphicCheckRadio(form.get(), 0);
    ASSERT_NO_THROW(tick.SetBitmaps(true, skin.cbTickUpCheckedSmall.get(), skin.cbTickUpUncheckedSmall.get(),
                                    skin.cbTickEnterCheckedSmall.get(), skin.cbTickEnterUncheckedSmall.get(),
                                    skin.cbTickDisabledCheckedSmall.get(), skin.cbTickDisabledUncheckedSmall.get(),
                                    nullptr, nullptr, nullptr));
    auto& optionsTick = *new CGraphicCheckRadio(form.get(), 0);
    ASSERT_NO_THROW(optionsTick.SetBitmaps(true, skin.cbTickUpChecked.get(), skin.cbTickUpUnchecked.get(),
                                           skin.cbTickEnterChecked.get(), skin.cbTickEnterUnchecked.get(),
                                           nullptr, nullptr, nullptr, nullptr, nullptr));
    // The checked up picture is the reference; the other five of the set are measured against it.
    for (CTransBitmap* p : {skin.crUpUncheckedSmall.get(), skin.crEnterCheckedSmall.get(),
                            skin.crEnterUncheckedSmall.get(), skin.crDisableCheckedSmall.get(),
                            skin.crDisableUncheckedSmall.get()})
      EXPECT_TRUE(SameSize(skin.crUpCheckedSmall.get(), p));
    for (CTransBitmap* p : {skin.cbTickUpUncheckedSmall.get(), skin.cbTickEnterCheckedSmall.get(),
                            skin.cbTickEnterUncheckedSmall.get(), skin.cbTickDisabledCheckedSmall.get(),
                            skin.cbTickDisabledUncheckedSmall.get()})
      EXPECT_TRUE(SameSize(skin.cbTickUpCheckedSmall.get(), p));

    // Vertical and horizontal bars: the middle piece is the thumb.
    auto& vertical = *new CGraphicScrollBar(form.get(), 0);
    // The pieces are not handed over in the order of their numbers: suwak2 goes first as the
    // thumb, then suwak1 and suwak3 as the ends.
    HandScrollBar(vertical, skin.suwak2.get(), skin.suwak2light.get(), skin.suwak1.get(), skin.suwak1light.get(),
                  skin.suwak3.get(), skin.suwak3light.get());
    auto& horizontal = *new CGraphicScrollBar(form.get(), 1);
    HandScrollBar(horizontal, skin.suwak2h.get(), skin.suwak2hlight.get(), skin.suwak1h.get(),
                  skin.suwak1hlight.get(), skin.suwak3h.get(), skin.suwak3hlight.get());

    // The main tab strip: its skin, centres and numbers, then the four tabs.
    auto& tabs = *new CGraphicTabControl(form.get());
    tabs.SetBounds(0, 0, 400, 54);
    // The stretchable middle of a tab's frame, given as left, top, right, bottom: columns 20 to 24
    // and rows 20 to 29. A source 60 pixels wide would thus keep 55 columns at their own size.
    const TRect tabCentre{20, 20, 25, 30};
    const TRect activeCentre{20, 23, 25, 25};
    // The plain tab and the "tabe" picture share one centre, while "taba" has its own, only two
    // rows high. The 16 is the space on either side of an icon, which the width check below relies
    // on.
    tabs.SetBitmaps(true, skin.tabcontrol_coverl.get(), skin.tabcontrol_tab.get(), &tabCentre,
                    skin.tabcontrol_tabe.get(), &tabCentre, skin.tabcontrol_taba.get(), &activeCentre, 16, 8, -8);
    for (const auto& [caption, icon] :
         {std::pair{L"Pacjent", skin.tabcontrol_pacjent.get()}, std::pair{L"Wyniki", skin.tabcontrol_wyniki.get()},
          std::pair{L"Zasoby", skin.tabcontrol_zasoby.get()}, std::pair{L"Dodatki", skin.tabcontrol_dodatki.get()}}) {
      CGraphicTabControl::CTab* tab = tabs.AddTab(caption, icon, kAutoCoordinate, nullptr);
      // The picture is read straight after AddTab, with no painting between, so it has to be built
      // by then. The two assertions also guard the dereferences that follow.
      ASSERT_NE(tab->NormalPicture(), nullptr) << caption;
      ASSERT_NE(tab->NormalPicture()->Color(), nullptr) << caption;
      // An icon 40 pixels wide gives a tab of 40 + 2 * 16 = 72.
      EXPECT_EQ(tab->Width(), icon->Color()->Width() + 2 * 16) << caption;
      EXPECT_EQ(tab->NormalPicture()->Color()->Width(), tab->Width()) << caption;
      // The stretched frame needs room for its fixed corners.
      EXPECT_GE(tab->Width(), skin.tabcontrol_tab->Color()->Width() - (tabCentre.Right - tabCentre.Left));
    }
  }
}

// The resource manager loads its pictures through a skin class of its own, so its sets are tried
// separately, at one screen size.
TEST_F(SkinControlsTest, ResourceManagerSetFillsScrollBarAndTickPictureSets) {
  const CScreen screen = Screen(1280, 1024);
  CZarzadzanieZasobamiBitmaps skin(&screen);
  ASSERT_NO_THROW(skin.Load());
  auto form = std::make_unique<CGraphicForm>(host.get());
  auto& vertical = *new CGraphicScrollBar(form.get(), 0);
  HandScrollBar(vertical, skin.suwak2.get(), skin.suwak2light.get(), skin.suwak1.get(), skin.suwak1light.get(),
                skin.suwak3.get(), skin.suwak3light.get());
  auto& horizontal = *new CGraphicScrollBar(form.get(), 1);
  HandScrollBar(horizontal, skin.suwak2h.get(), skin.suwak2hlight.get(), skin.suwak1h.get(), skin.suwak1hlight.get(),
                skin.suwak3h.get(), skin.suwak3hlight.get());
  auto& tick = *new CGraphicCheckRadio(form.get(), 0);
  // Six pictures and three nulls, as for the main skin's small tick boxes; here only their
  // acceptance is tested, not their sizes.
  ASSERT_NO_THROW(tick.SetBitmaps(true, skin.cbTickUpCheckedSmall.get(), skin.cbTickUpUncheckedSmall.get(),
                                  skin.cbTickEnterCheckedSmall.get(), skin.cbTickEnterUncheckedSmall.get(),
                                  skin.cbTickDisabledCheckedSmall.get(), skin.cbTickDisabledUncheckedSmall.get(),
                                  nullptr, nullptr, nullptr));
}

}  // namespace
